#pragma once
#include "startup/wiring.h"

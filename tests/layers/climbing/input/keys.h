#pragma once
#include "host/window.h"

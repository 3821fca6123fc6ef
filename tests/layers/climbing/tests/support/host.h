#pragma once
#include "support/host.h"

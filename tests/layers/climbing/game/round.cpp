#include "input/keys.h"
#include "host/window.h"
#include "../startup/wiring.h"

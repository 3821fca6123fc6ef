#include "host/window.h"
#include "input/keys.h"

#include "support/host.h"
#include "tests/support/host.h"

#include "tests/support/test_host.h"

#include "host/error.h"

namespace {
void ThrowingExit(int code) { throw TestExit{code}; }
}  // namespace

TestHost::TestHost() { bbSetExitHandler(ThrowingExit); }

TestHost::~TestHost() { bbSetExitHandler(nullptr); }

/*
 * Turns a process exit into a TestExit exception while a TestHost exists, and logs the path and
 * thread of files opened through it before passing the open on.
 */
#include "tests/support/test_host.h"

#include "host/error.h"

namespace {
void ThrowingExit(int code) { throw TestExit{code}; }
}  // namespace

TestHost::TestHost() { bbSetExitHandler(ThrowingExit); }

TestHost::~TestHost() { bbSetExitHandler(nullptr); }

FILE* TestHost::OpenFile(const String& path, const String& mode) {
    {
        // The lock covers the log only; the open itself runs after it is released.
        std::lock_guard<std::mutex> hold(m_OpenedLock);
        m_Opened.push_back({bbUtf8(path), std::this_thread::get_id()});
    }
    return HeadlessHost::OpenFile(path, mode);
}

std::vector<std::thread::id> TestHost::OpenersOf(const std::string& suffix) {
    std::lock_guard<std::mutex> hold(m_OpenedLock);
    std::vector<std::thread::id> threads;
    for (const OpenedFile& f : m_Opened) {
        // Checking the size first keeps the subtraction from wrapping.
        if (f.path.size() >= suffix.size() && f.path.compare(f.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            threads.push_back(f.thread);
        }
    }
    return threads;
}

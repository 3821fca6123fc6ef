#include "host/error.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void DefaultExit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

bbExitHandler g_exitHandler = DefaultExit;
FILE* g_debuggerInput = nullptr;  // standard input unless set

// Live objects the debugger may describe; a fixed table, no allocation.
constexpr int MAX_DEBUG_OBJECTS = 64;
const bbObject* g_liveObjects[MAX_DEBUG_OBJECTS];

void Register(const bbObject* o) {
    for (auto& slot : g_liveObjects) {
        if (!slot) {
            slot = o;
            return;
        }
    }
}

void Unregister(const bbObject* o) {
    for (auto& slot : g_liveObjects) {
        if (slot == o) slot = nullptr;
    }
}

}  // namespace

bbObject::bbObject() { Register(this); }
bbObject::bbObject(const bbObject&) { Register(this); }
bbObject::~bbObject() { Unregister(this); }
std::string bbObject::debug() const { return std::string(); }

std::string bbDebugTextAt(unsigned long long address) {
    if (address == 0) return std::string();
    for (const bbObject* o : g_liveObjects) {
        if (o && reinterpret_cast<unsigned long long>(o) == address) return o->debug();
    }
    return std::string();
}

int bbPrint(const String& text) {
    std::string bytes = bbUtf8(text);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
    return 0;
}

int bbDebugLog(const String& text) { return bbPrint(text); }

void bbExit(int code) {
    g_exitHandler(code);
    std::_Exit(code);  // a handler must not return; make sure of it
}

void bbSetDebuggerInput(FILE* input) { g_debuggerInput = input; }

void bbSetExitHandler(bbExitHandler handler) { g_exitHandler = handler ? handler : DefaultExit; }

void bbError(const String& message) {
    if (message.empty()) bbExit(0);
    std::string narrow = bbLowBytes(message);
    dbg_error(narrow.c_str());
}

namespace {

// No source position is tracked in this build: the marker and the call-stack
// text are empty.
const char* const SOURCE_POSITION = "";
const char* const STACK_TEXT = "";
constexpr int DEBUG_LINE_MAX = 255;

// One debugger stop. Returns when a command ends the stop ("r", "s", "e", "l").
void DebuggerStop() {
    std::fprintf(stderr, "{{~~%s~~}}\n%s\n", SOURCE_POSITION, STACK_TEXT);
    std::fflush(stderr);
    char line[DEBUG_LINE_MAX + 2];
    for (;;) {
        if (!std::fgets(line, sizeof line, g_debuggerInput ? g_debuggerInput : stdin)) bbExit(-1);
        size_t n = std::strlen(line);
        if (n == 0 || line[n - 1] != '\n') bbExit(-1);
        line[--n] = '\0';
        if (n == 1 && line[0] == '?') continue;
        if (line[0] == '@') {
            unsigned long long address = std::strtoull(line + 1, nullptr, 16);
            std::string text = bbDebugTextAt(address);
            std::fprintf(stderr, "%s\n", text.c_str());
            std::fflush(stderr);
            continue;
        }
        if (n == 1 && line[0] == 'q') bbExit(0);
        if (n == 1 && std::strchr("rsel", line[0])) return;
        std::printf("????? %s ?????\n", line);
        std::fflush(stdout);
        bbExit(-1);
    }
}

}  // namespace

void dbg_error(const char* message) {
    for (;;) {
        std::printf("Grelm Runtime Error : %s\n%s\n", message, STACK_TEXT);
        std::fflush(stdout);
        DebuggerStop();
    }
}

void sighandler(int sig) {
    switch (sig) {
    case SIGILL: dbg_error("Illegal instruction");
    case SIGFPE: dbg_error("Floating point exception");
    case SIGSEGV: dbg_error("Memory access violation");
    default: dbg_error("Unknown signal");
    }
}

void bbInstallSignalHandlers() {
    std::signal(SIGILL, sighandler);
    std::signal(SIGFPE, sighandler);
    std::signal(SIGSEGV, sighandler);
}

#include "host/error.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set while a fatal signal is being reported: the interrupted code may hold
// the standard streams' locks, so nothing on that path touches stdio.
volatile std::sig_atomic_t g_inSignal = 0;
void (*g_exitReport)() = nullptr;

void DefaultExit(int code) {
    if (!g_inSignal) {
        if (g_exitReport) g_exitReport();
        std::fflush(stdout);
        std::fflush(stderr);
    }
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

void bbSetExitReport(void (*report)()) { g_exitReport = report; }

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

// Plain system calls rather than stdio, so that a report from a signal
// handler cannot deadlock on a lock the interrupted code holds.
void WriteAll(int fd, const char* text, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

// Reads one line of at most DEBUG_LINE_MAX characters; false at end of input
// or for a line that has no newline within that length.
bool ReadLine(int fd, char* line) {
    size_t n = 0;
    for (;;) {
        char c;
        if (::read(fd, &c, 1) != 1) return false;
        if (c == '\n') break;
        if (n == DEBUG_LINE_MAX) return false;
        line[n++] = c;
    }
    line[n] = '\0';
    return true;
}

// One debugger stop. Returns when a command ends the stop ("r", "s", "e", "l").
void DebuggerStop() {
    WriteText(STDERR_FILENO, "{{~~");
    WriteText(STDERR_FILENO, SOURCE_POSITION);
    WriteText(STDERR_FILENO, "~~}}\n");
    WriteText(STDERR_FILENO, STACK_TEXT);
    WriteText(STDERR_FILENO, "\n");
    const int in = g_debuggerInput ? fileno(g_debuggerInput) : STDIN_FILENO;
    char line[DEBUG_LINE_MAX + 1];
    for (;;) {
        if (!ReadLine(in, line)) bbExit(-1);
        const size_t n = std::strlen(line);
        if (n == 1 && line[0] == '?') continue;
        if (line[0] == '@') {
            unsigned long long address = std::strtoull(line + 1, nullptr, 16);
            std::string text = g_inSignal ? std::string() : bbDebugTextAt(address);
            text += '\n';
            WriteText(STDERR_FILENO, text.c_str());
            continue;
        }
        if (n == 1 && line[0] == 'q') bbExit(0);
        if (n == 1 && std::strchr("rsel", line[0])) return;
        WriteText(STDOUT_FILENO, "????? ");
        WriteText(STDOUT_FILENO, line);
        WriteText(STDOUT_FILENO, " ?????\n");
        bbExit(-1);
    }
}

}  // namespace

void dbg_error(const char* message) {
    if (!g_inSignal) std::fflush(stdout);  // earlier output first
    for (;;) {
        WriteText(STDOUT_FILENO, "Grelm Runtime Error : ");
        WriteText(STDOUT_FILENO, message);
        WriteText(STDOUT_FILENO, "\n");
        WriteText(STDOUT_FILENO, STACK_TEXT);
        WriteText(STDOUT_FILENO, "\n");
        DebuggerStop();
    }
}

void sighandler(int sig) {
    g_inSignal = 1;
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

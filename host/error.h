// Logging, fatal runtime errors and the debugger stop.
#pragma once
#include <cstdio>
#include <string>

#include "host/bbstring.h"

// An error object thrown by game code; one escaping a call into the game
// ends the process through BBGame::Die.
struct ThrowableObject {
    virtual ~ThrowableObject() {}
};

// Writes the text as UTF-8 plus a newline to standard output and flushes.
int bbPrint(const String& text);
int bbDebugLog(const String& text);

// A runtime error. An empty message ends the program normally (exit code 0);
// any other message is reported by dbg_error. Never returns.
[[noreturn]] void bbError(const String& message);

// Reports "Grelm Runtime Error : <message>" and runs the debugger stop on
// standard input. Never returns.
[[noreturn]] void dbg_error(const char* message);

// Where the debugger stop reads its commands (standard input by default).
void bbSetDebuggerInput(FILE* input);

// Handler for illegal instruction, floating-point exception and
// segmentation fault.
void sighandler(int sig);
void bbInstallSignalHandlers();

// Ends the process at once. Tests replace the handler with one that throws,
// so that an ending can be observed without leaving the test process.
using bbExitHandler = void (*)(int code);
[[noreturn]] void bbExit(int code);
void bbSetExitHandler(bbExitHandler handler);
// Called by the default exit handler before the streams are flushed (not on
// a fatal signal): last words such as the frame statistics.
void bbSetExitReport(void (*report)());

// Objects whose debug text the debugger's "@" command may show. Only
// addresses registered here are ever looked at; anything else gives an
// empty line.
class bbObject {
public:
    bbObject();
    bbObject(const bbObject&);
    bbObject& operator=(const bbObject&) = default;
    virtual ~bbObject();
    virtual std::string debug() const;
};

// The debug text of the live object at this address, or "" when none is known.
std::string bbDebugTextAt(unsigned long long address);

/*
 * Keeps the state common to hosts and gates each event before it reaches the delegate. StartGame
 * opens the gate, SuspendGame and ResumeGame toggle a second flag, and of the remaining events
 * UpdateGame alone is held back by that flag. A ThrowableObject escaping the delegate ends the
 * process through Die; otherwise gc_collect follows each guarded call, even when no delegate is
 * set.
 */
#include "host/bbgame.h"

#include <ctime>

#include "host/app.h"

BBGame* BBGame::_game = nullptr;

BBGame::BBGame()
    : _delegate(nullptr), _keyboardEnabled(false), _updateRate(0), _started(false), _suspended(false) {
    // The most recently constructed host becomes the global one.
    _game = this;
}

BBGame::~BBGame() {
    // The check keeps a newer host registered when an older one is destroyed after it.
    if (_game == this) _game = nullptr;
}

void BBGame::SetDelegate(BBGameDelegate* delegate) { _delegate = delegate; }
BBGameDelegate* BBGame::Delegate() { return _delegate; }
void BBGame::SetKeyboardEnabled(bool enabled) { _keyboardEnabled = enabled; }
bool BBGame::KeyboardEnabled() { return _keyboardEnabled; }
void BBGame::SetUpdateRate(int hertz) { _updateRate = hertz; }
int BBGame::UpdateRate() { return _updateRate; }
bool BBGame::Started() { return _started; }
bool BBGame::Suspended() { return _suspended; }
// From here to gc_collect are neutral defaults for a host that does not override them: time stands
// at 0, no joystick answers and paths pass unchanged.
int BBGame::Millisecs() { return 0; }
bool BBGame::PollJoystick(int, float*, float*, float*, bool*) { return false; }
void BBGame::OpenUrl(const String&) {}
void BBGame::SetMouseVisible(bool) {}
String BBGame::PathToFilePath(const String& path) { return path; }
void BBGame::gc_collect() {}

void BBGame::GetDate(int* date, int length) {
    if (length <= 0) return;
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The
    // seventh value is a constant 0.
    const int parts[7] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min,         local.tm_sec,     0};
    // Both limits matter: a length of 3 gets year, month and day only, and elements past the
    // seventh are left untouched.
    for (int i = 0; i < length && i < 7; ++i) date[i] = parts[i];
}

void BBGame::Die(ThrowableObject&) {
    bbPrint(u"Grelm Runtime Error : Uncaught Grelm Exception");
    bbExit(-1);
}

// Each event runs only under its precondition, forwards to the delegate and
// turns an escaping error object into Die.
#define BB_GUARDED(call)            \
    do {                            \
        try {                       \
            if (_delegate) call;    \
        } catch (ThrowableObject& e) { \
            Die(e);                 \
        }                           \
        gc_collect();               \
    } while (0)

void BBGame::StartGame() {
    if (_started) return;
    // Set before the delegate runs, so a repeated StartGame from inside it returns at once and
    // events raised during start-up are already let through.
    _started = true;
    BB_GUARDED(_delegate->StartGame());
}

void BBGame::SuspendGame() {
    if (!_started || _suspended) return;
    // Set ahead of the call, so an update requested while the delegate is suspending is already
    // refused.
    _suspended = true;
    BB_GUARDED(_delegate->SuspendGame());
}

void BBGame::ResumeGame() {
    if (!_started || !_suspended) return;
    // Cleared first, so the delegate can be updated from within its own resume handler.
    _suspended = false;
    BB_GUARDED(_delegate->ResumeGame());
}

void BBGame::UpdateGame() {
    if (!_started || _suspended) return;
    BB_GUARDED(_delegate->UpdateGame());
}

void BBGame::RenderGame() {
    // Suspension is not tested here: a suspended game can still be asked to redraw.
    if (!_started) return;
    BB_GUARDED(_delegate->RenderGame());
}

void BBGame::KeyEvent(int event, int data) {
    // Input also passes while suspended, so the delegate sees key releases that arrive then.
    if (!_started) return;
    BB_GUARDED(_delegate->KeyEvent(event, data));
}

void BBGame::MouseEvent(int event, int data, float x, float y) {
    if (!_started) return;
    BB_GUARDED(_delegate->MouseEvent(event, data, x, y));
}

void BBGame::TouchEvent(int event, int data, float x, float y) {
    if (!_started) return;
    BB_GUARDED(_delegate->TouchEvent(event, data, x, y));
}

void BBGame::MotionEvent(int event, int data, float x, float y, float z) {
    if (!_started) return;
    BB_GUARDED(_delegate->MotionEvent(event, data, x, y, z));
}

void BBGame::DiscardGraphics() {
    if (!_started) return;
    BB_GUARDED(_delegate->DiscardGraphics());
}

#undef BB_GUARDED

std::string BBGame::debug() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "BBGame _updateRate=%d _started=%d _suspended=%d", _updateRate,
                  int(_started), int(_suspended));
    return buf;
}

// The host's base class: the state every host shares, and each host event
// turned into a guarded call of the game delegate.
#pragma once
#include <cstdio>

#include "host/bbstring.h"
#include "host/error.h"
#include "host/state_file.h"

class BBGameDelegate;

// Event codes passed to KeyEvent, MouseEvent, TouchEvent and MotionEvent.
struct BBGameEvent {
    enum {
        KeyDown = 1,
        KeyUp = 2,
        KeyChar = 3,
        MouseDown = 4,
        MouseUp = 5,
        MouseMove = 6,
        TouchDown = 7,
        TouchUp = 8,
        TouchMove = 9,
        MotionAccel = 10,
    };
};

class BBGame : public bbObject {
public:
    BBGame();
    ~BBGame() override;

    static BBGame* _game;  // the one host object

    virtual void SetDelegate(BBGameDelegate* delegate);
    virtual BBGameDelegate* Delegate();
    virtual void SetKeyboardEnabled(bool enabled);
    virtual bool KeyboardEnabled();
    virtual void SetUpdateRate(int hertz);
    virtual int UpdateRate();
    virtual bool Started();
    virtual bool Suspended();
    virtual int Millisecs();
    virtual void GetDate(int* date, int length);
    // Saves the state file, then its backup (host/state_file.h): 0, or -1
    // when the file could not be made or put in place, -2 when not all bytes
    // were written.
    virtual int SaveState(const String& state);
    virtual String LoadState();
    virtual String LoadStateBackup();
    virtual String LoadString(const String& path);
    virtual bool PollJoystick(int port, float* joyx, float* joyy, float* joyz, bool* buttons);
    virtual void OpenUrl(const String& url);
    virtual void SetMouseVisible(bool visible);
    virtual String PathToFilePath(const String& path);
    virtual FILE* OpenFile(const String& path, const String& mode);
    // The whole file in a block from malloc (caller frees), or none.
    virtual unsigned char* LoadData(const String& path, int* length);
    [[noreturn]] virtual void Die(ThrowableObject& error);
    virtual void gc_collect();

    virtual void StartGame();
    virtual void SuspendGame();
    virtual void ResumeGame();
    virtual void UpdateGame();
    virtual void RenderGame();
    virtual void KeyEvent(int event, int data);
    virtual void MouseEvent(int event, int data, float x, float y);
    virtual void TouchEvent(int event, int data, float x, float y);
    virtual void MotionEvent(int event, int data, float x, float y, float z);
    virtual void DiscardGraphics();

    std::string debug() const override;

protected:
    BBGameDelegate* _delegate;
    bool _keyboardEnabled;
    int _updateRate;
    bool _started;
    bool _suspended;
    StateSaveFault _stateSaveFaults[STATE_FILE_KINDS];

private:
    int SaveStateFile(int kind, const char* path, const std::string& bytes, const mode_t* mode);
};

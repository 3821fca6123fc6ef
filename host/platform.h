// The narrow boundary between the program and the window system. It speaks
// the older, GLFW 2 style of the host: one window at a time that is re-opened
// as a new OpenGL context, key codes in the GLFW 2 numbering, integer mouse
// positions, callbacks that run only inside PollEvents and WaitEvents.
//
// GlfwPlatform (glfw_platform.cpp, the only file that includes GLFW) is the
// real one; HeadlessPlatform runs everything without a display, with a clock
// and a window that tests control.
#pragma once

// Key codes in the GLFW 2 numbering. Printable keys are their ASCII code
// (letters upper case); the special keys start at 256.
enum GlfwKey {
    GLFW2_KEY_UNKNOWN = -1,
    GLFW2_KEY_SPACE = 32,
    GLFW2_KEY_SPECIAL = 256,
    GLFW2_KEY_ESC = 257,
    GLFW2_KEY_F1 = 258,
    GLFW2_KEY_F11 = 268,
    GLFW2_KEY_F12 = 269,
    GLFW2_KEY_F13 = 270,
    GLFW2_KEY_F25 = 282,
    GLFW2_KEY_UP = 283,
    GLFW2_KEY_DOWN = 284,
    GLFW2_KEY_LEFT = 285,
    GLFW2_KEY_RIGHT = 286,
    GLFW2_KEY_LSHIFT = 287,
    GLFW2_KEY_RSHIFT = 288,
    GLFW2_KEY_LCTRL = 289,
    GLFW2_KEY_RCTRL = 290,
    GLFW2_KEY_LALT = 291,
    GLFW2_KEY_RALT = 292,
    GLFW2_KEY_TAB = 293,
    GLFW2_KEY_ENTER = 294,
    GLFW2_KEY_BACKSPACE = 295,
    GLFW2_KEY_INSERT = 296,
    GLFW2_KEY_DEL = 297,
    GLFW2_KEY_PAGEUP = 298,
    GLFW2_KEY_PAGEDOWN = 299,
    GLFW2_KEY_HOME = 300,
    GLFW2_KEY_END = 301,
    GLFW2_KEY_KP_0 = 302,
    GLFW2_KEY_KP_9 = 311,
    GLFW2_KEY_KP_DIVIDE = 312,
    GLFW2_KEY_KP_MULTIPLY = 313,
    GLFW2_KEY_KP_SUBTRACT = 314,
    GLFW2_KEY_KP_ADD = 315,
    GLFW2_KEY_KP_DECIMAL = 316,
    GLFW2_KEY_KP_EQUAL = 317,
    GLFW2_KEY_KP_ENTER = 318,
    GLFW2_KEY_KP_NUM_LOCK = 319,
    GLFW2_KEY_CAPS_LOCK = 320,
    GLFW2_KEY_SCROLL_LOCK = 321,
    GLFW2_KEY_PAUSE = 322,
    GLFW2_KEY_LSUPER = 323,
    GLFW2_KEY_RSUPER = 324,
    GLFW2_KEY_MENU = 325,
    GLFW2_KEY_LAST = GLFW2_KEY_MENU,
};

enum GlfwAction { GLFW2_RELEASE = 0, GLFW2_PRESS = 1 };

constexpr int PLATFORM_JOYSTICKS = 4;
constexpr int PLATFORM_MAX_VIDEO_MODES = 1024;

struct PlatformVideoMode {
    int width, height, redBits, greenBits, blueBits;
};

// Receives the window system's events; called only from PollEvents and
// WaitEvents.
class PlatformListener {
public:
    virtual ~PlatformListener() {}
    virtual void OnKey(int key, int action) = 0;           // GLFW 2 key code; repeats are presses
    virtual void OnChar(int character, int action) = 0;
    virtual void OnMouseButton(int button, int action) = 0;
    virtual void OnMousePos(int x, int y) = 0;
    virtual bool OnWindowClose() = 0;                       // false keeps the window
};

class Platform {
public:
    virtual ~Platform() {}

    virtual bool Init() = 0;
    virtual void Terminate() = 0;
    virtual void SetListener(PlatformListener* listener) = 0;

    // Time in seconds since Init, and a sleep.
    virtual double GetTime() = 0;
    virtual void Sleep(double seconds) = 0;

    // Opens the one window (closing none: CloseWindow is called first) with a
    // fresh legacy OpenGL context made current. Windowed: resizable.
    virtual bool OpenWindow(int width, int height, int redBits, int greenBits, int blueBits,
                            int alphaBits, int depthBits, int stencilBits, bool fullscreen) = 0;
    virtual void CloseWindow() = 0;
    virtual void SetWindowPos(int x, int y) = 0;
    virtual void SetWindowTitle(const char* utf8Title) = 0;
    virtual bool WindowOpen() = 0;
    virtual bool WindowActive() = 0;
    virtual bool WindowIconified() = 0;
    virtual void GetWindowSize(int* width, int* height) = 0;
    virtual void SwapBuffers() = 0;
    // True while an OpenGL context is current: the renderer and the textures
    // make OpenGL calls only then.
    virtual bool HasGLContext() = 0;

    virtual void PollEvents() = 0;
    virtual void WaitEvents() = 0;

    virtual PlatformVideoMode GetDesktopMode() = 0;
    virtual int GetVideoModes(PlatformVideoMode* modes, int maxCount) = 0;

    virtual bool KeyPressed(int glfwKey) = 0;
    virtual void GetMousePos(int* x, int* y) = 0;
    virtual void SetMouseCursorVisible(bool visible) = 0;

    // Joysticks 0..3. Axes are -1..1 with the y axes (odd indices) up
    // positive. A recognised gamepad is presented in the game's layout (see
    // the README); other devices in their raw order. Both return the count.
    virtual bool JoystickPresent(int port) = 0;
    virtual int JoystickAxes(int port, float* axes, int maxAxes) = 0;
    virtual int JoystickButtons(int port, unsigned char* buttons, int maxButtons) = 0;

    // Runs an external program with arguments (no shell). Returns false when
    // it could not be started.
    virtual bool Spawn(const char* const* argv) = 0;
};

// The platform in use; set once by the entry (GLFW) or by a test (headless)
// (host/platform.cpp).
Platform* bbPlatform();
void bbSetPlatform(Platform* platform);

// Counts the windows the host has opened, each a new OpenGL context. A
// texture made under an older count belongs to a context that is gone.
int bbGraphicsSeq();
void bbNewGraphicsContext();  // the host only: a window was (re)opened

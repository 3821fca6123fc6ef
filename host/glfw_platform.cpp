/*
 * Runs the program's window, input, clock and joysticks on GLFW 3 while speaking the GLFW 2 style
 * of the Platform interface. Init comes first: it starts GLFW and builds the reverse key table
 * that KeyPressed reads. OpenWindow then creates the window and hooks up static callbacks, which
 * translate events raised in PollEvents or WaitEvents and pass them to the listener, found through
 * the single s_instance. Most window methods test m_window first, so they do nothing or report
 * false or zero while no window exists. Joystick reads use the fixed gamepad layout when GLFW has
 * a mapping for the device, and the raw order otherwise.
 */
#include "host/glfw_platform.h"

#include <GLFW/glfw3.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <ctime>

#include "host/gamepad_layout.h"

// The POSIX environment of this process; Spawn hands it on so that the child inherits it.
extern char** environ;

int bbGlfw3KeyToGlfw2(int k) {
    // Printable keys keep their ASCII code in both numberings.
    if (k >= GLFW_KEY_SPACE && k <= GLFW_KEY_GRAVE_ACCENT) return k;
    // The function keys are consecutive in both numberings, so an offset is enough: F5 is F1 + 4
    // and becomes 258 + 4 = 262. The keypad digits below work the same way, with KP_3 becoming 302
    // + 3 = 305.
    if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F25) return GLFW2_KEY_F1 + (k - GLFW_KEY_F1);
    if (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_9) return GLFW2_KEY_KP_0 + (k - GLFW_KEY_KP_0);
    switch (k) {
    case GLFW_KEY_ESCAPE: return GLFW2_KEY_ESC;
    case GLFW_KEY_ENTER: return GLFW2_KEY_ENTER;
    case GLFW_KEY_TAB: return GLFW2_KEY_TAB;
    case GLFW_KEY_BACKSPACE: return GLFW2_KEY_BACKSPACE;
    case GLFW_KEY_INSERT: return GLFW2_KEY_INSERT;
    case GLFW_KEY_DELETE: return GLFW2_KEY_DEL;
    case GLFW_KEY_RIGHT: return GLFW2_KEY_RIGHT;
    case GLFW_KEY_LEFT: return GLFW2_KEY_LEFT;
    case GLFW_KEY_DOWN: return GLFW2_KEY_DOWN;
    case GLFW_KEY_UP: return GLFW2_KEY_UP;
    case GLFW_KEY_PAGE_UP: return GLFW2_KEY_PAGEUP;
    case GLFW_KEY_PAGE_DOWN: return GLFW2_KEY_PAGEDOWN;
    case GLFW_KEY_HOME: return GLFW2_KEY_HOME;
    case GLFW_KEY_END: return GLFW2_KEY_END;
    case GLFW_KEY_CAPS_LOCK: return GLFW2_KEY_CAPS_LOCK;
    case GLFW_KEY_SCROLL_LOCK: return GLFW2_KEY_SCROLL_LOCK;
    case GLFW_KEY_NUM_LOCK: return GLFW2_KEY_KP_NUM_LOCK;
    case GLFW_KEY_PAUSE: return GLFW2_KEY_PAUSE;
    case GLFW_KEY_KP_DECIMAL: return GLFW2_KEY_KP_DECIMAL;
    case GLFW_KEY_KP_DIVIDE: return GLFW2_KEY_KP_DIVIDE;
    case GLFW_KEY_KP_MULTIPLY: return GLFW2_KEY_KP_MULTIPLY;
    case GLFW_KEY_KP_SUBTRACT: return GLFW2_KEY_KP_SUBTRACT;
    case GLFW_KEY_KP_ADD: return GLFW2_KEY_KP_ADD;
    case GLFW_KEY_KP_ENTER: return GLFW2_KEY_KP_ENTER;
    case GLFW_KEY_KP_EQUAL: return GLFW2_KEY_KP_EQUAL;
    case GLFW_KEY_LEFT_SHIFT: return GLFW2_KEY_LSHIFT;
    case GLFW_KEY_LEFT_CONTROL: return GLFW2_KEY_LCTRL;
    case GLFW_KEY_LEFT_ALT: return GLFW2_KEY_LALT;
    case GLFW_KEY_LEFT_SUPER: return GLFW2_KEY_LSUPER;
    case GLFW_KEY_RIGHT_SHIFT: return GLFW2_KEY_RSHIFT;
    case GLFW_KEY_RIGHT_CONTROL: return GLFW2_KEY_RCTRL;
    case GLFW_KEY_RIGHT_ALT: return GLFW2_KEY_RALT;
    case GLFW_KEY_RIGHT_SUPER: return GLFW2_KEY_RSUPER;
    case GLFW_KEY_MENU: return GLFW2_KEY_MENU;
    // GLFW 3 keys without a GLFW 2 code, such as Print Screen, and GLFW's own unknown key end
    // here. The result is -1, so callers test for a negative value before using it as an index.
    default: return GLFW2_KEY_UNKNOWN;
    }
}

namespace {

// The gamepad layout presented to the game (gamepad_layout.h): the GLFW
// button behind each of its numbers (-1 for none).
constexpr int GAMEPAD_BUTTON_SLOT[JOY_GAMEPAD_BUTTONS] = {
    GLFW_GAMEPAD_BUTTON_A,         GLFW_GAMEPAD_BUTTON_B,          GLFW_GAMEPAD_BUTTON_X,
    GLFW_GAMEPAD_BUTTON_Y,         GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    GLFW_GAMEPAD_BUTTON_BACK,      GLFW_GAMEPAD_BUTTON_START,       GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
    GLFW_GAMEPAD_BUTTON_DPAD_UP,   GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,  GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
    -1,                            -1,                              GLFW_GAMEPAD_BUTTON_GUIDE,
};
// The table is filled by position, so a shifted entry or a renumbered JOY_ constant would silently
// swap buttons. These samples from across the table turn such a slip into a compile error.
static_assert(GAMEPAD_BUTTON_SLOT[JOY_A] == GLFW_GAMEPAD_BUTTON_A && GAMEPAD_BUTTON_SLOT[JOY_BACK] == GLFW_GAMEPAD_BUTTON_BACK &&
                  GAMEPAD_BUTTON_SLOT[JOY_LEFT] == GLFW_GAMEPAD_BUTTON_DPAD_LEFT &&
                  GAMEPAD_BUTTON_SLOT[JOY_DOWN] == GLFW_GAMEPAD_BUTTON_DPAD_DOWN &&
                  GAMEPAD_BUTTON_SLOT[JOY_GUIDE] == GLFW_GAMEPAD_BUTTON_GUIDE,
              "gamepad buttons in the game's layout");

// The GLFW axis behind each axis of the layout, and its sign.
struct AxisSource {
    int axis;
    float sign;
};
// GLFW reports stick y as positive downwards, while the Platform interface wants up positive,
// hence the -1 on both y axes. The triggers pass through with GLFW's own range.
const AxisSource GAMEPAD_AXES[JOY_GAMEPAD_AXES] = {
    {GLFW_GAMEPAD_AXIS_LEFT_X, 1.f},  {GLFW_GAMEPAD_AXIS_LEFT_Y, -1.f},
    {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.f}, {GLFW_GAMEPAD_AXIS_RIGHT_X, 1.f},
    {GLFW_GAMEPAD_AXIS_RIGHT_Y, -1.f}, {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 1.f},
};

class GlfwPlatform : public Platform {
public:
    bool Init() override {
        glfwSetErrorCallback(nullptr);
        if (!glfwInit()) return false;
        // Inverts bbGlfw3KeyToGlfw2 by trying each GLFW 3 code: F5 gives 262, so slot 262 receives
        // GLFW_KEY_F5. No two keys share a GLFW 2 code, so no slot is written twice. Slots nothing
        // maps to stay 0, which KeyPressed takes as no key.
        for (int k = 0; k <= GLFW_KEY_LAST; ++k) {
            int k2 = bbGlfw3KeyToGlfw2(k);
            if (k2 >= 0) m_glfw3Of[k2] = k;
        }
        return true;
    }
    void Terminate() override {
        // The pointer is cleared because the window is gone after this; the m_window tests
        // elsewhere then keep a destroyed handle from reaching GLFW.
        if (m_window) glfwDestroyWindow(m_window);
        m_window = nullptr;
        glfwTerminate();
    }
    void SetListener(PlatformListener* listener) override { m_listener = listener; }

    double GetTime() override { return glfwGetTime(); }
    void Sleep(double seconds) override {
        // A negative time would make nanosleep fail on every call, and the loop below would never
        // end.
        if (seconds <= 0) return;
        timespec ts;
        // Splits the time into whole seconds and nanoseconds: 2.25 becomes 2 s and 250000000 ns.
        ts.tv_sec = time_t(seconds);
        ts.tv_nsec = long((seconds - double(ts.tv_sec)) * 1e9);
        // When a signal interrupts the sleep, nanosleep writes the time left back into ts, so the
        // next round sleeps only the remainder.
        while (nanosleep(&ts, &ts) != 0) {
        }
    }

    bool OpenWindow(int width, int height, int redBits, int greenBits, int blueBits, int alphaBits,
                    int depthBits, int stencilBits, bool fullscreen) override {
        // GLFW keeps hints from one window to the next. Without this reset, a refresh rate set for
        // an earlier fullscreen window would still be in force when the window is re-opened.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_RED_BITS, redBits);
        glfwWindowHint(GLFW_GREEN_BITS, greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, blueBits);
        glfwWindowHint(GLFW_ALPHA_BITS, alphaBits);
        glfwWindowHint(GLFW_DEPTH_BITS, depthBits);
        glfwWindowHint(GLFW_STENCIL_BITS, stencilBits);
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        // The version is a minimum, and asking for one this low gets a legacy context with the
        // fixed-function calls.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        // A null monitor means a normal window, so a fullscreen request also falls back to
        // windowed when no monitor is found.
        GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
        if (monitor) {
            const GLFWvidmode* mode = glfwGetVideoMode(monitor);
            // Keeps the monitor's current refresh rate; with no hint GLFW would pick the highest
            // available.
            if (mode) glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
        }
        m_window = glfwCreateWindow(width, height, "", monitor, nullptr);
        // A failed creation leaves m_window null, so the other methods go on treating the window
        // as closed.
        if (!m_window) return false;
        glfwMakeContextCurrent(m_window);
        // Callbacks belong to one window, so they have to be set again each time a window is
        // opened.
        glfwSetKeyCallback(m_window, KeyCallback);
        glfwSetCharCallback(m_window, CharCallback);
        glfwSetMouseButtonCallback(m_window, MouseButtonCallback);
        glfwSetCursorPosCallback(m_window, CursorPosCallback);
        glfwSetWindowCloseCallback(m_window, CloseCallback);
        // Without a window manager nothing gives a new window the focus; ask for it.
        glfwFocusWindow(m_window);
        return true;
    }
    void CloseWindow() override {
        if (!m_window) return;
        glfwDestroyWindow(m_window);
        m_window = nullptr;
    }
    void SetWindowPos(int x, int y) override {
        if (m_window) glfwSetWindowPos(m_window, x, y);
    }
    void SetWindowTitle(const char* utf8Title) override {
        if (m_window) glfwSetWindowTitle(m_window, utf8Title);
    }
    // Turns false as soon as a close request has been accepted, although the window and its
    // context live on until CloseWindow or Terminate. HasGLContext therefore stays true in
    // between.
    bool WindowOpen() override { return m_window && !glfwWindowShouldClose(m_window); }
    bool WindowActive() override { return m_window && glfwGetWindowAttrib(m_window, GLFW_FOCUSED); }
    bool WindowIconified() override { return m_window && glfwGetWindowAttrib(m_window, GLFW_ICONIFIED); }
    void GetWindowSize(int* width, int* height) override {
        *width = *height = 0;
        // The size is in pixels, which on a scaled display can differ from the size passed to
        // OpenWindow.
        if (m_window) glfwGetFramebufferSize(m_window, width, height);
    }
    void SwapBuffers() override {
        if (m_window) glfwSwapBuffers(m_window);
    }
    bool HasGLContext() override { return m_window != nullptr; }

    void PollEvents() override { glfwPollEvents(); }
    void WaitEvents() override { glfwWaitEvents(); }

    PlatformVideoMode GetDesktopMode() override {
        // All zeros is the answer when there is no monitor or its mode can't be read.
        PlatformVideoMode m{0, 0, 0, 0, 0};
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (mode) m = {mode->width, mode->height, mode->redBits, mode->greenBits, mode->blueBits};
        return m;
    }
    int GetVideoModes(PlatformVideoMode* modes, int maxCount) override {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        int count = 0;
        const GLFWvidmode* list = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
        int n = 0;
        // The list belongs to GLFW, so the modes are copied out. Unlike the joystick methods, the
        // result is the number actually stored, never above maxCount; with no monitor it is 0.
        for (; list && n < count && n < maxCount; ++n) {
            modes[n] = {list[n].width, list[n].height, list[n].redBits, list[n].greenBits, list[n].blueBits};
        }
        return n;
    }

    bool KeyPressed(int glfwKey) override {
        // The range check guards the table index, since GLFW2_KEY_UNKNOWN is -1.
        if (!m_window || glfwKey < 0 || glfwKey > GLFW2_KEY_LAST) return false;
        // Goes back to the GLFW 3 code that glfwGetKey expects. The table is filled in Init, and
        // before that every key reads as released.
        int k3 = m_glfw3Of[glfwKey];
        return k3 > 0 && glfwGetKey(m_window, k3) == GLFW_PRESS;
    }
    void GetMousePos(int* x, int* y) override {
        double dx = 0, dy = 0;
        // Floor rather than a plain cast, which rounds toward zero: -0.5, just outside the left
        // edge, must become -1 and not 0. CursorPosCallback rounds the same way, so polled and
        // reported positions agree.
        if (m_window) glfwGetCursorPos(m_window, &dx, &dy);
        *x = int(std::floor(dx));
        *y = int(std::floor(dy));
    }
    void SetMouseCursorVisible(bool visible) override {
        // GLFW_CURSOR_HIDDEN only hides the pointer while it is over the window; it stays free to
        // leave.
        if (m_window) glfwSetInputMode(m_window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
    }

    bool JoystickPresent(int port) override {
        return port >= 0 && port < PLATFORM_JOYSTICKS && glfwJoystickPresent(GLFW_JOYSTICK_1 + port);
    }
    // Writes at most maxAxes values but returns the device's full count, which may be larger, so
    // callers must not read past maxAxes on the strength of the result. JoystickButtons follows
    // the same rule.
    int JoystickAxes(int port, float* axes, int maxAxes) override {
        if (!JoystickPresent(port)) return 0;
        GLFWgamepadstate pad;
        if (glfwJoystickIsGamepad(GLFW_JOYSTICK_1 + port) && glfwGetGamepadState(GLFW_JOYSTICK_1 + port, &pad)) {
            for (int i = 0; i < JOY_GAMEPAD_AXES && i < maxAxes; ++i) {
                axes[i] = pad.axes[GAMEPAD_AXES[i].axis] * GAMEPAD_AXES[i].sign;
            }
            return JOY_GAMEPAD_AXES;
        }
        int count = 0;
        const float* raw = glfwGetJoystickAxes(GLFW_JOYSTICK_1 + port, &count);
        // Without a mapping, odd axes are taken to be the y axes and flipped so that up is
        // positive: raw 0.5, 0.25 becomes 0.5, -0.25.
        for (int i = 0; raw && i < count && i < maxAxes; ++i) axes[i] = (i & 1) ? -raw[i] : raw[i];
        return raw ? count : 0;
    }
    int JoystickButtons(int port, unsigned char* buttons, int maxButtons) override {
        if (!JoystickPresent(port)) return 0;
        GLFWgamepadstate pad;
        if (glfwJoystickIsGamepad(GLFW_JOYSTICK_1 + port) && glfwGetGamepadState(GLFW_JOYSTICK_1 + port, &pad)) {
            for (int i = 0; i < JOY_GAMEPAD_BUTTONS && i < maxButtons; ++i) {
                int b = GAMEPAD_BUTTON_SLOT[i];
                // Layout numbers with no GLFW button behind them (-1) always read as released.
                buttons[i] = b >= 0 ? pad.buttons[b] : 0;
            }
            return JOY_GAMEPAD_BUTTONS;
        }
        int count = 0;
        const unsigned char* raw = glfwGetJoystickButtons(GLFW_JOYSTICK_1 + port, &count);
        for (int i = 0; raw && i < count && i < maxButtons; ++i) buttons[i] = raw[i] == GLFW_PRESS;
        return raw ? count : 0;
    }

    // The argument list must end with a null pointer, and argv[0] is looked up in PATH. The cast
    // is needed only because posix_spawnp is declared without const; it doesn't change the
    // strings.
    bool Spawn(const char* const* argv) override {
        pid_t pid;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
            return false;
        }
        // The opener forks the real viewer and exits; reap it without blocking the loop for long.
        int status;
        waitpid(pid, &status, WNOHANG);
        return true;
    }

private:
    // GLFW takes plain function pointers, so the callbacks are static and reach the object this
    // way. While no listener is set the result is null and input events are dropped.
    static PlatformListener* Listener() { return s_instance ? s_instance->m_listener : nullptr; }

    static void KeyCallback(GLFWwindow*, int key, int, int action, int) {
        int k2 = bbGlfw3KeyToGlfw2(key);
        if (k2 < 0 || !Listener()) return;
        // Anything but a release counts as a press, which turns GLFW_REPEAT into a further press.
        Listener()->OnKey(k2, action == GLFW_RELEASE ? GLFW2_RELEASE : GLFW2_PRESS);
    }
    static void CharCallback(GLFWwindow*, unsigned int codepoint) {
        // GLFW 3 reports characters without an action, so each one is passed on as a press.
        if (Listener()) Listener()->OnChar(int(codepoint), GLFW2_PRESS);
    }
    static void MouseButtonCallback(GLFWwindow*, int button, int action, int) {
        if (Listener()) Listener()->OnMouseButton(button, action == GLFW_PRESS ? GLFW2_PRESS : GLFW2_RELEASE);
    }
    static void CursorPosCallback(GLFWwindow*, double x, double y) {
        if (Listener()) Listener()->OnMousePos(int(std::floor(x)), int(std::floor(y)));
    }
    static void CloseCallback(GLFWwindow* w) {
        // GLFW has already set the window's close flag when this runs. If the listener refuses,
        // the flag must be cleared, or WindowOpen would report the window closed; with no listener
        // the close stands.
        bool close = Listener() ? Listener()->OnWindowClose() : true;
        if (!close) glfwSetWindowShouldClose(w, GLFW_FALSE);
    }

public:
    static GlfwPlatform* s_instance;

private:
    GLFWwindow* m_window = nullptr;
    PlatformListener* m_listener = nullptr;
    // Indexed by GLFW 2 code, holding the GLFW 3 code, or 0 for none.
    int m_glfw3Of[GLFW2_KEY_LAST + 1] = {};
};

GlfwPlatform* GlfwPlatform::s_instance = nullptr;

}  // namespace

Platform* bbCreateGlfwPlatform() {
    // Set before any window can be opened, since the static callbacks find the platform and its
    // listener only through s_instance.
    GlfwPlatform::s_instance = new GlfwPlatform();
    return GlfwPlatform::s_instance;
}

/*
 * Simulates the window system in memory. The Queue methods store closures, and Deliver runs them
 * from PollEvents or WaitEvents, updating the simulated state and then telling the listener, if
 * there is one. Time moves only through Sleep and the test controls, and the public counters
 * record what the program asked for.
 */
#include "host/headless_platform.h"

HeadlessPlatform::HeadlessPlatform() {}

bool HeadlessPlatform::Init() { return !m_failInit; }

void HeadlessPlatform::SetKeyPressed(int glfwKey, bool pressed) {
    if (glfwKey >= 0 && glfwKey <= GLFW2_KEY_LAST) m_keys[glfwKey] = pressed;
}

void HeadlessPlatform::QueueKey(int glfwKey, int action) {
    m_queue.push_back([this, glfwKey, action] {
        // The state changes on delivery, not on queueing, and before the listener is called, so
        // KeyPressed already agrees with the event inside OnKey.
        SetKeyPressed(glfwKey, action == GLFW2_PRESS);
        if (m_listener) m_listener->OnKey(glfwKey, action);
    });
}

void HeadlessPlatform::QueueChar(int character) {
    m_queue.push_back([this, character] {
        if (m_listener) m_listener->OnChar(character, GLFW2_PRESS);
    });
}

void HeadlessPlatform::QueueMouseButton(int button, int action) {
    m_queue.push_back([this, button, action] {
        if (m_listener) m_listener->OnMouseButton(button, action);
    });
}

void HeadlessPlatform::QueueMousePos(int x, int y) {
    m_queue.push_back([this, x, y] {
        m_mouseX = x;
        m_mouseY = y;
        if (m_listener) m_listener->OnMousePos(x, y);
    });
}

void HeadlessPlatform::QueueClose() {
    m_queue.push_back([this] {
        // A listener that returns false keeps the window open; with no listener the window closes.
        if (m_listener && !m_listener->OnWindowClose()) return;
        m_open = false;
    });
}

void HeadlessPlatform::QueueCallback(std::function<void()> event) { m_queue.push_back(std::move(event)); }

bool HeadlessPlatform::Deliver() {
    if (m_queue.empty()) return false;
    std::vector<std::function<void()>> events;
    // The queue is emptied before anything runs, so an event may queue others without disturbing
    // this loop. Those wait for the next delivery.
    events.swap(m_queue);
    for (auto& e : events) e();
    return true;
}

void HeadlessPlatform::Sleep(double seconds) {
    ++sleepCount;
    sleptSeconds += seconds;
    m_time += seconds;
}

bool HeadlessPlatform::OpenWindow(int width, int height, int, int, int, int, int, int, bool fullscreen) {
    ++openCount;
    m_open = true;
    m_width = width;
    m_height = height;
    lastOpenWidth = width;
    lastOpenHeight = height;
    lastOpenFullscreen = fullscreen;
    title.clear();  // a new window has no title until one is set
    for (bool& k : m_keys) k = false;  // nor any key held
    return true;
}

void HeadlessPlatform::CloseWindow() {
    // Counts only calls that find the window open; after an accepted QueueClose the window is
    // already shut, and closing it again adds nothing.
    if (m_open) ++closeCount;
    m_open = false;
}

void HeadlessPlatform::GetWindowSize(int* width, int* height) {
    *width = m_open ? m_width : 0;
    *height = m_open ? m_height : 0;
}

void HeadlessPlatform::PollEvents() {
    ++pollCount;
    Deliver();
}

void HeadlessPlatform::WaitEvents() {
    ++waitCount;
    // Queued events come first. Only with an empty queue does onIdle run, and whatever it queues
    // is delivered within this same wait.
    if (Deliver()) return;
    if (onIdle) {
        onIdle(*this);
        Deliver();
    } else {
        m_open = false;
    }
}

int HeadlessPlatform::GetVideoModes(PlatformVideoMode* modes, int maxCount) {
    if (maxCount < 1) return 0;
    modes[0] = m_desktop;
    return 1;
}

bool HeadlessPlatform::KeyPressed(int glfwKey) {
    return glfwKey >= 0 && glfwKey <= GLFW2_KEY_LAST && m_keys[glfwKey];
}

bool HeadlessPlatform::JoystickPresent(int port) {
    return port >= 0 && port < PLATFORM_JOYSTICKS && m_joysticks[port].present;
}

int HeadlessPlatform::JoystickAxes(int port, float* axes, int maxAxes) {
    if (!JoystickPresent(port)) return 0;
    const auto& a = m_joysticks[port].axes;
    int n = 0;
    for (; n < int(a.size()) && n < maxAxes; ++n) axes[n] = a[n];
    // The full count, even when maxAxes cut the copy short: with 6 axes and maxAxes 2, two are
    // written and 6 is returned. JoystickButtons does the same.
    return int(a.size());
}

int HeadlessPlatform::JoystickButtons(int port, unsigned char* buttons, int maxButtons) {
    if (!JoystickPresent(port)) return 0;
    const auto& b = m_joysticks[port].buttons;
    int n = 0;
    for (; n < int(b.size()) && n < maxButtons; ++n) buttons[n] = b[n];
    return int(b.size());
}

bool HeadlessPlatform::Spawn(const char* const* argv) {
    std::vector<std::string> args;
    // Copies the strings up to the null pointer that ends the list, so the record outlives the
    // caller's array. Nothing is started.
    for (; *argv; ++argv) args.emplace_back(*argv);
    spawned.push_back(args);
    return true;
}

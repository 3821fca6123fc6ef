/*
 * Brings up the platform, the host object and the program's globals in that order, and takes them
 * down again.
 */
#include "support/glfw_host.h"

#include <cstdlib>

#include "host/app.h"
#include "host/glfw_platform.h"

GlfwHost::GlfwHost() {
    m_platform = bbCreateGlfwPlatform();
    bbSetPlatform(m_platform);
    m_ok = m_platform->Init();
    m_game = new BBGrelmGame();
    bbInit();
}

GlfwHost::~GlfwHost() {
    // The delegate goes while GLFW still runs; the platform goes last, once the global no longer
    // points to it.
    delete bb_app__delegate;  // and with it the devices
    bb_app__delegate = nullptr;
    bb_app__app = nullptr;
    if (m_ok) m_platform->Terminate();
    delete m_game;
    bbSetPlatform(nullptr);
    delete m_platform;
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

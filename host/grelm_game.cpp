/*
 * Starts the program: Main picks and initialises the platform, creates the game object, sets up
 * the modules' globals, runs the application's own start-up and then enters the main loop. The
 * order matters, because later steps reach the platform through bbPlatform and the game through
 * BBGame::_game.
 */
#include <cstdio>

#include "audio/sound_api.h"
#include "game/game.h"
#include "graphics/drawing.h"
#include "host/app.h"
#include "host/glfw_game.h"
#include "host/glfw_platform.h"
#include "host/random.h"
#include "input/input_api.h"

void bbInit() {
    bb_app_InitGlobals();
    bb_graphics_InitGlobals();
    bb_audio_InitGlobals();
    bb_input_InitGlobals();
    // Reset before bb_Fuzebrix_InitGlobals, so any draw made from there on starts the same
    // sequence in each run.
    bb_random_Seed = RANDOM_START_SEED;
    bb_Fuzebrix_InitGlobals();
}

void bbMain() { (new c_MyApp())->m_new(); }

int BBGrelmGame::Main(int argc, char** argv) {
    // A platform set beforehand is kept, which lets the same entry run on the headless one.
    if (!bbPlatform()) bbSetPlatform(bbCreateGlfwPlatform());
    Platform* platform = bbPlatform();
    if (!platform->Init()) {
        std::printf("glfwInit failed\n");
        std::fflush(stdout);
        bbExit(-1);
    }
    // The pointer isn't kept here; the code below uses BBGame::_game and BBGlfwGame::_glfwGame
    // instead.
    new BBGrelmGame();
    bb_argc = argc;
    bb_argv = argv;
    bbInstallSignalHandlers();
    try {
        bbInit();
        bbMain();
    } catch (ThrowableObject& error) {
        platform->Terminate();
        BBGame::_game->Die(error);
    }
    // Without a delegate there is no loop to run, and Main goes straight to shutdown.
    if (BBGame::_game->Delegate()) BBGlfwGame::_glfwGame->Run();
    platform->Terminate();
    return 0;
}

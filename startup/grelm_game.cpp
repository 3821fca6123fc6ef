// The program's start-up: every module's globals, the game object and the
// host's main loop.
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "audio/sound_api.h"
#include "game/game.h"
#include "graphics/drawing.h"
#include "host/frame_stats.h"
#include "host/glfw_platform.h"
#include "host/random.h"
#include "input/input_api.h"
#include "startup/startup.h"

void bbInit() {
    bb_app_InitGlobals();
    bb_app__delegate = nullptr;
    bb_app_SetDelegateFactory(bbNewGameDelegate);
    bb_graphics_InitGlobals();
    bb_audio_InitGlobals();
    bb_input_InitGlobals();
    bb_random_Seed = RANDOM_START_SEED;
    bb_Fuzebrix_InitGlobals();
}

// "fuzebrix --replay FILE" plays the file once the title is reached.
void bbMain() {
    c_MyApp* app = (new c_MyApp())->m_new();
    for (int i = 1; i + 1 < bb_argc; ++i) {
        if (std::strcmp(bb_argv[i], "--replay") == 0) app->m_ReplayRequest = bb_argv[i + 1];
    }
}

namespace {
constexpr int KEEP_IN_HEAP = 64 << 20;       // only larger blocks are mapped on their own
constexpr int KEEP_WHEN_FREED = 256 << 20;   // freed heap memory is kept up to this much
constexpr int ONE_HEAP = 1;                  // every thread allocates from the main heap
}  // namespace

// Pictures are decoded one per frame while the loading screen spins. Mapping
// fresh pages for every large decode buffer can cost more than a frame, so
// large blocks come from the heap and freed memory stays there for the next
// decode (a reload after a change of window size reuses it). The loader's
// worker and the audio and renderer threads share that heap: a heap of their
// own would keep the worker's decode buffers for good (only the main heap's
// end is ever given back), 9 MB after loading at 640 x 480 and 24 MB at
// 1920 x 1080.
void bbPrepareMemory() {
    mallopt(M_ARENA_MAX, ONE_HEAP);
    mallopt(M_MMAP_THRESHOLD, KEEP_IN_HEAP);
    mallopt(M_TRIM_THRESHOLD, KEEP_WHEN_FREED);
}

namespace {
void PrintFrameStats() {
    Platform* p = bbPlatform();
    bbTheFrameStats().Print(stdout, p ? p->GetTime() : 0);
}
}  // namespace

int BBGrelmGame::Main(int argc, char** argv) {
    if (!bbPlatform()) bbSetPlatform(bbCreateGlfwPlatform());
    Platform* platform = bbPlatform();
    if (!platform->Init()) {
        std::printf("glfwInit failed\n");
        std::fflush(stdout);
        bbExit(-1);
    }
    new BBGrelmGame();
    bb_argc = argc;
    bb_argv = argv;
    bbTheFrameStats().Configure(argc, argv);
    bbSetExitReport(PrintFrameStats);
    bbInstallSignalHandlers();
    bbPrepareMemory();
    try {
        bbInit();
        bbMain();
    } catch (ThrowableObject& error) {
        platform->Terminate();
        BBGame::_game->Die(error);
    }
    if (BBGame::_game->Delegate()) BBGlfwGame::_glfwGame->Run();
    PrintFrameStats();
    platform->Terminate();
    return 0;
}

// fuzebrix_resident_probe: the game in a window of FUZEBRIX_PROBE_SIZE
// ("640x480", the default) loads its assets as it does at start, then prints
// its resident memory ("resident_kb N", "peak_kb N"). A process of its own,
// so that nothing measured before counts; the benchmark BM_ResidentAfterLoading
// runs it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "game/game.h"
#include "game/presentation/asset_prefetch.h"
#include "startup/startup.h"
#include "support/game_data_dir.h"
#include "support/glfw_host.h"

namespace {

constexpr int SETTLE_FRAMES = 30;  // frames after loading, as the title shows

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, name.size(), name) == 0) return std::atol(line.c_str() + name.size());
    return -1;
}

}  // namespace

int main() {
    int width = 640, height = 480;
    if (const char* size = std::getenv("FUZEBRIX_PROBE_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    GameDataDir data(FUZEBRIX_DATA_DIR);
    GlfwHost host;
    if (!data.ok() || !host.ok()) {
        std::printf("no data or no display\n");
        return 1;
    }
    bbPrepareMemory();
    c_MyApp* app = (new c_MyApp())->m_new();
    host.Open(width, height);
    host.game()->StartGame();
    host.game()->RenderGame();
    while (app->m_LoadStep != 0) {
        host.game()->UpdateGame();
        host.game()->RenderGame();
    }
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        host.game()->UpdateGame();
        host.game()->RenderGame();
    }
    app->m_Prefetch->Finish();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the worker trims the heap as it ends
    std::printf("resident_kb %ld\npeak_kb %ld\n", StatusKb("VmRSS"), StatusKb("VmHWM"));
    std::fflush(stdout);
    std::_Exit(0);
}

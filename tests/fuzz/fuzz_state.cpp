// libFuzzer target for the saved string: the bytes are the state file's
// content, decoded by the host and parsed by c_MyApp::p_Load; the bytes after
// STATE_BACKUP_MARK, when there is one, are the backup's, read for the blocks
// that fail. Loading must not crash or reach undefined behaviour, must leave
// the options it fixes in range, and what the game then saves must load back
// exactly.
#include <cstdint>
#include <cstring>

#include "game/game.h"
#include "tests/fuzz/fuzz_host.h"

namespace {

struct Stored {
    int opt[OPT_COUNT];
    int hiScores[HISCORE_ENTRIES];
    bool badges[BADGE_FLAGS];

    void Take(const c_MyApp& app) {
        std::memcpy(opt, app.m_Opt, sizeof opt);
        std::memcpy(hiScores, app.m_HiScores, sizeof hiScores);
        std::memcpy(badges, app.m_Badges, sizeof badges);
    }
    void Put(c_MyApp* app) const {
        std::memcpy(app->m_Opt, opt, sizeof opt);
        std::memcpy(app->m_HiScores, hiScores, sizeof hiScores);
        std::memcpy(app->m_Badges, badges, sizeof badges);
    }
    bool operator==(const Stored& o) const {
        return std::memcmp(opt, o.opt, sizeof opt) == 0 && std::memcmp(hiScores, o.hiScores, sizeof hiScores) == 0 &&
               std::memcmp(badges, o.badges, sizeof badges) == 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost* host = new FuzzHost();
    static c_MyApp* app = (new c_MyApp())->m_new();
    static Stored defaults = [] {
        Stored s;
        s.Take(*app);
        return s;
    }();
    defaults.Put(app);  // every input starts from the same game

    host->SetInput(data, size);
    app->p_Load();
    if (app->m_Opt[OPT_KEPT_14] != 1 || app->m_Opt[OPT_KEPT_10] < 64 || app->m_Opt[OPT_KEPT_11] < 64 ||
        app->m_Opt[OPT_KEPT_12] < 8) {
        __builtin_trap();
    }
    Stored loaded;
    loaded.Take(*app);

    app->p_Save();
    host->ServeSavedState();
    app->p_Load();
    Stored reloaded;
    reloaded.Take(*app);
    if (!(reloaded == loaded)) __builtin_trap();
    return 0;
}

// Watching a replay through the game's own updates: it reaches the recorded
// fingerprint, the speeds play the ticks they name, pause and step hold and
// move one tick, Escape returns to the title with the player's options; a
// bad file named on the command line leaves the title with one line naming
// it; the idle title plays a demo after a minute, and any key ends it at once
// without acting on the title; the title's "Last Round" plays the newest
// replay and is neither shown nor answering while there is none.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "game/replay/replay.h"
#include "host/replay_store.h"
#include "tests/support/round_fixture.h"

namespace {

const std::string FIXTURE = std::string(FUZEBRIX_DATA_DIR) + "/../tests/replays/small-classic.fzr";

class WatchTest : public RoundTest {
protected:
    void ToTitle() {
        app->m_AppState = APP_TITLE;
        app->p_LoadMenu();
        Step();
    }
    void Key(int key) {
        host.PressKey(key);
        Step();
        host.ReleaseKey(key);
    }
    uint32_t Played() { return app->p_Tape().PlayTick(); }
    // Glyphs of the font drawn this tick.
    int Glyphs() const { return CountImages(app->m_FontSlot); }
};

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
uint64_t FinalFingerprintOf(const std::string& path) {
    ReplayTape t;
    return LoadReplayFile(path, t) == REPLAY_OK ? t.finalFingerprint : 0;
}

// "Last Round" stands in the top left corner, where nothing else of the title is.
constexpr float LAST_ROUND_CLICK_X = 60, LAST_ROUND_CLICK_Y = 24;
constexpr int LAST_ROUND_GLYPHS = 9;  // "Last Round" without its space
constexpr int SLIDE_TICKS = 40;       // the title's corners have slid in

// A game whose replays/ already holds a file when it starts.
class LastRoundAtStartTest : public WatchTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(bbSaveReplayFile(FileBytes(FIXTURE), REPLAY_EXTENSION, REPLAY_KEEP).empty());
        WatchTest::SetUp();
    }
};

TEST_F(WatchTest, AWatchedReplayReachesTheRecordedFingerprint) {
    ToTitle();
    app->m_Opt[OPT_ARENA_SIZE] = SIZE_EPIC;
    app->m_ReplayRequest = FIXTURE;
    Step();
    ASSERT_EQ(app->m_Watching, WATCH_REPLAY);
    EXPECT_EQ(app->m_Opt[OPT_ARENA_SIZE], SIZE_SMALL);  // the recording's options while it plays
    for (int i = 0; i < 3; ++i) Key(KEY_UP);            // 8x
    const std::string log = Log([&] {
        for (int i = 0; i < 2000 && !app->m_WatchEnded; ++i) Step();
    });
    ASSERT_TRUE(app->m_WatchEnded);
    EXPECT_EQ(Played(), app->p_Tape().ticks);
    EXPECT_TRUE(app->p_PlaybackMatches());
    EXPECT_EQ(RoundRulesFingerprint(*app), app->p_Tape().finalFingerprint);
    // One line at the end, in the simulator's words.
    char fingerprint[20];
    std::snprintf(fingerprint, sizeof fingerprint, "%016llx", static_cast<unsigned long long>(app->p_Tape().finalFingerprint));
    EXPECT_EQ(log, "Replay " + FIXTURE + ": ok, " + std::to_string(app->p_Tape().ticks) + " ticks, fingerprint " +
                       fingerprint + "\n");
    Key(KEY_ESCAPE);
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_EQ(app->m_Opt[OPT_ARENA_SIZE], SIZE_EPIC);  // the player's own options are back
}

TEST_F(WatchTest, SpeedsPauseStepAndRestart) {
    ToTitle();
    ASSERT_TRUE(app->p_WatchReplay(FIXTURE, WATCH_REPLAY));
    struct Case {
        int downs, ups, updates, ticks;
    };
    // From 1x: down once is 1/2x, up once 2x, up three times 8x.
    const Case cases[] = {{1, 0, 20, 10}, {0, 0, 20, 20}, {0, 1, 20, 40}, {0, 3, 20, 160}};
    for (const Case& c : cases) {
        app->m_WatchSpeed = 1;
        for (int i = 0; i < c.downs; ++i) Key(KEY_DOWN);
        for (int i = 0; i < c.ups; ++i) Key(KEY_UP);
        const uint32_t before = Played();
        Step(c.updates);
        EXPECT_EQ(int(Played() - before), c.ticks) << c.downs << " " << c.ups;
    }
    Key(KEY_SPACE);
    const uint32_t held = Played();
    Step(30);
    EXPECT_EQ(Played(), held);
    Key(KEY_RIGHT);
    EXPECT_EQ(Played(), held + 1);
    Key(KEY_R);
    EXPECT_EQ(Played(), 0u);
    Key(KEY_SPACE);
    Step(10);
    EXPECT_GT(Played(), 0u);
}

TEST_F(WatchTest, ABadFileLeavesTheTitleWithOneLineNamingIt) {
    ToTitle();
    const std::vector<uint8_t> junk = {'F', 'Z', 'R', 'P', 9, 0};
    FILE* f = std::fopen("other.fzr", "wb");
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
    app->m_ReplayRequest = "other.fzr";
    const std::string log = Log([&] { Step(); });
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_NE(log.find("other.fzr"), std::string::npos);
    EXPECT_NE(log.find("another format version"), std::string::npos);
}

TEST_F(WatchTest, TheIdleTitlePlaysADemoAndAnyKeyEndsIt) {
    ToTitle();
    Step(59 * 60);
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    host.PressKey(KEY_TAB);  // a key the title does not use starts the minute again
    Step();
    host.ReleaseKey(KEY_TAB);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    Step(59 * 60);
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    Step(2 * 60);
    ASSERT_EQ(app->m_Watching, WATCH_DEMO);  // no replay yet: a CPU round
    Step(200);
    EXPECT_GT(Played(), 100u);
    const int cursor = app->m_MenuCursor;
    host.PressKey(KEY_RIGHT);
    Step();
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    Step(5);
    host.ReleaseKey(KEY_RIGHT);
    Step(5);
    EXPECT_EQ(app->m_MenuCursor, cursor);  // the key did nothing else
    EXPECT_EQ(app->m_Opt[OPT_ARENA_SIZE], SIZE_SMALL);
}

// Without a replay the entry is not drawn and neither its click nor its
// key does anything; once the recorder writes a file, it is drawn and both
// play that file, and Escape comes back to the title.
TEST_F(WatchTest, LastRoundPlaysTheRoundTheRecorderWroteLast) {
    ToTitle();
    Step(SLIDE_TICKS);
    const int glyphsWithout = Glyphs();
    Click(LAST_ROUND_CLICK_X, LAST_ROUND_CLICK_Y);
    Key(KEY_B);
    Step();
    EXPECT_EQ(app->m_Watching, WATCH_OFF);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_FALSE(std::filesystem::exists("replays"));

    // As the update after a round does: the tape's file is written.
    ASSERT_EQ(LoadReplayFile(FIXTURE, app->p_Tape()), REPLAY_OK);
    const uint64_t recorded = app->p_Tape().finalFingerprint;
    app->p_SaveReplay();
    Step();
    EXPECT_EQ(Glyphs() - glyphsWithout, LAST_ROUND_GLYPHS);
    const std::string newest = bbNewestReplayFile(REPLAY_EXTENSION);
    ASSERT_EQ(FinalFingerprintOf(newest), recorded);

    struct Case {
        const char* name;
        std::function<void()> choose;
    } cases[] = {
        {"click", [&] { Click(LAST_ROUND_CLICK_X, LAST_ROUND_CLICK_Y); }},
        {"key", [&] { Key(KEY_B); }},
    };
    for (const Case& c : cases) {
        app->p_Tape().Clear();
        c.choose();
        Step();
        ASSERT_EQ(app->m_Watching, WATCH_REPLAY) << c.name;
        EXPECT_EQ(app->p_Tape().finalFingerprint, recorded) << c.name;
        Step(10);
        EXPECT_GT(Played(), 0u) << c.name;
        Key(KEY_ESCAPE);
        EXPECT_EQ(app->m_Watching, WATCH_OFF) << c.name;
        EXPECT_EQ(app->m_AppState, APP_TITLE) << c.name;
        Step(SLIDE_TICKS);
    }
}

// A file left by an earlier run is found when the title first shows.
TEST_F(LastRoundAtStartTest, LastRoundFindsTheNewestFileOfAnEarlierRun) {
    ToTitle();
    Step(SLIDE_TICKS);
    Click(LAST_ROUND_CLICK_X, LAST_ROUND_CLICK_Y);
    Step();
    ASSERT_EQ(app->m_Watching, WATCH_REPLAY);
    EXPECT_EQ(app->p_Tape().finalFingerprint, FinalFingerprintOf(FIXTURE));
}

}  // namespace

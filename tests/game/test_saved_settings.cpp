// The saved string: options, badge flags and highscores with their checks.
#include <climits>
#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace {

class SavedTest : public GameTest {
protected:
    std::string State() { return ReadFile(dir + "/.grelmstate"); }

    static std::vector<std::string> Fields(const std::string& s) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1) {
            out.push_back(s.substr(start, bar - start));
        }
        return out;
    }
    static std::string Join(const std::vector<std::string>& f) {
        std::string s;
        for (const auto& x : f) s += x + "|";
        return s;
    }
    // A fresh game object reading the state file as it stands.
    std::string Reload(c_MyApp** fresh) {
        delete app;
        app = nullptr;
        bb_app__app = nullptr;
        delete bb_app__delegate;
        bb_app__delegate = nullptr;
        *fresh = (new c_MyApp())->m_new();
        app = *fresh;
        return Log([&] { app->p_Load(); });
    }
};

TEST_F(SavedTest, RoundTripReproducesEverything) {
    const int chosen[][2] = {{OPT_WINS, 4},  {OPT_ARENA_SIZE, 3}, {OPT_ITEMS, 1}, {OPT_SOUND, SOUND_MUSIC},
                             {OPT_SHOP, 1},  {OPT_TIMER, 5},      {OPT_GRID, 2},  {OPT_CPU, 3},
                             {OPT_THEME, 6}, {OPT_TUNE, 2}};  // the last value of every list
    for (const auto& c : chosen) app->m_Opt[c[0]] = c[1];
    app->m_Opt[OPT_KEPT_10] = 100;  // values the loader keeps as they are
    app->m_Opt[OPT_KEPT_11] = 70;
    app->m_Opt[OPT_KEPT_12] = 9;
    app->m_Opt[OPT_KEPT_14] = 1;
    int saved[OPT_COUNT];
    for (int i = 0; i < OPT_COUNT; ++i) saved[i] = app->m_Opt[i];
    app->m_Badges[0] = app->m_Badges[31] = app->m_Badges[200] = true;
    for (int i = 0; i < 2 * HISCORE_LIST; ++i) app->m_HiScores[i] = 1000 - i * 37;
    app->p_Save();
    const std::vector<std::string> f = Fields(State());
    ASSERT_EQ(f.size(), size_t(SAVED_FIELDS));
    EXPECT_EQ(f[26], "-2147483647");  // flags 0 and 31: bit 31 makes the word negative
    EXPECT_EQ(f[35], "1000");
    EXPECT_EQ(f[36], std::to_string(1000 - 10 * 37));  // Last entry 0 follows Top entry 0

    c_MyApp* fresh;
    std::string log = Reload(&fresh);
    EXPECT_EQ(log, "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\n");
    for (int i = 0; i < OPT_COUNT; ++i) EXPECT_EQ(fresh->m_Opt[i], saved[i]) << i;
    for (int b = 0; b < BADGE_FLAGS; ++b) EXPECT_EQ(fresh->m_Badges[b], b == 0 || b == 31 || b == 200) << b;
    for (int i = 0; i < 2 * HISCORE_LIST; ++i) EXPECT_EQ(fresh->m_HiScores[i], 1000 - i * 37) << i;
}

TEST_F(SavedTest, AChangedOptionResetsOnlyTheSettings) {
    app->m_Opt[OPT_ARENA_SIZE] = 2;
    app->m_Opt[OPT_SOUND] = SOUND_MUSIC;
    app->m_HiScores[0] = 77;
    app->m_Badges[5] = true;
    app->p_Save();
    std::vector<std::string> f = Fields(State());
    f[OPT_ARENA_SIZE] = "3";
    WriteFile(dir + "/.grelmstate", Join(f));
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Loaded\n");
    EXPECT_EQ(fresh->m_Opt[OPT_ARENA_SIZE], 0);
    EXPECT_EQ(fresh->m_Opt[OPT_SOUND], SOUND_ALL);
    EXPECT_EQ(fresh->m_HiScores[0], 77);
    EXPECT_TRUE(fresh->m_Badges[5]);
}

TEST_F(SavedTest, ExchangedValuesFailTheirCheck) {
    app->m_Opt[OPT_ARENA_SIZE] = 1;
    app->m_Opt[OPT_ITEMS] = 0;
    app->m_HiScores[0] = 500;
    app->m_HiScores[HISCORE_LIST] = 300;
    app->p_Save();
    std::vector<std::string> f = Fields(State());
    std::swap(f[OPT_ARENA_SIZE], f[OPT_ITEMS]);
    std::swap(f[35], f[36]);  // Top 0 and Last 0
    std::swap(f[26], f[27]);  // badge words may trade places: their check is a plain sum
    WriteFile(dir + "/.grelmstate", Join(f));
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Checksum Invalid\n");
    for (int i = 0; i < 2 * HISCORE_LIST; ++i) EXPECT_EQ(fresh->m_HiScores[i], 0);
}

TEST_F(SavedTest, RangeFixesApplyAlways) {
    struct Case {
        int index, stored, loaded;
    } cases[] = {{OPT_KEPT_12, 5, 10}, {OPT_KEPT_10, 100, 100}, {OPT_KEPT_10, 3, 64}, {OPT_KEPT_11, 0, 64},
                 {OPT_KEPT_14, 0, 1},  {OPT_KEPT_14, 9, 1}};
    for (const Case& c : cases) {
        for (int& o : app->m_Opt) o = 0;
        app->m_Opt[c.index] = c.stored;
        app->p_Save();
        c_MyApp* fresh;
        Reload(&fresh);
        EXPECT_EQ(fresh->m_Opt[c.index], c.loaded) << c.index << " " << c.stored;
    }
    bb_Fuzebrix_overscan = 12;
    Log([&] { app->p_Load(); });
    EXPECT_EQ(bb_Fuzebrix_overscan, 0);
}

// A hand-edited string whose check value matches still cannot put a value
// outside an option's list into the game: it goes back to the default.
TEST_F(SavedTest, OptionsOutsideTheirListsLoadAsDefaults) {
    struct Case {
        int index, stored, loaded;
    } cases[] = {
        {OPT_SOUND, -3, SOUND_ALL},       {OPT_SOUND, INT_MAX, SOUND_ALL}, {OPT_SOUND, SOUND_OPTIONS, SOUND_ALL},
        {OPT_SOUND, SOUND_OFF, SOUND_OFF}, {OPT_WINS, WINS_VALUES, 0},     {OPT_ARENA_SIZE, SIZE_VALUES, 0},
        {OPT_ITEMS, ITEMS_VALUES, 0},     {OPT_SHOP, SHOP_VALUES, 0},      {OPT_TIMER, TIMER_VALUES, 0},
        {OPT_TIMER, -1, 0},               {OPT_GRID, GRID_VALUES, 0},      {OPT_CPU, INT_MIN, 0},
        {OPT_THEME, THEME_RANDOM, THEME_RANDOM}, {OPT_THEME, THEME_VALUES, 0}, {OPT_TUNE, TUNE_VALUES, 0},
        {OPT_TUNE, 2, 2},                 {13, 7, 0},                      {20, -5, 0},  // read by nothing
        {OPT_CPU_SKILL, SKILL_EXPERT, SKILL_EXPERT}, {OPT_CPU_SKILL, SKILL_VALUES, SKILL_CLASSIC},
        {OPT_CPU_SKILL, -1, SKILL_CLASSIC},
        {OPT_KEPT_10, INT_MAX, INT_MAX},  // kept as stored above its floor
    };
    for (const Case& c : cases) {
        for (int& o : app->m_Opt) o = 0;
        app->m_Opt[OPT_SOUND] = SOUND_ALL;
        app->m_Opt[c.index] = c.stored;
        app->p_Save();  // writes a matching check value for whatever is stored
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\n");
        EXPECT_EQ(fresh->m_Opt[c.index], c.loaded) << c.index << " " << c.stored;
    }
}

// Hostile field texts, placed in the first Top entry of a string whose check
// value was made for `value`: the entry loads as `value` exactly when the
// text reads as it, and otherwise the whole list fails its check.
TEST_F(SavedTest, FieldsReadAsLeadingDecimalNumbersWithin32Bits) {
    struct Case {
        std::u16string text;
        int value;
    } cases[] = {
        {u"  42", 42},          {u"\t+42", 42},            {u"42abc", 42},
        {u"abc", 0},            {u"", 0},                  {u"0x1F", 0},
        {u"-2147483648", INT_MIN}, {u"2147483647", INT_MAX}, {u"2147483648", 0},
        {u"-99999999999999999999999", 0},
        {std::u16string(62, u'0') + u"5", 5},  // 63 characters are read...
        {std::u16string(63, u'0') + u"5", 0},  // ...and no more
        {u"\u0134\u0132", 42},  // the low 8 bits of each unit
        {std::u16string(u"4\0" u"2", 3), 4},   // a NUL unit ends the number
    };
    constexpr int TOP_FIRST_FIELD = 35;
    for (const Case& c : cases) {
        app->m_HiScores[0] = c.value;
        app->p_Save();
        std::vector<std::string> f = Fields(State());
        ASSERT_EQ(f.size(), size_t(SAVED_FIELDS));
        f[TOP_FIRST_FIELD] = bbUtf8(c.text);
        WriteFile(dir + "/.grelmstate", Join(f));
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\n") << bbUtf8(c.text);
        EXPECT_EQ(fresh->m_HiScores[0], c.value) << bbUtf8(c.text);
    }
}

TEST_F(SavedTest, ShortOrMissingStrings) {
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "");  // no file: the defaults stay, only the range fixes
    EXPECT_EQ(fresh->m_Opt[OPT_KEPT_14], 1);
    EXPECT_EQ(fresh->m_Opt[OPT_KEPT_12], 10);

    // Fewer than 25 fields: the badge and highscore blocks are read from field 0.
    std::vector<std::string> f(9, "0");
    f[0] = "1";
    f[8] = "1";
    WriteFile(dir + "/.grelmstate", Join(f));
    EXPECT_EQ(Reload(&fresh), "Badges Loaded\n");
    EXPECT_TRUE(fresh->m_Badges[0]);

    WriteFile(dir + "/.grelmstate", "garbage");
    EXPECT_EQ(Reload(&fresh), "");
}

TEST_F(SavedTest, RecordingAScoreFillsTheTopAndLastLists) {
    app->m_ScoreTable = 1;
    const int top[HISCORE_LIST] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
    for (int i = 0; i < HISCORE_LIST; ++i) app->m_HiScores[i] = top[i];
    app->m_Score = 700;  // an equal score goes below the existing one
    app->p_LoadMenu();
    const int expected[HISCORE_LIST] = {900, 800, 700, 700, 600, 500, 400, 300, 200, 100};
    for (int i = 0; i < HISCORE_LIST; ++i) EXPECT_EQ(app->m_HiScores[i], expected[i]) << i;
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 700);
    app->m_Score = 10;  // too low for the Top list, but always the newest Last entry
    app->p_LoadMenu();
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST - 1], 100);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 10);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST + 1], 700);
    EXPECT_NE(State().find("|900|10|"), std::string::npos);  // and saved
}

TEST_F(SavedTest, ZeroIntoAnEmptyTopListOnlyPushesTheLastList) {
    app->m_ScoreTable = 1;
    app->m_HiScores[HISCORE_LIST] = 5;
    app->m_Score = 0;
    app->p_LoadMenu();
    for (int i = 0; i < HISCORE_LIST; ++i) EXPECT_EQ(app->m_HiScores[i], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST + 1], 5);
}

}  // namespace

// The saved string: options, badge flags and highscores with their checks.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/frontend/frontend.h"
#include "host/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

class SavedTest : public GameTest {
protected:
    std::string State() { return ReadFile(dir + "/.grelmstate"); }
    // Leaves nothing for a failed block to be taken from.
    void DropBackup() { ASSERT_EQ(unlink((dir + "/.grelmstate.bak").c_str()), 0); }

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
    ASSERT_EQ(f.size(), size_t(SAVED_FIELDS + KEY_SET_FIELDS));
    EXPECT_EQ(f[26], "-2147483647");  // flags 0 and 31: bit 31 makes the word negative
    EXPECT_EQ(f[35], "1000");
    EXPECT_EQ(f[36], std::to_string(1000 - 10 * 37));  // Last entry 0 follows Top entry 0

    c_MyApp* fresh;
    std::string log = Reload(&fresh);
    EXPECT_EQ(log, "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Loaded\n");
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
    DropBackup();
    std::vector<std::string> f = Fields(State());
    f[OPT_ARENA_SIZE] = "3";
    WriteFile(dir + "/.grelmstate", Join(f));
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Loaded\n");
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
    DropBackup();
    std::vector<std::string> f = Fields(State());
    std::swap(f[OPT_ARENA_SIZE], f[OPT_ITEMS]);
    std::swap(f[35], f[36]);  // Top 0 and Last 0
    std::swap(f[26], f[27]);  // badge words may trade places: their check is a plain sum
    WriteFile(dir + "/.grelmstate", Join(f));
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Checksum Invalid\nKey Sets Loaded\n");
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
        EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Loaded\n");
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
        ASSERT_EQ(f.size(), size_t(SAVED_FIELDS + KEY_SET_FIELDS));
        f[TOP_FIRST_FIELD] = bbUtf8(c.text);
        WriteFile(dir + "/.grelmstate", Join(f));
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Loaded\n") << bbUtf8(c.text);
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

// A file written by the earlier version of the game (without the key sets)
// loads whole and keeps the default keys; saving it again writes the very
// same bytes followed by the key sets' block.
TEST_F(SavedTest, AnEarlierFileLoadsAndSavesByteForByte) {
    const std::string earlier =
        "0|3|0|2|1|2|1|3|1|2|100|70|9|0|1|0|0|5|0|0|0|0|0|0|2|7810|-2147483647|0|0|0|0|0|256|0|-2147483391|9000|0|"
        "8500|120|8000|240|7500|360|7000|480|6500|600|6000|720|5500|840|5000|960|4500|1080|9327620|";
    WriteFile(dir + "/.grelmstate", earlier);
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\n");
    int defaults[KEY_SET_INTS];
    ResetKeySets(defaults);
    for (int i = 0; i < KEY_SET_INTS; ++i) EXPECT_EQ(fresh->m_KeySets[i], defaults[i]) << i;
    fresh->p_Save();
    const std::string saved = State();
    EXPECT_EQ(saved.substr(0, earlier.size()), earlier);
    EXPECT_EQ(Fields(saved).size(), size_t(SAVED_FIELDS + KEY_SET_FIELDS));
    EXPECT_EQ(ReadFile(dir + "/.grelmstate.bak"), saved);
}

// Damaged state files: every block the damage does not touch loads, and the
// one it touches is named and reset (or taken from the backup).
class DamagedStateTest : public SavedTest {
protected:
    enum Block { SETTINGS, BADGES, HISCORES, KEY_SETS, BLOCKS };
    std::string good;
    size_t blockStart[BLOCKS + 1];  // byte offsets; the last is the end

    DamagedStateTest() {
        app->m_Opt[OPT_ARENA_SIZE] = 2;
        app->m_Opt[OPT_SOUND] = SOUND_MUSIC;
        app->m_Opt[OPT_THEME] = 4;
        app->m_Badges[5] = app->m_Badges[40] = app->m_Badges[255] = true;
        for (int i = 0; i < 2 * HISCORE_LIST; ++i) app->m_HiScores[i] = 9000 - i * 310;
        EXPECT_TRUE(AssignKey(app->m_KeySets, SEAT_SECOND, SEAT_BUTTON1, KEY_ENTER));
        app->p_Save();
        good = State();
        const int firstField[BLOCKS + 1] = {0, OPT_COUNT + 1, OPT_COUNT + BADGE_WORDS + 2, SAVED_FIELDS,
                                            SAVED_FIELDS + KEY_SET_FIELDS};
        size_t at = 0;
        int field = 0;
        for (int b = 0; b <= BLOCKS; ++b) {
            for (; field < firstField[b]; ++field) at = good.find('|', at) + 1;
            blockStart[b] = at;
        }
    }
    // The offset of the n-th "|" after the start of a block.
    size_t BarIn(int block, int n) const {
        size_t at = blockStart[block];
        for (int i = 0; i <= n; ++i) at = good.find('|', at) + 1;
        return at - 1;
    }
    std::string Replaced(size_t at, char c) const {
        std::string s = good;
        s[at] = c;
        return s;
    }
    std::string Spliced(size_t at, const std::string& bytes) const { return good.substr(0, at) + bytes + good.substr(at); }

    // The log of a load in which the blocks in `failed` fail and those in
    // `absent` are cut off, with or without a backup to take them from.
    static std::string Expected(const std::vector<int>& failed, bool backup, const std::vector<int>& absent = {}) {
        const char* names[BLOCKS][2] = {{"Settings Loaded", "Settings Checksum Invalid"},
                                         {"Badges Loaded", "Badge Checksum Invalid"},
                                         {"Highscore 0 Loaded", "Highscore 0 Checksum Invalid"},
                                         {"Key Sets Loaded", "Key Sets Checksum Invalid"}};
        auto in = [](const std::vector<int>& v, int b) { return std::find(v.begin(), v.end(), b) != v.end(); };
        std::string log;
        for (int b = 0; b < BLOCKS; ++b) {
            const bool fails = in(failed, b), missing = in(absent, b);
            if (!missing) log += std::string(names[b][fails]) + "\n";
            if ((fails || missing) && backup) log += std::string(names[b][0]) + " From Backup\n";
        }
        return log;
    }
    // Whether each block holds what was saved or its defaults.
    void ExpectBlocks(const c_MyApp* a, const std::vector<int>& reset, const std::string& name) const {
        auto isReset = [&](int b) { return std::find(reset.begin(), reset.end(), b) != reset.end(); };
        EXPECT_EQ(a->m_Opt[OPT_ARENA_SIZE], isReset(SETTINGS) ? 0 : 2) << name;
        EXPECT_EQ(a->m_Opt[OPT_SOUND], isReset(SETTINGS) ? SOUND_ALL : SOUND_MUSIC) << name;
        EXPECT_EQ(a->m_Opt[OPT_THEME], isReset(SETTINGS) ? 0 : 4) << name;
        EXPECT_EQ(a->m_Badges[40], !isReset(BADGES)) << name;
        EXPECT_EQ(a->m_Badges[255], !isReset(BADGES)) << name;
        for (int i = 0; i < 2 * HISCORE_LIST; ++i)
            EXPECT_EQ(a->m_HiScores[i], isReset(HISCORES) ? 0 : 9000 - i * 310) << name << " entry " << i;
        int keys[KEY_SET_INTS];
        ResetKeySets(keys);
        if (!isReset(KEY_SETS)) {
            EXPECT_TRUE(AssignKey(keys, SEAT_SECOND, SEAT_BUTTON1, KEY_ENTER));
        }
        for (int i = 0; i < KEY_SET_INTS; ++i) EXPECT_EQ(a->m_KeySets[i], keys[i]) << name << " key " << i;
    }

    struct Damage {
        std::string name, bytes;
        std::vector<int> failed;
        // Not begun: no message, and the start's values kept. A block the
        // string was cut inside fails, and so do all after it.
        std::vector<int> absent;
    };
    std::vector<Damage> Damages() const {
        const size_t settingsMid = BarIn(SETTINGS, 12), badgesMid = BarIn(BADGES, 4), scoresMid = BarIn(HISCORES, 9);
        const size_t keysMid = BarIn(KEY_SETS, 7);
        std::string changedDigit = good;
        changedDigit[blockStart[HISCORES]] = good[blockStart[HISCORES]] == '9' ? '8' : '9';
        return {
            {"a digit changed in the settings", Replaced(BarIn(SETTINGS, OPT_ARENA_SIZE) - 1, '3'), {SETTINGS}, {}},
            {"a digit changed in the highscores", changedDigit, {HISCORES}, {}},
            {"byte 3 turned from | into 0", Replaced(3, '0'), {SETTINGS}, {}},
            {"a separator lost in the badges", Replaced(badgesMid, '0'), {BADGES}, {}},
            {"a separator lost in the highscores", Replaced(scoresMid, '0'), {HISCORES}, {}},
            // The two fields beside it run together: one of each block.
            {"the separator between two blocks lost", Replaced(blockStart[BADGES] - 1, '7'), {SETTINGS, BADGES}, {}},
            {"a separator doubled in the settings", Spliced(settingsMid, "|"), {SETTINGS}, {}},
            {"eight bytes spliced in at offset 20", Spliced(20, "12|34|5|"), {SETTINGS}, {}},
            {"fields spliced into the settings", Spliced(settingsMid + 1, "9|9|9|9|"), {SETTINGS}, {}},
            {"fields spliced into the badges", Spliced(badgesMid + 1, "9|9|9|9|"), {BADGES}, {}},
            {"fields spliced into the highscores", Spliced(scoresMid + 1, "9|9|9|9|"), {HISCORES}, {}},
            {"digits spliced into a highscore", Spliced(scoresMid + 1, "12345678"), {HISCORES}, {}},
            {"a separator lost in the key sets", Replaced(keysMid, '0'), {KEY_SETS}, {}},
            {"fields spliced into the key sets", Spliced(keysMid + 1, "9|9|"), {KEY_SETS}, {}},
            {"the highscores cut off", good.substr(0, scoresMid + 1), {HISCORES, KEY_SETS}, {}},
            // Cut inside the highscores' check value: as an earlier version's
            // string with a damaged check.
            {"cut inside a highscore", good.substr(0, blockStart[KEY_SETS] - 3), {HISCORES}, {KEY_SETS}},
            {"cut inside a key", good.substr(0, good.size() - 3), {KEY_SETS}, {}},
            {"the badges and highscores cut off", good.substr(0, badgesMid + 1), {BADGES, HISCORES, KEY_SETS}, {}},
            {"the key sets cut off, as earlier versions wrote", good.substr(0, blockStart[KEY_SETS]), {}, {KEY_SETS}},
            {"the final separator lost", good.substr(0, good.size() - 1), {}, {}},
        };
    }
};

TEST_F(DamagedStateTest, UndamagedBlocksLoadAndTheDamagedOneIsNamed) {
    DropBackup();
    for (const Damage& d : Damages()) {
        WriteFile(dir + "/.grelmstate", d.bytes);
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), Expected(d.failed, false, d.absent)) << d.name;
        std::vector<int> reset = d.failed;
        reset.insert(reset.end(), d.absent.begin(), d.absent.end());  // the fixture's start: the defaults
        ExpectBlocks(fresh, reset, d.name);
    }
    WriteFile(dir + "/.grelmstate", "");  // an empty file holds nothing: the defaults, quietly
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "");
    EXPECT_EQ(fresh->m_Opt[OPT_ARENA_SIZE], 0);  // what the game object starts with
    EXPECT_FALSE(fresh->m_Badges[40]);
    EXPECT_EQ(fresh->m_HiScores[0], 0);
}

TEST_F(DamagedStateTest, AFailedBlockComesFromTheBackup) {
    ASSERT_EQ(ReadFile(dir + "/.grelmstate.bak"), good);
    for (const Damage& d : Damages()) {
        WriteFile(dir + "/.grelmstate", d.bytes);
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), Expected(d.failed, true, d.absent)) << d.name;
        ExpectBlocks(fresh, {}, d.name);
    }
    // An empty or missing state file: every block from the backup.
    const std::string restored = Expected({}, true, {SETTINGS, BADGES, HISCORES, KEY_SETS});
    WriteFile(dir + "/.grelmstate", "");
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), restored);
    ExpectBlocks(fresh, {}, "empty");
    ASSERT_EQ(unlink((dir + "/.grelmstate").c_str()), 0);
    EXPECT_EQ(Reload(&fresh), restored);
    ExpectBlocks(fresh, {}, "missing");
}

// The backup holds what the last good save wrote, and is read only for the
// blocks that fail in the state file.
TEST_F(DamagedStateTest, TheBackupIsRefreshedByEveryGoodSave) {
    app->m_HiScores[0] = 9999;
    app->m_Opt[OPT_THEME] = 5;
    app->p_Save();
    const std::string newer = State();
    EXPECT_EQ(ReadFile(dir + "/.grelmstate.bak"), newer);

    WriteFile(dir + "/.grelmstate.bak", good);  // an older backup: not used while the file is whole
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), Expected({}, false));
    EXPECT_EQ(fresh->m_Opt[OPT_THEME], 5);
    EXPECT_EQ(fresh->m_HiScores[0], 9999);

    WriteFile(dir + "/.grelmstate.bak", newer);
    std::string damaged = newer;
    damaged[damaged.rfind("9999")] = '8';
    WriteFile(dir + "/.grelmstate", damaged);
    EXPECT_EQ(Reload(&fresh), Expected({HISCORES}, true));
    EXPECT_EQ(fresh->m_HiScores[0], 9999);
    EXPECT_EQ(fresh->m_Opt[OPT_THEME], 5);

    // A block that fails in both files goes back to its defaults.
    WriteFile(dir + "/.grelmstate.bak", damaged);
    EXPECT_EQ(Reload(&fresh), Expected({HISCORES}, false));
    EXPECT_EQ(fresh->m_HiScores[0], 0);
}

// The keyboard seats' keys follow the three blocks with their own check.
TEST_F(SavedTest, KeySetsRoundTrip) {
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_SECOND, SEAT_BUTTON1, KEY_ENTER));
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_FIRST, SEAT_UP, KEY_NUMADD));  // swaps with the third seat
    int saved[KEY_SET_INTS];
    for (int i = 0; i < KEY_SET_INTS; ++i) saved[i] = app->m_KeySets[i];
    app->m_HiScores[0] = 12;
    app->p_Save();
    const std::vector<std::string> f = Fields(State());
    ASSERT_EQ(f.size(), size_t(SAVED_FIELDS + KEY_SET_FIELDS));
    EXPECT_EQ(f[SAVED_FIELDS + SEAT_ACTIONS + SEAT_BUTTON1], std::to_string(KEY_ENTER));
    c_MyApp* fresh;
    EXPECT_EQ(Reload(&fresh), "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Loaded\n");
    for (int i = 0; i < KEY_SET_INTS; ++i) EXPECT_EQ(fresh->m_KeySets[i], saved[i]) << i;
}

// A string of the three blocks only (as every earlier version wrote it), a
// damaged key-set block, and a block with a fitting check but a key twice.
TEST_F(SavedTest, KeySetsMissingOrDamaged) {
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_FIRST, SEAT_BUTTON1, KEY_ENTER));
    app->m_Opt[OPT_ARENA_SIZE] = 2;
    app->m_HiScores[0] = 33;
    app->p_Save();
    DropBackup();
    const std::vector<std::string> whole = Fields(State());
    int defaults[KEY_SET_INTS];
    ResetKeySets(defaults);

    struct Case {
        const char* what;
        std::vector<std::string> fields;
        const char* log;
    };
    std::vector<std::string> older(whole.begin(), whole.begin() + SAVED_FIELDS);
    std::vector<std::string> changed = whole;
    changed[SAVED_FIELDS + SEAT_UP] = std::to_string(KEY_NUM0 + 1);
    std::vector<std::string> twice = whole;  // the first seat's up also as its down, check made to fit
    int keys[KEY_SET_INTS];
    for (int i = 0; i < KEY_SET_INTS; ++i) keys[i] = std::stoi(whole[size_t(SAVED_FIELDS + i)]);
    keys[SEAT_DOWN] = keys[SEAT_UP];
    twice[SAVED_FIELDS + SEAT_DOWN] = std::to_string(keys[SEAT_DOWN]);
    twice[SAVED_FIELDS + KEY_SET_INTS] = std::to_string(KeySetsCheck(keys));
    const Case cases[] = {
        {"older", older, "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\n"},
        {"changed", changed, "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Checksum Invalid\n"},
        {"twice", twice, "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nKey Sets Checksum Invalid\n"},
    };
    for (const Case& c : cases) {
        WriteFile(dir + "/.grelmstate", Join(c.fields));
        c_MyApp* fresh;
        EXPECT_EQ(Reload(&fresh), c.log) << c.what;
        for (int i = 0; i < KEY_SET_INTS; ++i) EXPECT_EQ(fresh->m_KeySets[i], defaults[i]) << c.what << " " << i;
        EXPECT_EQ(fresh->m_Opt[OPT_ARENA_SIZE], 2) << c.what;  // the other blocks keep what they hold
        EXPECT_EQ(fresh->m_HiScores[0], 33) << c.what;
    }
}

TEST_F(SavedTest, RecordingTheMatchScoreFillsTheTopAndLastLists) {
    app->m_ScoreTable = 1;
    const int top[HISCORE_LIST] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
    for (int i = 0; i < HISCORE_LIST; ++i) app->m_HiScores[i] = top[i];
    app->m_MatchScore = 700;  // an equal score goes below the existing one
    app->p_LoadMenu();
    const int expected[HISCORE_LIST] = {900, 800, 700, 700, 600, 500, 400, 300, 200, 100};
    for (int i = 0; i < HISCORE_LIST; ++i) EXPECT_EQ(app->m_HiScores[i], expected[i]) << i;
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 700);
    app->m_MatchScore = 10;  // too low for the Top list, but always the newest Last entry
    app->p_LoadMenu();
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST - 1], 100);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 10);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST + 1], 700);
    EXPECT_NE(State().find("|900|10|"), std::string::npos);  // and saved
}

TEST_F(SavedTest, ZeroIntoAnEmptyTopListOnlyPushesTheLastList) {
    app->m_ScoreTable = 1;
    app->m_HiScores[HISCORE_LIST] = 5;
    app->m_MatchScore = 0;
    app->p_LoadMenu();
    for (int i = 0; i < HISCORE_LIST; ++i) EXPECT_EQ(app->m_HiScores[i], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST + 1], 5);
}

TEST_F(SavedTest, AMatchTheCpuEndedForEverybodyLeavesTheListsAlone) {
    app->m_ScoreTable = 1;
    app->m_HiScores[HISCORE_LIST] = 5;
    app->m_MatchScore = 40;
    app->m_HideHud = 1;
    app->p_LoadMenu();
    EXPECT_EQ(app->m_HiScores[0], 0);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 5);
    app->m_HideHud = 0;
    app->p_LoadMenu();
    EXPECT_EQ(app->m_HiScores[0], 40);
    EXPECT_EQ(app->m_HiScores[HISCORE_LIST], 40);
}

}  // namespace

// The match setup screen: the profile reset, joining and leaving per
// control, characters, the leader's option rows and starting the match.
#include "tests/match/match_fixture.h"

namespace {

class SetupTest : public MatchTest {
protected:
    // The rows have scrolled to where the cursor puts them.
    void Settle() { Step(60); }
    // y of a row's values (row 1..10), from the scroll position.
    float RowTextY(int row) { return float(Match(M_SETUP_SCROLL) + 44 * (row - 1) + 14); }
};

TEST_F(SetupTest, ProfileResetGivesCharactersByRecordAndClearsTheRest) {
    for (int s = 0; s < PROFILE_ROWS; ++s) {
        for (int f = 0; f < PROFILE_STRIDE; ++f) Profile(s)[f] = 77;
    }
    app->m_Leader = 2;
    app->p_Game_Fight_Load();
    struct Case {
        int slot, character;
    } cases[] = {{0, 0}, {1, 1}, {15, 15}, {16, 1}, {30, 15}, {31, 1}, {32, 2}};
    for (const Case& c : cases) EXPECT_EQ(Profile(c.slot)[PF_CHARACTER], c.character) << "record " << c.slot;
    for (int s = 0; s < PROFILE_ROWS; ++s) {
        for (int f = 1; f < PROFILE_STRIDE; ++f) {
            const int expected = s == 4 && f == PF_ACTIVE ? 1 : 0;  // joystick 2 leads from record 4
            ASSERT_EQ(Profile(s)[f], expected) << "record " << s << " field " << f;
        }
    }
}

TEST_F(SetupTest, OnlyTheLeaderTakesPartAtFirst) {
    for (int leader = CONTROL_KEYBOARD; leader <= CONTROL_JOY_LAST; ++leader) {
        EnterSetup(leader);
        for (int s = 1; s <= SETUP_SLOTS; ++s) {
            EXPECT_EQ(Profile(s)[PF_ACTIVE], s == leader + 2 ? 1 : 0) << "leader " << leader << " record " << s;
        }
        EXPECT_EQ(Images(IMG_CHR_BASE + 1 + leader + 1).size(), 1u) << "the leader's picture";
        app->m_AppState = APP_TITLE;
        Step();
    }
}

TEST_F(SetupTest, JoinAndLeaveActOncePerPress) {
    EnterSetup();
    int* pad0 = Profile(2);
    Pad(0, {PAD_A});
    Step();
    EXPECT_EQ(pad0[PF_ACTIVE], 1);
    Pad(0, {PAD_A, PAD_X});  // leave pressed while join is still held: nothing
    Step(3);
    EXPECT_EQ(pad0[PF_ACTIVE], 1);
    Pad(0, {});
    Step();
    Pad(0, {PAD_X});
    Step();
    EXPECT_EQ(pad0[PF_ACTIVE], 0);
    Pad(0, {PAD_X, PAD_A});  // held on: no join
    Step(3);
    EXPECT_EQ(pad0[PF_ACTIVE], 0);
    Pad(0, {PAD_B});  // still latched until every key is up
    Step();
    EXPECT_EQ(pad0[PF_ACTIVE], 0);
    Pad(0, {});
    Step();
    Pad(0, {PAD_B});
    Step();
    EXPECT_EQ(pad0[PF_ACTIVE], 1);
}

TEST_F(SetupTest, LeftAndRightChangeTheCharacterAtCursorZeroAndTheOptionElsewhere) {
    struct Case {
        int cursor, key, characterAfter, arenaSizeAfter;
    } cases[] = {
        {0, KEY_RIGHT, 2, 1},
        {0, KEY_LEFT, 15, 1},  // wraps from 1 to 15
        {3, KEY_RIGHT, 1, 2},  // row 3 is "Arena Size"
        {3, KEY_LEFT, 1, 0},
    };
    for (const Case& c : cases) {
        EnterSetup();
        app->m_Opt[OPT_ARENA_SIZE] = SIZE_MEDIUM;
        Match(M_SETUP_CURSOR) = c.cursor;
        Tap(c.key);
        EXPECT_EQ(Profile(1)[PF_CHARACTER], c.characterAfter) << "cursor " << c.cursor << " key " << c.key;
        EXPECT_EQ(app->m_Opt[OPT_ARENA_SIZE], c.arenaSizeAfter) << "cursor " << c.cursor << " key " << c.key;
        app->m_AppState = APP_TITLE;
        Step();
    }
}

TEST_F(SetupTest, OtherControlsChangeTheirCharacterWhateverTheCursor) {
    EnterSetup();
    Match(M_SETUP_CURSOR) = 5;
    Pad(1, {PAD_RIGHT});  // joystick 1 has not joined: it may still choose
    Step();
    EXPECT_EQ(Profile(3)[PF_CHARACTER], 4);
    Pad(1, {});
    Step();
    Pad(1, {PAD_LB});
    Step();
    Pad(1, {});
    Step();
    Pad(1, {PAD_RB});
    Step();
    EXPECT_EQ(Profile(3)[PF_CHARACTER], 4);  // button 5 down one, button 6 up one
    EXPECT_EQ(Match(M_SETUP_CURSOR), 5);
}

TEST_F(SetupTest, CursorWrapsThroughNoRow) {
    EnterSetup();
    Tap(KEY_UP);
    EXPECT_EQ(Match(M_SETUP_CURSOR), 10);  // the start row, after "CPU Skill"
    Tap(KEY_DOWN);
    EXPECT_EQ(Match(M_SETUP_CURSOR), 0);
    Tap(KEY_DOWN);
    EXPECT_EQ(Match(M_SETUP_CURSOR), 1);
}

TEST_F(SetupTest, ThemeWrapsFromRandomToClassicOnTheNextTick) {
    EnterSetup();
    Match(M_SETUP_CURSOR) = 7;
    app->m_Opt[OPT_THEME] = THEME_RANDOM;
    host.PressKey(KEY_RIGHT);
    Step();
    EXPECT_EQ(app->m_Opt[OPT_THEME], THEME_RANDOM + 1);  // out of range for this tick only
    Step();
    EXPECT_EQ(app->m_Opt[OPT_THEME], 0);
    host.ReleaseKey(KEY_RIGHT);
    Step();
    Tap(KEY_LEFT);
    Tap(KEY_LEFT);
    EXPECT_EQ(app->m_Opt[OPT_THEME], THEME_RANDOM - 1);  // "Classic", left: "Random", left: "Colourful"
}

TEST_F(SetupTest, AClickOnAValuePicksItAndItsRow) {
    EnterSetup();
    Settle();
    const float y = RowTextY(3);
    Click(640 * 0.2f + 3 * int(640 * 0.12f), y);  // "Epic!"
    EXPECT_EQ(app->m_Opt[OPT_ARENA_SIZE], SIZE_EPIC);
    EXPECT_EQ(Match(M_SETUP_CURSOR), 3);
}

TEST_F(SetupTest, TheCpuSkillRowOffersThreeLevelsAndStartsAtClassic) {
    EnterSetup();
    EXPECT_EQ(app->m_Opt[OPT_CPU_SKILL], SKILL_CLASSIC);
    Match(M_SETUP_CURSOR) = 9;
    Settle();
    const float y = RowTextY(9);
    const float x0 = 640 * 0.2f, step = float(int(640 * 0.12f));
    Click(x0 + 2 * step, y);  // "Expert"
    EXPECT_EQ(app->m_Opt[OPT_CPU_SKILL], SKILL_EXPERT);
    EXPECT_EQ(Match(M_SETUP_CURSOR), 9);
    Tap(KEY_RIGHT);  // past the last value: back to "Classic" on the next tick
    Step();
    EXPECT_EQ(app->m_Opt[OPT_CPU_SKILL], SKILL_CLASSIC);
    Tap(KEY_RIGHT);
    EXPECT_EQ(app->m_Opt[OPT_CPU_SKILL], SKILL_SHARP);
}

TEST_F(SetupTest, FirstClickOnStartSelectsAndTheSecondStarts) {
    EnterSetup();
    Match(M_SETUP_CURSOR) = 9;
    Settle();
    Click(320, RowTextY(10));
    EXPECT_EQ(Match(M_SETUP_CURSOR), 10);
    EXPECT_EQ(app->m_AppState, APP_SETUP);
    Click(320, RowTextY(10));  // the rows have begun to scroll
    EXPECT_EQ(app->m_AppState, APP_INTERLUDE);
    EXPECT_EQ(Profile(CPU_FIRST_SLOT)[PF_ACTIVE], 1);  // the interlude has chosen the CPU players
}

TEST_F(SetupTest, FireOnTheStartRowStartsTheMatch) {
    EnterSetup();
    Tap(KEY_UP);  // to the start row
    Match(M_INTERLUDE_TIMER) = 33;
    host.PressKey(KEY_ENTER);
    Step();
    EXPECT_EQ(app->m_AppState, APP_INTERLUDE);
    EXPECT_EQ(app->m_NewMatch, 1);
    EXPECT_EQ(Match(M_INTERLUDE_TIMER), 0);
    EXPECT_EQ(LastSound(), SFX_CONFIRM);
    host.ReleaseKey(KEY_ENTER);
}

TEST_F(SetupTest, TheLastToLeaveReturnsToTheTitleAndTheKeyDoesNothingThere) {
    EnterSetup();
    host.PressKey(KEY_C);  // button 3: leave (and, on the title, start)
    Step();
    Step();
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    Step(10);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    host.ReleaseKey(KEY_C);
    Step();
    host.PressKey(KEY_C);
    Step();
    EXPECT_EQ(app->m_AppState, APP_ENTER_SETUP);  // once released, the key starts a match again
    host.ReleaseKey(KEY_C);
}

TEST_F(SetupTest, AClickOnAPictureChangesThatCharacter) {
    EnterSetup();
    Pad(3, {PAD_A});
    Step();
    Pad(3, {});
    Step();
    // Two pictures, 256 apart around the middle: the keyboard's at 192, joystick 3's at 448.
    Click(448, 36);
    EXPECT_EQ(Profile(5)[PF_CHARACTER], 6);
    EXPECT_EQ(Profile(1)[PF_CHARACTER], 1);
}

TEST_F(SetupTest, EveryTickReseedsFromTheClock) {
    EnterSetup();
    Step();
    uint32_t seed = uint32_t(bb_app_Millisecs());
    for (int i = 0; i < 11; ++i) seed = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    EXPECT_EQ(bb_random_Seed, seed);
}

}  // namespace

// The keyboard seats: the default sets, assigning keys with swapping, the
// action query for one seat alone (every key of the action table, as ever)
// and for a shared keyboard (each seat its own keys only), and the Controls
// screen driven by keys and the mouse.
#include <set>
#include <vector>

#include "host/keycodes.h"
#include "input/input_api.h"
#include "input/input_device.h"
#include "tests/game/game_fixture.h"

namespace {

// The keyboard's action table with the iCade switch off: every key and the
// action it answers.
struct TableKey {
    int action, key;
};
const TableKey ACTION_TABLE[] = {
    {ACT_UP, KEY_UP},          {ACT_UP, KEY_W},           {ACT_LEFT, KEY_LEFT},      {ACT_LEFT, KEY_A},
    {ACT_RIGHT, KEY_RIGHT},    {ACT_RIGHT, KEY_D},        {ACT_DOWN, KEY_DOWN},      {ACT_DOWN, KEY_S},
    {ACT_BUTTON1, KEY_Z},      {ACT_BUTTON1, KEY_J},      {ACT_BUTTON1, KEY_SPACE},  {ACT_BUTTON1, KEY_ENTER},
    {ACT_BUTTON2, KEY_X},      {ACT_BUTTON2, KEY_K},      {ACT_BUTTON2, KEY_CONTROL}, {ACT_BUTTON3, KEY_C},
    {ACT_BUTTON3, KEY_L},      {ACT_BUTTON3, KEY_SHIFT},  {ACT_BUTTON4, KEY_V},      {ACT_BUTTON4, KEY_I},
    {ACT_BUTTON5, KEY_B},      {ACT_BUTTON5, KEY_U},      {ACT_BUTTON6, KEY_N},      {ACT_BUTTON6, KEY_O},
    {ACT_BACK, KEY_ESCAPE},    {ACT_BACK, KEY_TILDE},     {ACT_BACK, KEY_DELETE},    {ACT_BACK, KEY_BACKSPACE},
};
const int ACTIONS[] = {ACT_UP,      ACT_LEFT,    ACT_RIGHT,   ACT_DOWN,    ACT_BUTTON1, ACT_BUTTON2,
                        ACT_BUTTON3, ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6, ACT_BACK};

bool InTable(int action, int key) {
    for (const TableKey& t : ACTION_TABLE) {
        if (t.action == action && t.key == key) return true;
    }
    return false;
}

// Every keyboard key the game can see.
std::vector<int> KeyboardKeys() {
    std::vector<int> keys;
    for (int k = KEY_BACKSPACE; k < KEY_JOY0; ++k) {
        if (!KeyName(k).empty()) keys.push_back(k);
    }
    return keys;
}

int Key(const int* sets, int seat, int seatAction) { return sets[seat * SEAT_ACTIONS + seatAction]; }

TEST(KeySets, DefaultsAreValidApartAndLeaveTheFirstSeatsTable) {
    int sets[KEY_SET_INTS];
    ResetKeySets(sets);
    EXPECT_TRUE(KeySetsValid(sets));  // no key twice, each fits its action
    for (int a = 0; a < SEAT_ACTIONS; ++a) {
        // The first seat's set is part of the action table: alone it plays as ever.
        EXPECT_TRUE(InTable(SeatActionCode(a), Key(sets, SEAT_FIRST, a))) << a;
        // The other seats' buttons press nothing of the first seat's table.
        for (int seat = SEAT_SECOND; seat < KEY_SEATS; ++seat) {
            if (a < SEAT_BUTTON1 || a == SEAT_BACK) continue;
            for (const TableKey& t : ACTION_TABLE) EXPECT_NE(Key(sets, seat, a), t.key) << seat << " " << a;
        }
    }
    EXPECT_EQ(KeyName(Key(sets, SEAT_SECOND, SEAT_UP)), u"Up");
    EXPECT_EQ(KeyName(Key(sets, SEAT_THIRD, SEAT_UP)), u"Num 8");
}

TEST(KeySets, KeyNames) {
    const struct {
        int key;
        const char16_t* name;
    } cases[] = {{KEY_W, u"W"},          {KEY_0 + 7, u"7"},       {KEY_NUM0 + 5, u"Num 5"}, {KEY_NUMADD, u"Num +"},
                 {KEY_PAGEDOWN, u"Page Down"}, {KEY_F1 + 9, u"F10"}, {KEY_SLASH, u"/"},      {KEY_SPACE, u"Space"},
                 {KEY_LMB, u""},          {KEY_JOY0, u""},         {KEY_BACK, u""}};
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.key), String(c.name)) << c.key;
}

// Assigning one key to one entry of the default sets: the result for the
// entry and for the entry that held the key before (a swap), or a refusal
// that changes nothing.
TEST(KeySets, AssigningSwapsOrRefuses) {
    const struct {
        int seat, action, key;
        bool ok;
        int otherSeat, otherAction, otherKey;  // the entry that took the old key (seat -1: none)
    } cases[] = {
        {SEAT_FIRST, SEAT_UP, 'Q', true, -1, 0, 0},
        {SEAT_FIRST, SEAT_UP, KEY_UP, true, SEAT_SECOND, SEAT_UP, KEY_W},
        {SEAT_THIRD, SEAT_BUTTON1, KEY_SPACE, true, SEAT_FIRST, SEAT_BUTTON1, KEY_NUM0},
        {SEAT_SECOND, SEAT_BACK, KEY_NUMMULTIPLY, true, SEAT_THIRD, SEAT_BACK, KEY_DELETE},
        {SEAT_THIRD, SEAT_BACK, KEY_ESCAPE, false, -1, 0, 0},       // Escape cancels the wait
        {SEAT_FIRST, SEAT_UP, KEY_F1 + 3, false, -1, 0, 0},         // F4 quits
        {SEAT_FIRST, SEAT_UP, KEY_F1 + 4, true, -1, 0, 0},          // F5 means nothing
        {SEAT_SECOND, SEAT_LEFT, KEY_BACKSPACE, false, -1, 0, 0},   // back for every control
        {SEAT_SECOND, SEAT_BACK, KEY_BACKSPACE, true, -1, 0, 0},
        {SEAT_FIRST, SEAT_BUTTON2, KEY_DELETE, false, -1, 0, 0},
        {SEAT_FIRST, SEAT_BACK, KEY_NUMMULTIPLY, true, SEAT_THIRD, SEAT_BACK, KEY_ESCAPE},
        {SEAT_FIRST, SEAT_BACK, KEY_W, false, -1, 0, 0},  // "up" cannot take Escape in exchange
        {SEAT_FIRST, SEAT_UP, KEY_LMB, false, -1, 0, 0},
    };
    for (const auto& c : cases) {
        int sets[KEY_SET_INTS], before[KEY_SET_INTS];
        ResetKeySets(sets);
        ResetKeySets(before);
        EXPECT_EQ(AssignKey(sets, c.seat, c.action, c.key), c.ok) << c.seat << " " << c.action << " " << c.key;
        for (int i = 0; i < KEY_SET_INTS; ++i) {
            int expected = before[i];
            if (c.ok && i == c.seat * SEAT_ACTIONS + c.action) expected = c.key;
            if (c.ok && c.otherSeat >= 0 && i == c.otherSeat * SEAT_ACTIONS + c.otherAction) expected = c.otherKey;
            EXPECT_EQ(sets[i], expected) << "entry " << i << " after giving " << c.key;
        }
        EXPECT_TRUE(KeySetsValid(sets));
    }
}

TEST(KeySets, CheckValueSeesAChangedAndAnExchangedKey) {
    int sets[KEY_SET_INTS];
    ResetKeySets(sets);
    const int check = KeySetsCheck(sets);
    std::swap(sets[0], sets[KEY_SET_INTS - 1]);
    EXPECT_NE(KeySetsCheck(sets), check);
    ResetKeySets(sets);
    sets[5] += 1;
    EXPECT_NE(KeySetsCheck(sets), check);
}

class SeatsTest : public GameTest {
protected:
    SeatsTest() { Start(); }

    // A round under way with the given added seats joined through their keys.
    void SeatsJoined(std::vector<int> seats) {
        app->m_AppState = APP_ROUND;
        for (int seat : seats) {
            int* p = app->p_Profile(SEAT_SLOTS[seat]);
            p[PF_ACTIVE] = 1;
            p[PF_KEY_SEAT] = 1;
        }
    }
    int Held(int action, int control) { return app->p_PlayKey(action, PLAY_WITH_STICK, control); }
    // Lets go of a key as an update's end would: a key pressed and released
    // before any update saw it otherwise stays held for the next one.
    void Lift(int key) {
        host.ReleaseKey(key);
        bb_input_device->p_EndUpdate();
    }
};

// With no other seat in play, the first seat answers to exactly the keys of
// the action table, on the title and during a match alike.
TEST_F(SeatsTest, OneSeatAloneAnswersEveryKeyOfTheActionTable) {
    for (int state : {int(APP_TITLE), int(APP_ROUND)}) {
        app->m_AppState = state;
        for (int key : KeyboardKeys()) {
            host.PressKey(key);
            for (int action : ACTIONS) {
                EXPECT_EQ(Held(action, CONTROL_KEYBOARD), InTable(action, key) ? 1 : 0)
                    << "state " << state << " key " << key << " action " << action;
            }
            Lift(key);
        }
    }
}

// A record 6 that takes part without having joined by its keys (as the
// match tests and the simulator set it up) leaves the first seat alone.
TEST_F(SeatsTest, ARecordWithoutItsSeatSharesNothing) {
    app->m_AppState = APP_ROUND;
    app->p_Profile(SEAT_SLOT_FIRST)[PF_ACTIVE] = 1;
    host.PressKey(KEY_UP);
    EXPECT_EQ(Held(ACT_UP, CONTROL_KEYBOARD), 1);
    EXPECT_FALSE(app->p_SeatsShared());
}

// Three seats in play: every key of every set answers its own seat's action
// and nobody else's (Escape is back for every seat; the back keys of the
// action table stay back for the joysticks).
TEST_F(SeatsTest, SharedKeyboardEachKeyMovesOnlyItsSeat) {
    SeatsJoined({SEAT_SECOND, SEAT_THIRD});
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        for (int a = 0; a < SEAT_ACTIONS; ++a) {
            const int key = Key(app->m_KeySets, seat, a);
            host.PressKey(key);
            for (int other = 0; other < KEY_SEATS; ++other) {
                for (int b = 0; b < SEAT_ACTIONS; ++b) {
                    const bool escapeBack = key == KEY_ESCAPE && b == SEAT_BACK;
                    const int expected = (other == seat && b == a) || escapeBack ? 1 : 0;
                    EXPECT_EQ(Held(SeatActionCode(b), SEAT_CONTROLS[other]), expected)
                        << "key " << key << " seat " << other << " action " << b;
                }
            }
            if (a != SEAT_BACK) {
                for (int joy = CONTROL_JOY_FIRST; joy <= CONTROL_JOY_LAST; ++joy)
                    EXPECT_EQ(Held(SeatActionCode(a), joy), 0) << key;
            }
            Lift(key);
        }
    }
}

// Keys of the table outside the first seat's set do nothing once the
// keyboard is shared; the menus hear the added seats through the query of
// all controls.
TEST_F(SeatsTest, SharedKeyboardTakesTheTableFromTheFirstSeat) {
    SeatsJoined({SEAT_SECOND});
    for (int key : {int(KEY_ENTER), int(KEY_J), int(KEY_CONTROL), int(KEY_UP)}) {
        host.PressKey(key);
        for (int action : {int(ACT_BUTTON1), int(ACT_BUTTON2), int(ACT_UP)}) EXPECT_EQ(Held(action, CONTROL_KEYBOARD), 0);
        Lift(key);
    }
    host.PressKey(KEY_END);  // the second seat's button 1
    EXPECT_EQ(app->p_PlayKeyAll(ACT_BUTTON1, PLAY_WITH_STICK), 1);
    Lift(KEY_END);
    host.PressKey(KEY_NUM0);  // the third seat has not joined
    EXPECT_EQ(app->p_PlayKeyAll(ACT_BUTTON1, PLAY_WITH_STICK), 0);
    Lift(KEY_NUM0);
}

// A key the first seat's own set gives to another action no longer answers
// the action the table gives it; a new key of the set answers at once.
TEST_F(SeatsTest, ChangedFirstSetWinsOverTheTable) {
    app->m_AppState = APP_TITLE;
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_FIRST, SEAT_BUTTON1, KEY_UP));  // Space goes to seat 2's up
    host.PressKey(KEY_UP);
    EXPECT_EQ(Held(ACT_BUTTON1, CONTROL_KEYBOARD), 1);
    EXPECT_EQ(Held(ACT_UP, CONTROL_KEYBOARD), 0);
    Lift(KEY_UP);
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_FIRST, SEAT_BUTTON4, 'Q'));
    host.PressKey('Q');
    EXPECT_EQ(Held(ACT_BUTTON4, CONTROL_KEYBOARD), 1);
    Lift('Q');
}

TEST_F(SeatsTest, ICadeTakesTheLettersOfEverySeat) {
    SeatsJoined({SEAT_SECOND});
    ASSERT_TRUE(AssignKey(app->m_KeySets, SEAT_SECOND, SEAT_UP, 'Q'));
    bb_Fuzebrix_iCadeControls = 1;
    host.PressKey('Q');
    host.PressKey(KEY_W);
    EXPECT_EQ(Held(ACT_UP, CONTROL_SEAT2), 0);
    EXPECT_EQ(Held(ACT_UP, CONTROL_KEYBOARD), 0);
    host.PressKey(KEY_DOWN);
    EXPECT_EQ(Held(ACT_DOWN, CONTROL_SEAT2), 1);
    bb_Fuzebrix_iCadeControls = 0;
    EXPECT_EQ(app->p_ICadeLetters(), u"A C D E F G H I J K L M N O P Q R T U V W X Y Z");
}

// The Controls screen, reached as a player does: the gear on the title,
// then the "Controls" row of the options box.
class ControlsTest : public GameTest {
protected:
    ControlsTest() {
        Start();
        FinishLoading();
        Step();
        Tap(KEY_RIGHT);  // the options gear
        Step(30);
        Tap(KEY_ENTER);
        Step(30);
        for (int i = 0; i < 4; ++i) Tap(KEY_DOWN);
        Tap(KEY_ENTER);  // "Controls"
    }
    int Entry(int seat, int action) const { return app->m_KeySets[seat * SEAT_ACTIONS + action]; }
    std::string State() { return ReadFile(dir + "/.grelmstate"); }
};

TEST_F(ControlsTest, AssignSwapCancelAndDefaults) {
    ASSERT_EQ(app->m_ControlsOpen, 1);
    EXPECT_EQ(app->m_CtrlRow, SEAT_UP);
    Tap(KEY_ENTER);  // wait for a key for the first seat's up
    EXPECT_EQ(app->m_CtrlWaiting, 1);
    Tap('Q');
    EXPECT_EQ(app->m_CtrlWaiting, 0);
    EXPECT_EQ(Entry(SEAT_FIRST, SEAT_UP), 'Q');

    Tap(KEY_DOWN);   // "Down"
    Tap(KEY_RIGHT);  // the second seat
    Tap(KEY_SPACE);
    Tap(KEY_UP);     // the second seat's up: the two swap places
    EXPECT_EQ(Entry(SEAT_SECOND, SEAT_DOWN), KEY_UP);
    EXPECT_EQ(Entry(SEAT_SECOND, SEAT_UP), KEY_DOWN);
    EXPECT_EQ(app->m_CtrlRow, SEAT_DOWN);  // the assigned key did not move the cursor

    Tap(KEY_ENTER);
    Tap(KEY_ESCAPE);  // cancels the wait only
    EXPECT_EQ(app->m_CtrlWaiting, 0);
    EXPECT_EQ(app->m_ControlsOpen, 1);
    EXPECT_EQ(Entry(SEAT_SECOND, SEAT_DOWN), KEY_UP);

    Tap(KEY_ENTER);
    Tap(KEY_F2);  // refused: F2 switches the HUD everywhere
    EXPECT_EQ(app->m_CtrlWaiting, 1);
    Tap(KEY_ESCAPE);

    for (int i = 0; i < SEAT_ACTIONS; ++i) Tap(KEY_DOWN);
    EXPECT_EQ(app->m_CtrlRow, SEAT_ACTIONS);  // "Defaults"
    Tap(KEY_ENTER);
    int defaults[KEY_SET_INTS];
    ResetKeySets(defaults);
    for (int i = 0; i < KEY_SET_INTS; ++i) EXPECT_EQ(app->m_KeySets[i], defaults[i]) << i;
}

TEST_F(ControlsTest, LeavingSavesAndReturnsToTheOptions) {
    Tap(KEY_ENTER);
    Tap(KEY_NUM0 + 1);
    EXPECT_EQ(State(), "");
    Tap(KEY_ESCAPE);
    EXPECT_EQ(app->m_ControlsOpen, 0);
    EXPECT_EQ(app->m_OptionsOpen, 1);
    EXPECT_NE(State().find("|" + std::to_string(KEY_NUM0 + 1) + "|"), std::string::npos) << State();
}

TEST_F(ControlsTest, ClickOnAnEntryWaitsForItsKey) {
    // The third seat's "Button 1" entry: third column, fifth row.
    const float x = app->p_ControlsColumnX(SEAT_THIRD);
    Click(x, 124 + 22 * SEAT_BUTTON1);
    EXPECT_EQ(app->m_CtrlWaiting, 1);
    EXPECT_EQ(app->m_CtrlSeat, SEAT_THIRD);
    EXPECT_EQ(app->m_CtrlRow, SEAT_BUTTON1);
    Tap(KEY_NUMDIVIDE);
    EXPECT_EQ(Entry(SEAT_THIRD, SEAT_BUTTON1), KEY_NUMDIVIDE);
}

// The title's score lists (the Top list's title and scores in their
// orange) show beside the options box but not through the Controls screen,
// whose table reaches under them.
TEST_F(ControlsTest, TheScoreListsStepAsideForTheTable) {
    auto listGlyphs = [&] {
        Step();
        int n = 0;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            n += r[DR_KIND] == IMG_FONT && r[DR_RED] == 255 && r[DR_GREEN] == 200 && r[DR_BLUE] == 100;
        }
        return n;
    };
    ASSERT_EQ(app->m_ControlsOpen, 1);
    EXPECT_EQ(listGlyphs(), 0);
    Tap(KEY_ESCAPE);
    ASSERT_EQ(app->m_ControlsOpen, 0);
    EXPECT_GT(listGlyphs(), 0);
}

}  // namespace

// Window-system keys, characters, mouse buttons and joysticks delivered by
// the headless platform's event poll and mapped into the input device.
#include "tests/input/input_fixture.h"

namespace {

// Several window-system keys may share one code: both quote characters give KEY_QUOTES, and left
// and right Shift both give KEY_SHIFT. Letters are known by their capitals only, so 'a' gives 0,
// the answer for a key without a code.
TEST(TransKey, TranslationTable) {
    struct Case {
        int glfw, key;
    } cases[] = {
        {GLFW2_KEY_SPACE, KEY_SPACE}, {'"', KEY_QUOTES},   {'\'', KEY_QUOTES},   {',', KEY_COMMA},
        {'-', KEY_MINUS},             {'.', KEY_PERIOD},   {'/', KEY_SLASH},     {';', KEY_SEMICOLON},
        {'=', KEY_EQUALS},            {'[', KEY_OPENBRACKET}, {'\\', KEY_BACKSLASH}, {']', KEY_CLOSEBRACKET},
        {'`', KEY_TILDE},             {'~', KEY_TILDE},    {'0', KEY_0},         {'9', KEY_9},
        {'A', KEY_A},                 {'Z', KEY_Z},        {GLFW2_KEY_ESC, KEY_ESCAPE},
        {GLFW2_KEY_F1, KEY_F1},       {GLFW2_KEY_F12, KEY_F12}, {GLFW2_KEY_UP, KEY_UP},
        {GLFW2_KEY_DOWN, KEY_DOWN},   {GLFW2_KEY_LEFT, KEY_LEFT}, {GLFW2_KEY_RIGHT, KEY_RIGHT},
        {GLFW2_KEY_LSHIFT, KEY_SHIFT}, {GLFW2_KEY_RSHIFT, KEY_SHIFT}, {GLFW2_KEY_LCTRL, KEY_CONTROL},
        {GLFW2_KEY_RCTRL, KEY_CONTROL}, {GLFW2_KEY_TAB, KEY_TAB}, {GLFW2_KEY_ENTER, KEY_ENTER},
        {GLFW2_KEY_BACKSPACE, KEY_BACKSPACE}, {GLFW2_KEY_INSERT, KEY_INSERT}, {GLFW2_KEY_DEL, KEY_DELETE},
        {GLFW2_KEY_PAGEUP, KEY_PAGEUP}, {GLFW2_KEY_PAGEDOWN, KEY_PAGEDOWN}, {GLFW2_KEY_HOME, KEY_HOME},
        {GLFW2_KEY_END, KEY_END},     {GLFW2_KEY_KP_0, KEY_NUM0}, {GLFW2_KEY_KP_9, KEY_NUM0 + 9},
        {GLFW2_KEY_KP_DIVIDE, KEY_NUMDIVIDE}, {GLFW2_KEY_KP_MULTIPLY, KEY_NUMMULTIPLY},
        {GLFW2_KEY_KP_SUBTRACT, KEY_NUMSUBTRACT}, {GLFW2_KEY_KP_ADD, KEY_NUMADD},
        {GLFW2_KEY_KP_DECIMAL, KEY_NUMDECIMAL},
        // No system key.
        {GLFW2_KEY_F13, 0}, {GLFW2_KEY_F25, 0}, {GLFW2_KEY_LALT, 0}, {GLFW2_KEY_RALT, 0},
        {GLFW2_KEY_KP_EQUAL, 0}, {GLFW2_KEY_KP_ENTER, 0}, {GLFW2_KEY_CAPS_LOCK, 0}, {GLFW2_KEY_MENU, 0},
        {'a', 0}, {'!', 0}, {31, 0}, {GLFW2_KEY_UNKNOWN, 0}, {100000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bbTransKey(c.glfw), c.key) << c.glfw;
}

// Editing keys give control codes, such as 13 for Enter. Navigation keys give values above 0xFFFF,
// so they cannot be confused with a typed 16-bit character. Zero means that the key itself types
// nothing.
TEST(KeyToChar, EditingAndNavigationKeysTypeCharacters) {
    struct Case {
        int key, chr;
    } cases[] = {
        {KEY_BACKSPACE, 8}, {KEY_TAB, 9},  {KEY_ENTER, 13}, {KEY_ESCAPE, 27}, {KEY_DELETE, 127},
        {KEY_PAGEUP, 0x10021}, {KEY_HOME, 0x10024}, {KEY_LEFT, 0x10025}, {KEY_DOWN, 0x10028},
        {KEY_INSERT, 0x1002D}, {KEY_SPACE, 0}, {KEY_A, 0}, {KEY_F1, 0}, {KEY_SHIFT, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(bbKeyToChar(c.key), c.chr) << c.key;
}

class MappingTest : public InputTest {
protected:
    // This only queues the event; the device sees nothing until Poll delivers it.
    void Key(int glfwKey, int action) { host.platform.QueueKey(glfwKey, action); }
    // A press and release delivered in one poll.
    void Tap(int glfwKey) {
        Key(glfwKey, GLFW2_PRESS);
        Key(glfwKey, GLFW2_RELEASE);
        Poll();
    }
};

TEST_F(MappingTest, KeysWithoutASystemCodeProduceNothing) {
    for (int k : {GLFW2_KEY_LALT, GLFW2_KEY_RALT, GLFW2_KEY_F13, GLFW2_KEY_CAPS_LOCK, GLFW2_KEY_KP_ENTER}) {
        Key(k, GLFW2_PRESS);
        Poll();
        // The put counters are checked directly, because a stray entry under an unexpected code
        // would not show up in a query for one key.
        EXPECT_EQ(device().m_KeyHitPut, 0) << k;
        EXPECT_EQ(device().m_CharPut, 0) << k;
        Key(k, GLFW2_RELEASE);
        Poll();
    }
    // Sweeping the codes finds a key left down under a wrong code.
    for (int code = 1; code < KEY_CODES; ++code) EXPECT_FALSE(bb_input_KeyDown(code)) << code;
}

TEST_F(MappingTest, BothShiftKeysAreOneKey) {
    Key(GLFW2_KEY_LSHIFT, GLFW2_PRESS);
    Key(GLFW2_KEY_RSHIFT, GLFW2_PRESS);
    Poll();
    EXPECT_TRUE(bb_input_KeyDown(KEY_SHIFT));
    // The second Shift finds the shared code already down, so it adds no hit.
    EXPECT_EQ(bb_input_KeyHit(KEY_SHIFT), 1);
    // The shared code has one down state and no count of the physical keys behind it, so the first
    // release clears it.
    Key(GLFW2_KEY_RSHIFT, GLFW2_RELEASE);  // the left one is still held
    Poll();
    EXPECT_FALSE(bb_input_KeyDown(KEY_SHIFT));
}

TEST_F(MappingTest, HeldBackspaceGivesOneKeyDownAndACharacterPerRepeat) {
    const int repeats = 5;
    for (int i = 0; i < repeats; ++i) Key(GLFW2_KEY_BACKSPACE, GLFW2_PRESS);
    Poll();
    EXPECT_EQ(bb_input_KeyHit(KEY_BACKSPACE), 1);
    // Each of the five press events types a character although only the first is a hit. The
    // expected vector is five copies of 8, Backspace's key code and character alike.
    EXPECT_EQ(TakeChars(), std::vector<int>(repeats, KEY_BACKSPACE));
}

// A window change (full screen and back) while a key is held: the new window
// reports the key's auto-repeat as presses of a key it never saw go down.
class HeldOverTest : public MappingTest {
protected:
    static constexpr double REPEAT_PERIOD = 0.04;

    void ChangeWindow() { host.SetGlfwWindow(1280, 1024, 8, 8, 8, 0, 0, 0, true); }
    // The update has to run before the window changes: it uses up the hit of the original press,
    // so a hit counted later must come from an event after the change.
    void HoldAndChangeWindow(int glfwKey) {
        Key(glfwKey, GLFW2_PRESS);
        Poll();
        host.Tick();  // the update that acts on the press
        ChangeWindow();
    }
    // The window system's auto-repeat for `seconds`, polled as the loop does.
    void Repeat(int glfwKey, double seconds) {
        // The clock moves first, then the repeat is delivered, and only then are lapsed keys
        // looked for, so each repeat arrives in time to keep its key down. Half a second makes 13
        // steps, with t from 0 to 0.48.
        for (double t = 0; t < seconds; t += REPEAT_PERIOD) {
            host.platform.Advance(REPEAT_PERIOD);
            Key(glfwKey, GLFW2_PRESS);
            Poll();
            host.ReleaseLapsedKeys();
        }
    }
    // No events are delivered here, so a key that goes up was let go by the lapse check.
    void Wait(double seconds) {
        host.platform.Advance(seconds);
        host.ReleaseLapsedKeys();
    }
    // This runs a whole update, after which the hits are cleared; a second call counts only newer
    // presses.
    int Hits(int key) {
        return DuringUpdate([key] { return bb_input_KeyHit(key); });
    }
};

TEST_F(HeldOverTest, ItsRepeatsGiveNoNewHitAndItsReleaseLetsItGo) {
    HoldAndChangeWindow(GLFW2_KEY_F11);
    EXPECT_TRUE(bb_input_KeyDown(KEY_F11));
    // Three times the first wait passes, so the key stays down only because its repeats keep
    // renewing it.
    Repeat(GLFW2_KEY_F11, 3 * BBGlfwGame::HELD_OVER_FIRST_WAIT);
    EXPECT_EQ(Hits(KEY_F11), 0);
    EXPECT_TRUE(bb_input_KeyDown(KEY_F11));
    Key(GLFW2_KEY_F11, GLFW2_RELEASE);
    Poll();
    EXPECT_FALSE(bb_input_KeyDown(KEY_F11));
    // The release ended the held-over state, so this press counts as a hit again, unlike the
    // repeats above.
    Key(GLFW2_KEY_F11, GLFW2_PRESS);  // a new press
    Poll();
    EXPECT_EQ(Hits(KEY_F11), 1);
}

TEST_F(HeldOverTest, AKeyWhoseReleaseWasLostIsLetGoAfterAWhile) {
    HoldAndChangeWindow(GLFW2_KEY_LEFT);
    // The two waits bracket the limit: at 0.9 of it the key is still down, at 1.1 it has been let
    // go.
    Wait(BBGlfwGame::HELD_OVER_FIRST_WAIT * 0.9);
    EXPECT_TRUE(bb_input_KeyDown(KEY_LEFT));  // its repeats may still come
    Wait(BBGlfwGame::HELD_OVER_FIRST_WAIT * 0.2);
    EXPECT_FALSE(bb_input_KeyDown(KEY_LEFT));
    Key(GLFW2_KEY_LEFT, GLFW2_PRESS);
    Poll();
    EXPECT_EQ(Hits(KEY_LEFT), 1);
}

TEST_F(HeldOverTest, OnceItsRepeatsStopItIsLetGo) {
    HoldAndChangeWindow(GLFW2_KEY_F11);
    Repeat(GLFW2_KEY_F11, 0.5);
    // Once repeats have been seen, the repeat wait applies, counted from the last one. Repeat
    // returns without moving the clock after its final press, so 0.9 and 1.1 of the limit are
    // measured from there.
    Wait(BBGlfwGame::HELD_OVER_REPEAT_WAIT * 0.9);
    EXPECT_TRUE(bb_input_KeyDown(KEY_F11));
    Wait(BBGlfwGame::HELD_OVER_REPEAT_WAIT * 0.2);
    EXPECT_FALSE(bb_input_KeyDown(KEY_F11));
}

TEST_F(HeldOverTest, AKeyNotHeldIsNotKeptDown) {
    Key(GLFW2_KEY_F11, GLFW2_PRESS);
    Key(GLFW2_KEY_F11, GLFW2_RELEASE);
    Poll();
    host.Tick();
    // The key is already up when the window changes, so it is not treated as held over and its
    // next press is a real hit.
    ChangeWindow();
    Key(GLFW2_KEY_F11, GLFW2_PRESS);
    Poll();
    EXPECT_EQ(Hits(KEY_F11), 1);
}

TEST_F(MappingTest, EditingKeysTypeTheirCharacters) {
    for (int k : {GLFW2_KEY_DEL, GLFW2_KEY_LEFT, GLFW2_KEY_ENTER, GLFW2_KEY_ESC}) Tap(k);
    // The characters come out in key order. Left is its key code combined with the navigation
    // offset, while Enter and Escape type their own key codes.
    EXPECT_EQ(TakeChars(), (std::vector<int>{CHAR_DELETE, KEY_LEFT | CHAR_NAV_OFFSET, KEY_ENTER, KEY_ESCAPE}));
}

TEST_F(MappingTest, TypingALetterGivesTheKeyAndOneCharacter) {
    Key('A', GLFW2_PRESS);
    // The key event carries the capital and the character event the letter as typed. A single
    // character in the queue shows that the key event added none.
    host.platform.QueueChar('a');
    Key('A', GLFW2_RELEASE);
    Poll();
    EXPECT_EQ(bb_input_KeyHit(KEY_A), 1);
    // This is asked outside an update, where the release already shows; a tap is held over only
    // for the update that follows.
    EXPECT_FALSE(bb_input_KeyDown(KEY_A));
    EXPECT_EQ(TakeChars(), std::vector<int>{'a'});
}

TEST_F(MappingTest, SpaceTypesOnlyThroughTheCharacterCallback) {
    Tap(GLFW2_KEY_SPACE);
    EXPECT_EQ(bb_input_KeyHit(KEY_SPACE), 1);
    // The key event must type nothing here, or a space would arrive twice once the character event
    // follows.
    EXPECT_EQ(bb_input_GetChar(), 0);
    host.platform.QueueChar(' ');
    Poll();
    EXPECT_EQ(TakeChars(), std::vector<int>{' '});
}

TEST_F(MappingTest, MouseButtonsTakeThePointerPositionAndOnlyThreeCount) {
    host.platform.SetMousePos(12, 34);
    // Button events carry no position, so the one set above is used. Buttons 3 and 7 have no key
    // and are dropped.
    for (int b : {0, 1, 2, 3, 7}) host.platform.QueueMouseButton(b, GLFW2_PRESS);
    Poll();
    EXPECT_TRUE(bb_input_KeyDown(KEY_LMB));
    EXPECT_TRUE(bb_input_KeyDown(KEY_RMB));
    EXPECT_TRUE(bb_input_KeyDown(KEY_MMB));
    EXPECT_FALSE(bb_input_KeyDown(KEY_MMB + 1));
    EXPECT_EQ(device().m_KeyHitPut, 4);  // three buttons and finger 0
    EXPECT_EQ(bb_input_MouseX(), 12.f);
    EXPECT_EQ(bb_input_MouseY(), 34.f);
    host.platform.QueueMouseButton(1, GLFW2_RELEASE);
    // A pointer move is written to finger 0 as well, which is why the touch position is read back
    // below.
    host.platform.QueueMousePos(40, 50);
    Poll();
    EXPECT_FALSE(bb_input_MouseDown(1));
    EXPECT_EQ(bb_input_TouchX(0), 40.f);
    EXPECT_EQ(bb_input_TouchY(0), 50.f);
}

// --- joystick axes and buttons ---

struct AxisCase {
    // The number of axes the joystick reports; the other fields are the values expected on sticks
    // 0 and 1.
    int axes;
    float x0, x1, y0, y1, z0, z1;
};

// The layout changes with the count. With five axes, stick 1 takes X from axis 4 and Y from axis
// 3, and axis 2 is the first Z. With six, X is axis 3 and Y is axis 4, and axes 2 and 5 are the
// two Z values. Eight axes read like six.
TEST_F(MappingTest, AxesAreLaidOutByTheirCount) {
    // Raw axis i reads (i + 1) / 10, so each expectation names its source.
    const AxisCase cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {2, .1f, 0, .2f, 0, 0, 0},
        {4, .1f, .4f, .2f, .3f, 0, 0},
        {5, .1f, .5f, .2f, .4f, .3f, 0},
        {6, .1f, .4f, .2f, .5f, .3f, .6f},
        {8, .1f, .4f, .2f, .5f, .3f, .6f},
    };
    HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
    joy.present = true;
    for (const AxisCase& c : cases) {
        joy.axes.clear();
        for (int i = 0; i < c.axes; ++i) joy.axes.push_back(float(i + 1) / 10);
        c_JoyState& s = device().m_JoyStates[0];
        // No axis ever reads 9, so an expected 0 proves that the poll wrote it and did not just
        // leave an old value in place.
        for (int i = 0; i < JOY_STICKS; ++i) s.m_JoyX[i] = s.m_JoyY[i] = s.m_JoyZ[i] = 9;
        host.Tick();
        EXPECT_EQ(bb_input_JoyX(0, 0), c.x0) << c.axes;
        EXPECT_EQ(bb_input_JoyX(1, 0), c.x1) << c.axes;
        EXPECT_EQ(bb_input_JoyY(0, 0), c.y0) << c.axes;
        EXPECT_EQ(bb_input_JoyY(1, 0), c.y1) << c.axes;
        EXPECT_EQ(s.m_JoyZ[0], c.z0) << c.axes;
        EXPECT_EQ(s.m_JoyZ[1], c.z1) << c.axes;
    }
}

TEST_F(MappingTest, OnlyTheFirstThirtyTwoButtonsAreRead) {
    std::vector<unsigned char> buttons(40, 0);
    buttons[31] = 1;
    // Joysticks' key codes lie 32 apart, so button 32 of joystick 0, if it were read, would land
    // on button 0 of joystick 1.
    for (int b = JOY_BUTTONS; b < 40; ++b) buttons[b] = 1;
    Plug(0, buttons);
    host.Tick();
    EXPECT_TRUE(bb_input_JoyDown(31, 0));
    EXPECT_FALSE(bb_input_JoyDown(0, 1));  // the next joystick's first key
    // The loop stops before button 31, the one that is really down.
    for (int b = 0; b < JOY_BUTTONS - 1; ++b) EXPECT_FALSE(bb_input_JoyDown(b, 0)) << b;
}

TEST_F(MappingTest, ButtonsBeyondTheDevicesCountKeepTheirValue) {
    c_JoyState& s = device().m_JoyStates[0];
    // Both states are set by hand before the poll. The device reports three buttons, so button 1
    // is overwritten with 0 while button 5 is beyond its count and stays.
    s.m_Buttons[1] = true;
    s.m_Buttons[5] = true;
    Plug(0, {1, 0, 0});
    host.Tick();
    EXPECT_TRUE(s.m_Buttons[0]);
    EXPECT_FALSE(s.m_Buttons[1]);
    EXPECT_TRUE(s.m_Buttons[5]);
    // The kept state is also turned into a key by the update, just like one that was read.
    EXPECT_TRUE(bb_input_JoyDown(5, 0));
}

}  // namespace

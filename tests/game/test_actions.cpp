// The game's action query over the keyboard, the joysticks and the pad.
#include <vector>

#include "host/gamepad_layout.h"
#include "host/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

// Each test sets up input through the host, then asks p_PlayKey or p_PlayKeyAll for an action. The
// result is a number, 1 or 0 for one control and a count over the controls, so the checks compare
// exact values.
class ActionsTest : public GameTest {
protected:
    ActionsTest() { Start(); }

    // Sets joystick `j` to these pressed buttons and left-stick position and
    // lets the input device poll it.
    void SetJoystick(int j, std::vector<int> buttons, float x = 0, float y = 0) {
        // This is a reference into the platform's own state. Writing to it changes nothing the
        // game can see until the Tick below makes the input device poll.
        auto& joy = host.platform.JoystickState(j);
        joy.present = true;
        // Only the first two axes are ever moved. Positive x is right and positive y is up, as the
        // stick checks further down rely on.
        joy.axes = {x, y, 0, 0, 0, 0};
        // Clearing all 16 buttons first makes each call replace the whole state, so a button from
        // an earlier call is never left held. Button numbers must therefore stay below 16.
        joy.buttons.assign(16, 0);
        for (int b : buttons) joy.buttons[size_t(b)] = 1;
        host.Tick();
    }
};

// One row of the keyboard table: with the iCade switch at `icade` and `key` held, asking for
// `action` in `mode` on `control` must give `expected`.
struct KeyCase {
    int icade, action, mode, control;
    int key;  // held keyboard key, 0 for none
    int expected;
};

TEST_F(ActionsTest, KeyboardTable) {
    const KeyCase cases[] = {
        {0, ACT_UP, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_W, 1},
        {0, ACT_UP, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_UP, 1},
        {0, ACT_UP, PLAY_WITH_STICK, 0, KEY_W, 0},  // W moves only the keyboard control
        {0, ACT_LEFT, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_A, 1},
        {0, ACT_RIGHT, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_D, 1},
        {0, ACT_DOWN, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_S, 1},
        {0, ACT_BUTTON1, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_SPACE, 1},
        {0, ACT_BUTTON1, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_ENTER, 1},
        {0, ACT_BUTTON1, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_J, 1},
        {0, ACT_BUTTON2, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_CONTROL, 1},
        {0, ACT_BUTTON3, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_SHIFT, 1},
        {0, ACT_BUTTON4, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_V, 1},
        {0, ACT_BUTTON5, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_U, 1},
        {0, ACT_BUTTON6, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_O, 1},
        {0, ACT_BUTTON6, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_SPACE, 0},
        {0, ACT_BACK, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_TILDE, 1},
        {0, ACT_BACK, PLAY_WITH_STICK, 2, KEY_ESCAPE, 1},  // back keys answer for every joystick
        {0, ACT_BACK, PLAY_WITH_STICK, 3, KEY_BACKSPACE, 1},
        {1, ACT_UP, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_W, 0},  // iCade owns the letters
        {1, ACT_UP, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_UP, 1},
        {1, ACT_UP, PLAY_WITH_STICK, 1, KEY_UP, 1},                // arrows answer for every human control
        {1, ACT_BUTTON1, PLAY_WITH_STICK, 3, KEY_SPACE, 1},
        {1, ACT_BUTTON4, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_V, 0},
        {1, ACT_BACK, PLAY_WITH_STICK, CONTROL_KEYBOARD, KEY_TILDE, 0},
        {1, ACT_BACK, PLAY_WITH_STICK, 0, KEY_TILDE, 0},
        {1, ACT_BACK, PLAY_WITH_STICK, 0, KEY_DELETE, 1},
        {0, ACT_UP, PLAY_WITH_STICK, CONTROL_CPU, KEY_UP, 0},
        {0, ACT_UP, PLAY_WITH_STICK, -5, KEY_UP, 0},
    };
    for (const KeyCase& c : cases) {
        // The switch is written directly instead of through p_iCade, so a row changes only the key
        // mapping and not the character queue, the pad entries or the keyboard state.
        bb_Fuzebrix_iCadeControls = c.icade;
        host.PressKey(c.key);
        EXPECT_EQ(app->p_PlayKey(c.action, c.mode, c.control), c.expected)
            << "icade " << c.icade << " action " << c.action << " control " << c.control << " key " << c.key;
        // Only one key may be down per row. If KEY_O stayed held after its own row, the next one,
        // which expects 0 for ACT_BUTTON6 with KEY_SPACE, would get 1.
        host.ReleaseKey(c.key);
    }
    // The switch is a global and not a member of app, so it is put back by hand.
    bb_Fuzebrix_iCadeControls = 0;
}

TEST_F(ActionsTest, JoystickButtonsAndStick) {
    // The joystick number is also its control number: joystick 1 answers for control 1, and
    // neither for control 0 nor for the keyboard.
    SetJoystick(1, {JOY_UP});
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, 1), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, 0), 0);
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, CONTROL_KEYBOARD), 0);
    SetJoystick(1, {JOY_A, JOY_RIGHT_SHOULDER});
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON1, PLAY_WITH_STICK, 1), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON6, PLAY_WITH_STICK, 1), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, 1), 0);
    // Each of the three buttons is tried alone, because SetJoystick drops the one before, so each
    // must mean back by itself.
    for (int b : {JOY_BACK, JOY_START, JOY_GUIDE}) {
        SetJoystick(1, {b});
        EXPECT_EQ(app->p_PlayKey(ACT_BACK, PLAY_WITH_STICK, 1), 1) << b;
    }
    SetJoystick(0, {}, 0.5f, 0.5f);  // up and right on the stick
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, 0), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_RIGHT, PLAY_WITH_STICK, 0), 1);
    // Same stick position as the two checks above; only the mode differs, so the 0 shows that
    // PLAY_NO_STICK leaves the axes out.
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_NO_STICK, 0), 0);
    // The pair brackets the threshold: 0.5 counts as a direction and 0.3 does not.
    SetJoystick(0, {}, -0.5f, -0.3f);
    EXPECT_EQ(app->p_PlayKey(ACT_LEFT, PLAY_WITH_STICK, 0), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_DOWN, PLAY_WITH_STICK, 0), 0);  // -0.3 is not past the threshold
    bb_Fuzebrix_iCadeControls = 1;
    // The x of -0.5 gave ACT_LEFT a moment ago, so only the switch can explain the 0 now.
    SetJoystick(0, {}, -0.5f, 0);
    EXPECT_EQ(app->p_PlayKey(ACT_LEFT, PLAY_WITH_STICK, 0), 0);  // no stick with iCade on
    bb_Fuzebrix_iCadeControls = 0;
}

TEST_F(ActionsTest, AnUnpluggedJoystickStopsAnswering) {
    SetJoystick(2, {JOY_UP}, -0.5f, 0);  // d-pad up and the stick left, held
    // These must hold first, otherwise the zeros after unplugging would prove nothing.
    ASSERT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, 2), 1);
    ASSERT_EQ(app->p_PlayKey(ACT_LEFT, PLAY_WITH_STICK, 2), 1);
    // Only `present` changes. The button and the axis keep their held values, so the zeros below
    // mean that polling an absent joystick discards its old readings.
    host.platform.JoystickState(2).present = false;
    host.Tick();
    EXPECT_EQ(app->p_PlayKey(ACT_UP, PLAY_WITH_STICK, 2), 0);
    EXPECT_EQ(app->p_PlayKey(ACT_LEFT, PLAY_WITH_STICK, 2), 0);
}

TEST_F(ActionsTest, PlayKeyAllCountsControls) {
    // Joystick 0 and the keyboard control each add one, giving 2. Releasing the space bar leaves
    // the joystick's 1.
    SetJoystick(0, {JOY_A});
    host.PressKey(KEY_SPACE);
    EXPECT_EQ(app->p_PlayKeyAll(ACT_BUTTON1, PLAY_WITH_STICK), 2);
    host.ReleaseKey(KEY_SPACE);
    EXPECT_EQ(app->p_PlayKeyAll(ACT_BUTTON1, PLAY_WITH_STICK), 1);
}

TEST_F(ActionsTest, PadEntriesAnswerForEveryControlForOneTick) {
    // A pad entry belongs to no particular control, so this one entry answers for the keyboard and
    // every joystick, but not for the CPU. p_PlayKeyAll therefore counts it five times.
    app->m_Pad[ACT_BUTTON2] = PAD_PRESSED;
    for (int c = CONTROL_KEYBOARD; c <= CONTROL_JOY_LAST; ++c) EXPECT_EQ(app->p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, c), 1);
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, CONTROL_CPU), 0);
    EXPECT_EQ(app->p_PlayKeyAll(ACT_BUTTON2, PLAY_WITH_STICK), 5);
    Step();
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, CONTROL_KEYBOARD), 0);  // cleared at the end of the tick
    // Unlike PAD_PRESSED, this value survives the end of the tick, so the entry still answers
    // after a Step.
    app->m_Pad[ACT_BUTTON2] = PAD_HELD;
    Step();
    EXPECT_EQ(app->p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, 2), 1);  // held until released
    for (int entry : {int(PAD_BACK_A), int(PAD_BACK_B), int(PAD_BACK_HITS)}) {
        // All entries are wiped, including the held ACT_BUTTON2, so that the single entry set next
        // is the only possible source of the back action.
        for (int& e : app->m_Pad) e = 0;
        app->m_Pad[entry] = 1;
        EXPECT_EQ(app->p_PlayKey(ACT_BACK, PLAY_WITH_STICK, 0), 1) << entry;
    }
}

TEST_F(ActionsTest, ICadeSwitchEmptiesTheCharacterQueue) {
    // Typed while the switch is still off. If p_iCade(1) left these characters queued, the next
    // Step would read them as iCade input.
    host.TypeChar('w');
    host.TypeChar('e');
    app->p_iCade(1);
    EXPECT_EQ(bb_Fuzebrix_iCadeControls, 1);
    EXPECT_TRUE(host.KeyboardEnabled());
    Step();
    EXPECT_EQ(app->m_Pad[ACT_UP], 0);  // the letters typed before did not count
    // A held entry outlives the tick, so switching iCade off has to clear it, or the direction
    // would stay pressed.
    app->m_Pad[ACT_LEFT] = PAD_HELD;
    app->p_iCade(0);
    EXPECT_EQ(app->m_Pad[ACT_LEFT], 0);
    EXPECT_FALSE(host.KeyboardEnabled());
}

}  // namespace

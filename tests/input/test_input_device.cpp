// The input device as the game sees it through the delegate: hits, the hit
// and character queues, the mirrored pointer, joystick polling and the
// handling of codes outside the device's arrays.
#include <climits>
#include <cstring>

#include "tests/input/input_fixture.h"

namespace {

TEST_F(InputTest, TwoTapsBetweenUpdatesGiveTwoHitsAndHoldTheKeyForOneUpdate) {
    for (int i = 0; i < 2; ++i) {
        host.PressKey(KEY_A);
        host.ReleaseKey(KEY_A);
    }
    // Hits and the down state are packed into one number: 21 is two hits with the key down.
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_A) * 10 + bb_input_KeyDown(KEY_A); }), 21);
    EXPECT_FALSE(bb_input_KeyDown(KEY_A));
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_A) * 10 + bb_input_KeyDown(KEY_A); }), 0);
}

// A press and release between two updates counts as held for the next
// update, for every kind of button the events deliver; a release after an
// update has seen the press acts at once.
TEST_F(InputTest, ATapBetweenUpdatesIsHeldForTheNextUpdateOnly) {
    // Each case pairs a way to press and release with the key it sets and the mirrored key that
    // must follow, or KEY_NONE.
    struct Case {
        const char* name;
        std::function<void(TestHost&)> press, release;
        int key, mirror;
    } cases[] = {
        {"key", [](TestHost& h) { h.PressKey(KEY_SPACE); }, [](TestHost& h) { h.ReleaseKey(KEY_SPACE); }, KEY_SPACE,
         KEY_NONE},
        {"left button", [](TestHost& h) { h.PressMouse(0, 5, 6); }, [](TestHost& h) { h.ReleaseMouse(0, 5, 6); },
         KEY_LMB, KEY_TOUCH0},
        {"right button", [](TestHost& h) { h.PressMouse(1, 5, 6); }, [](TestHost& h) { h.ReleaseMouse(1, 5, 6); },
         KEY_RMB, KEY_NONE},
        {"finger 0", [](TestHost& h) { h.TouchEvent(BBGameEvent::TouchDown, 0, 5, 6); },
         [](TestHost& h) { h.TouchEvent(BBGameEvent::TouchUp, 0, 0, 0); }, KEY_TOUCH0, KEY_LMB},
        {"finger 2", [](TestHost& h) { h.TouchEvent(BBGameEvent::TouchDown, 2, 5, 6); },
         [](TestHost& h) { h.TouchEvent(BBGameEvent::TouchUp, 2, 0, 0); }, KEY_TOUCH0 + 2, KEY_NONE},
    };
    for (const Case& c : cases) {
        const int key = c.key, mirror = c.mirror;
        // Bit 0 is the key and bit 1 its mirror, so a mirrored pair that is down reads 3 and a
        // single key reads 1.
        auto down = [&] { return int(bb_input_KeyDown(key)) + 2 * int(mirror != KEY_NONE && bb_input_KeyDown(mirror)); };
        const int both = mirror != KEY_NONE ? 3 : 1;
        c.press(host);
        c.release(host);
        EXPECT_EQ(DuringUpdate(down), both) << c.name;
        // Asked after the update has ended: the tap was held for that update and no longer.
        EXPECT_EQ(down(), 0) << c.name << ": up once an update has seen it";
        EXPECT_EQ(DuringUpdate(down), 0) << c.name;
        // Pressed, seen by an update, then released: up at once.
        c.press(host);
        EXPECT_EQ(DuringUpdate(down), both) << c.name;
        c.release(host);
        EXPECT_EQ(down(), 0) << c.name;
        // Tapped, then pressed again before the update: held on, one more hit.
        c.press(host);
        c.release(host);
        c.press(host);
        // Hits can be read between updates too. This has to come before the Tick, which clears
        // them: one hit is from the tap and one from the second press.
        EXPECT_EQ(bb_input_KeyHit(key), 2) << c.name;
        host.Tick();
        EXPECT_EQ(down(), both) << c.name << ": still held";
        c.release(host);
        EXPECT_EQ(down(), 0) << c.name;
        // The cases share one host, and the left button and finger 0 use the same two keys, so
        // each case ends with an update that sees them up.
        host.Tick();
    }
}

TEST_F(InputTest, RepeatedPressesOfAHeldKeyGiveOneHit) {
    for (int i = 0; i < 5; ++i) host.PressKey(KEY_SPACE);
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_SPACE); }), 1);
    EXPECT_TRUE(bb_input_KeyDown(KEY_SPACE));
    host.PressKey(KEY_SPACE);  // still held: no new hit in the next update either
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_SPACE); }), 0);
}

TEST_F(InputTest, TheThirtyFourthHitIsDroppedButTheKeyIsDown) {
    const int first = 140;  // a run of plain key codes with no mirroring
    // The loop includes the queue length itself, so it presses one key more than fits. With the 33
    // of the test's name, codes 140 to 172 get a hit and 173 does not.
    for (int i = 0; i <= KEY_HIT_QUEUE_LENGTH; ++i) host.PressKey(first + i);
    for (int i = 0; i < KEY_HIT_QUEUE_LENGTH; ++i) EXPECT_EQ(bb_input_KeyHit(first + i), 1) << i;
    const int dropped = first + KEY_HIT_QUEUE_LENGTH;
    // The down state does not depend on the hit queue, so the dropped key still reads as held.
    EXPECT_TRUE(bb_input_KeyDown(dropped));
    EXPECT_EQ(bb_input_KeyHit(dropped), 0);
    host.Tick();
    // Every count was cleared and the queue is free again.
    for (int i = 0; i <= KEY_HIT_QUEUE_LENGTH; ++i) EXPECT_EQ(bb_input_KeyHit(first + i), 0) << i;
    // A hit on a new key shows that the overflow left the queue usable.
    host.PressKey(KEY_Z);
    EXPECT_EQ(bb_input_KeyHit(KEY_Z), 1);
}

TEST_F(InputTest, HitsWaitForTheFirstUpdateOnly) {
    host.PressKey(KEY_W);
    // Hits are cleared by an update, not by a Tick as such. While the game is suspended no update
    // runs, so the hit is still there after resuming.
    host.SuspendGame();
    host.Tick();  // no update while suspended
    host.ResumeGame();
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_W); }), 1);
    EXPECT_EQ(DuringUpdate([] { return bb_input_KeyHit(KEY_W); }), 0);
}

TEST_F(InputTest, CharactersComeInOrderThenZeroAndAreGoneAfterTheUpdate) {
    // The delete character goes through the same queue as ordinary letters and keeps its place.
    for (int c : {int('h'), int('i'), CHAR_DELETE}) host.TypeChar(c);
    EXPECT_EQ(TakeChars(), (std::vector<int>{'h', 'i', CHAR_DELETE}));
    EXPECT_EQ(bb_input_GetChar(), 0);
    host.TypeChar('x');  // arrives after reading: still handed out in this update
    EXPECT_EQ(bb_input_GetChar(), 'x');
    // Unread characters do not carry over: the end of the update empties the queue.
    host.TypeChar('y');  // never read
    host.Tick();
    EXPECT_EQ(bb_input_GetChar(), 0);
}

TEST_F(InputTest, TheThirtyThirdCharacterIsDropped) {
    // One character too many is typed. The first is still 'a' and the last is the one before the
    // surplus, so a full queue refuses the newest and does not overwrite the oldest.
    for (int i = 0; i <= CHAR_QUEUE_LENGTH; ++i) host.TypeChar('a' + i);
    std::vector<int> chars = TakeChars();
    ASSERT_EQ(chars.size(), size_t(CHAR_QUEUE_LENGTH));
    EXPECT_EQ(chars.front(), 'a');
    EXPECT_EQ(chars.back(), 'a' + CHAR_QUEUE_LENGTH - 1);
}

TEST_F(InputTest, LeftMouseButtonAndFingerZeroAreOnePointer) {
    // One press sets both keys, gives each its own hit and stores the position for the mouse and
    // finger 0 alike.
    host.PressMouse(0, 10, 20);
    EXPECT_TRUE(bb_input_MouseDown(0));
    EXPECT_TRUE(bb_input_TouchDown(0));
    EXPECT_EQ(bb_input_MouseHit(0), 1);
    EXPECT_EQ(bb_input_KeyHit(KEY_TOUCH0), 1);
    EXPECT_EQ(bb_input_TouchX(0), 10.f);
    EXPECT_EQ(bb_input_TouchY(0), 20.f);
    host.Tick();  // seen down: the release acts at once
    host.ReleaseMouse(0, 99, 99);  // a release does not move the pointer
    EXPECT_FALSE(bb_input_KeyDown(KEY_LMB));
    EXPECT_FALSE(bb_input_KeyDown(KEY_TOUCH0));
    EXPECT_EQ(bb_input_MouseX(), 10.f);
    host.Tick();

    // The same link in the other direction: a touch by finger 0 works the left button and moves
    // the mouse.
    host.TouchEvent(BBGameEvent::TouchDown, 0, 30, 40);
    EXPECT_TRUE(bb_input_MouseDown(0));
    EXPECT_EQ(bb_input_MouseHit(0), 1);
    EXPECT_EQ(bb_input_MouseX(), 30.f);
    EXPECT_EQ(bb_input_MouseY(), 40.f);
    host.Tick();
    host.TouchEvent(BBGameEvent::TouchUp, 0, 0, 0);
    EXPECT_FALSE(bb_input_MouseDown(0));
    EXPECT_FALSE(bb_input_TouchDown(0));
}

TEST_F(InputTest, MirroringAppliesToKeyCodesFromAnySource) {
    host.TouchEvent(BBGameEvent::TouchDown, 0, 1, 1);
    host.Tick();
    // The left button's code arrives as a plain key event here. Mirroring depends on the code, not
    // on the kind of event that brought it.
    host.ReleaseKey(KEY_LMB);  // clears finger 0 as well
    EXPECT_FALSE(bb_input_TouchDown(0));
    // Only finger 0 has a partner. Finger 1 goes down by itself, and the right button stays up.
    host.TouchEvent(BBGameEvent::TouchDown, 1, 1, 1);
    host.PressKey(KEY_TOUCH0);
    EXPECT_TRUE(bb_input_KeyDown(KEY_LMB));
    EXPECT_EQ(bb_input_MouseHit(0), 1);  // the first press's hits went with the update
    EXPECT_EQ(bb_input_KeyHit(KEY_TOUCH0), 1);
    EXPECT_TRUE(bb_input_TouchDown(1));
    EXPECT_FALSE(bb_input_KeyDown(KEY_RMB));
}

TEST_F(InputTest, OtherFingersAndPointerMovesKeepTheirOwnPositions) {
    // A move by any finger but 0 leaves the mouse where it was, whereas MoveMouse below also moves
    // finger 0.
    host.TouchEvent(BBGameEvent::TouchMove, 3, 7, 8);
    EXPECT_EQ(bb_input_TouchX(3), 7.f);
    EXPECT_EQ(bb_input_TouchY(3), 8.f);
    EXPECT_EQ(bb_input_MouseX(), 0.f);
    host.MoveMouse(5, 6);
    EXPECT_EQ(bb_input_TouchX(0), 5.f);
    EXPECT_EQ(bb_input_TouchY(0), 6.f);
    EXPECT_EQ(bb_input_TouchX(3), 7.f);
    // Both values are exact in binary, so they can be compared for equality.
    host.MotionEvent(BBGameEvent::MotionAccel, 0, 0.5f, -0.25f, 1);
    EXPECT_EQ(bb_input_AccelX(), 0.5f);
    EXPECT_EQ(bb_input_AccelY(), -0.25f);
}

TEST_F(InputTest, ApiCombinesJoystickAndMouseCodes) {
    host.PressKey(KEY_JOY0 + JOY_KEY_STRIDE * 1);  // joystick 1, button 0: key 288
    EXPECT_EQ(bb_input_JoyHit(0, 1), 1);
    EXPECT_TRUE(bb_input_JoyDown(0, 1));
    EXPECT_FALSE(bb_input_JoyDown(0, 0));
    // The last button of joystick 3 is key 256 + 3 * 32 + 31 = 383, just below finger 0 at 384.
    host.PressKey(KEY_JOY0 + JOY_KEY_STRIDE * 3 + 31);
    EXPECT_TRUE(bb_input_JoyDown(31, 3));
    host.PressKey(KEY_MMB);
    EXPECT_EQ(bb_input_MouseHit(2), 1);
}

TEST_F(InputTest, QueriesOutsideTheCodesAnswerNothing) {
    // The highest valid key is pressed first, so that the limit is tested against a neighbour that
    // really is down.
    host.PressKey(KEY_CODES - 1);
    EXPECT_TRUE(bb_input_KeyDown(KEY_CODES - 1));
    // The queries run while the table is built, before any check. Mouse button 511 and finger 128
    // both come to key 512, one past the end. INT_MAX plus a base code would overflow, so the
    // index itself has to be rejected.
    struct Case {
        const char* what;
        int value;
    } cases[] = {
        {"KeyDown(0)", bb_input_KeyDown(0)},
        {"KeyDown(512)", bb_input_KeyDown(KEY_CODES)},
        {"KeyHit(-1)", bb_input_KeyHit(-1)},
        {"KeyHit(INT_MAX)", bb_input_KeyHit(INT_MAX)},
        {"MouseDown(-1)", bb_input_MouseDown(-1)},
        {"MouseDown(511)", bb_input_MouseDown(KEY_CODES - 1)},
        {"MouseHit(INT_MAX)", bb_input_MouseHit(INT_MAX)},
        {"TouchDown(128)", bb_input_TouchDown(KEY_CODES - KEY_TOUCH0)},
        {"TouchDown(INT_MIN)", bb_input_TouchDown(INT_MIN)},
        {"JoyDown(-1, 0)", bb_input_JoyDown(-1, 0)},
        {"JoyHit(0, INT_MAX)", bb_input_JoyHit(0, INT_MAX)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, 0) << c.what;
    EXPECT_TRUE(bb_input_MouseDown(KEY_CODES - 2));  // button 510 is key 511
    // Finger 127 is key 384 + 127 = 511, so touch queries reach the last key although there are
    // fewer finger positions.
    EXPECT_TRUE(bb_input_TouchDown(KEY_CODES - 1 - KEY_TOUCH0));
    float outside[] = {bb_input_TouchX(TOUCH_FINGERS), bb_input_TouchY(-1), bb_input_JoyX(JOY_STICKS, 0),
                       bb_input_JoyY(0, INPUT_JOYSTICKS), bb_input_JoyX(-1, -1)};
    for (float v : outside) EXPECT_EQ(v, 0.f);
}

TEST_F(InputTest, EventsWithCodesOutsideTheArraysAreIgnored) {
    // A full copy of the device, so that whole arrays can be compared afterwards.
    c_InputDevice before = device();
    host.PressKey(KEY_CODES);
    host.PressKey(-1);
    host.PressKey(INT_MAX);
    host.ReleaseKey(INT_MIN);
    host.PressMouse(KEY_CODES - 1, 50, 60);  // would be key 512
    // The left button is key 1, so button -2 would be key -1.
    host.PressMouse(-2, 50, 60);
    host.PressMouse(INT_MAX, 50, 60);
    host.ReleaseMouse(INT_MAX, 50, 60);
    host.TouchEvent(BBGameEvent::TouchDown, TOUCH_FINGERS, 50, 60);
    host.TouchEvent(BBGameEvent::TouchMove, -1, 50, 60);
    host.TouchEvent(BBGameEvent::TouchUp, INT_MAX, 50, 60);
    EXPECT_EQ(device().m_KeyHitPut, 0);
    // A rejected button press must not move the pointer to 50, 60 either.
    EXPECT_EQ(device().m_MouseX, before.m_MouseX);
    // Comparing the whole array also catches a bad code that was written to some other valid key.
    EXPECT_EQ(0, std::memcmp(device().m_KeyDown, before.m_KeyDown, sizeof before.m_KeyDown));
    EXPECT_EQ(0, std::memcmp(device().m_TouchX, before.m_TouchX, sizeof before.m_TouchX));
    EXPECT_EQ(device().m_AccelX, before.m_AccelX);
    EXPECT_EQ(device().m_CharPut, 0);
}

// --- joystick polling through the headless platform's joysticks ---

TEST_F(InputTest, JoystickButtonsBecomeKeysOncePerUpdate) {
    Plug(0, {0, 1});
    // The buttons are polled before the update's own code runs, so a new press is seen in the same
    // update.
    EXPECT_EQ(DuringUpdate([] { return bb_input_JoyHit(1, 0); }), 1);
    // The button is still held: the down state adds 10, and the repeated reading adds no hit.
    EXPECT_EQ(DuringUpdate([] { return bb_input_JoyHit(1, 0) + 10 * bb_input_JoyDown(1, 0); }), 10);
    host.platform.JoystickState(0).buttons[1] = 0;
    EXPECT_EQ(DuringUpdate([] { return int(bb_input_JoyDown(1, 0)); }), 0);
    // Only the change from up to down makes a hit, so the button had to be read as up in between.
    host.platform.JoystickState(0).buttons[1] = 1;
    EXPECT_EQ(DuringUpdate([] { return bb_input_JoyHit(1, 0); }), 1);
}

TEST_F(InputTest, AnAbsentJoystickDoesNotStopThePollingOfTheOthers) {
    Plug(0, {1});
    // Port 1 is left empty between connected ones, so a poll that stopped at the first gap would
    // miss ports 2 and 3.
    Plug(2, {1}, {0.5f, 0.5f});
    Plug(3, {1});
    host.Tick();
    EXPECT_TRUE(bb_input_JoyDown(0, 0));
    EXPECT_FALSE(bb_input_JoyDown(0, 1));
    EXPECT_TRUE(bb_input_JoyDown(0, 2));
    EXPECT_TRUE(bb_input_JoyDown(0, 3));
    EXPECT_EQ(bb_input_JoyX(0, 2), 0.5f);
}

TEST_F(InputTest, UnpluggingAHeldJoystickReleasesItUntilItIsBack) {
    HeadlessPlatform& p = host.platform;
    Plug(1, {1, 0, 1}, {0.5f, -0.5f, 0.25f, 0.75f, -0.75f, 1.f});
    Plug(2, {1});
    host.Tick();
    ASSERT_TRUE(bb_input_JoyDown(0, 1));
    ASSERT_TRUE(bb_input_JoyDown(2, 1));
    // Only the present flag changes; the button and axis arrays keep their held values. The zeros
    // expected below therefore show that an absent joystick's data is not read.
    p.JoystickState(1).present = false;  // pulled out with buttons and the sticks held
    p.JoystickState(2).buttons[0] = 0;
    host.Tick();
    const c_JoyState& s = device().m_JoyStates[1];
    for (int b = 0; b < JOY_BUTTONS; ++b) EXPECT_FALSE(bb_input_JoyDown(b, 1)) << b;
    for (int i = 0; i < JOY_STICKS; ++i) {
        EXPECT_EQ(bb_input_JoyX(i, 1), 0.f) << i;
        EXPECT_EQ(bb_input_JoyY(i, 1), 0.f) << i;
        EXPECT_EQ(s.m_JoyZ[i], 0.f) << i;
    }
    EXPECT_FALSE(bb_input_JoyDown(0, 2));  // the joystick after it is still read
    p.JoystickState(1).present = true;  // plugged back in, a button still held
    // Unplugging released the button, so finding it down again counts as a new hit although its
    // stored value never changed.
    EXPECT_EQ(DuringUpdate([] { return bb_input_JoyHit(0, 1); }), 1);
    EXPECT_TRUE(bb_input_JoyDown(2, 1));
    EXPECT_EQ(bb_input_JoyX(0, 1), 0.5f);
}

}  // namespace

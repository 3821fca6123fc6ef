// A round plays out identically from the same clock and inputs: the whole
// state (arena, players, profiles, particles, random state) is compared
// after 2,000 ticks of scripted play.
#include "tests/support/round_fixture.h"

namespace {

class FingerprintTest : public RoundTest {
protected:
    // Two humans (keyboard and joystick 0) walk and bomb by a fixed script
    // among six CPU rows on a "Large" arena with modern items; after 1,500
    // ticks the clock runs out and sudden death keeps the arena busy.
    int played = 0;
    uint64_t PlayScript(int ms, int ticks) {
        NewMatch();
        app->m_Opt[OPT_TIMER] = 1;
        app->m_Opt[OPT_ITEMS] = ITEMS_MODERN;
        app->m_Opt[OPT_ARENA_SIZE] = SIZE_LARGE;
        for (int s : {1, 2, 6, 7, 8, 9, 10, 11}) Join(s, s % 15 + 1);
        Build(ms, READY_TICKS);
        HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
        joy.present = true;
        joy.axes = {0, 0};
        joy.buttons.assign(32, 0);
        const int keys[] = {KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP};
        const int pad[] = {10, 11, 8, 9};  // joystick right, down, left, up buttons
        for (played = 0; played < ticks; ++played) {
            const int t = played;
            const int phase = (t / 45) % 4;
            for (int k : keys) host.ReleaseKey(k);
            host.PressKey(keys[phase]);
            if (t % 30 == 0) host.PressKey(KEY_SPACE);
            if (t % 30 == 3) host.ReleaseKey(KEY_SPACE);
            for (int b : pad) joy.buttons[b] = 0;
            joy.buttons[pad[(phase + 1) % 4]] = 1;
            joy.buttons[0] = t % 40 < 2;
            if (t == 1500) app->m_RoundTimer = 10;  // sudden death from here on
            Play();
            if (app->m_AppState != APP_ROUND) break;
        }
        for (int k : keys) host.ReleaseKey(k);
        host.ReleaseKey(KEY_SPACE);
        joy.buttons.assign(32, 0);
        return RoundFingerprint(*app);
    }
};

TEST_F(FingerprintTest, SameClockSameInputsSameRound) {
    const uint64_t a = PlayScript(31337, 2000);
    EXPECT_EQ(played, 2000);
    const uint64_t b = PlayScript(31337, 2000);
    EXPECT_EQ(a, b);
    EXPECT_NE(PlayScript(31338, 2000), a);
}

TEST_F(FingerprintTest, TheScriptReallyPlays) {
    PlayScript(31337, 400);
    EXPECT_NE(Player(1)[P_CELLX] * 100 + Player(1)[P_CELLY], 101);  // the keyboard player left its start
    int flames = 0, items = 0;
    PlayScript(31337, 1200);
    for (int x = 0; x <= app->m_ArenaW; ++x) {
        for (int y = 0; y <= app->m_ArenaH; ++y) {
            flames += Kind(x, y) == CELL_FLAME || Kind(x, y) == CELL_BURNING || Kind(x, y) == CELL_BOMB;
            items += IsItem(Kind(x, y));
        }
    }
    EXPECT_GT(flames + items, 0);
}

}  // namespace

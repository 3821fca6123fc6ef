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
        BuildScriptedRound(ms);
        for (played = 0; played < ticks; ++played) {
            ScriptInput(played);
            Play();
            if (app->m_AppState != APP_ROUND) break;
        }
        ReleaseScriptInput();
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

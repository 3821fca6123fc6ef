// Quick taps on a busy machine: a key or a click pressed and released
// between two updates still acts, once, on the setup, shop and pause screens.
#include <functional>

#include "tests/match/match_fixture.h"

namespace {

class TapTest : public MatchTest {
protected:
    // Press and release both arrive before the next update.
    void QuickTap(int key) {
        host.PressKey(key);
        host.ReleaseKey(key);
        Step();
    }
    void QuickClick(float x, float y) {
        host.MoveMouse(x, y);
        host.PressMouse(0, x, y);
        host.ReleaseMouse(0, x, y);
        Step();
    }
};

TEST_F(TapTest, APressAndReleaseInsideOneUpdateActsOnce) {
    struct Case {
        const char* name;
        std::function<void()> enter, tap;
        std::function<int()> value;
    } cases[] = {
        {"setup cursor by key", [&] { EnterSetup(); }, [&] { QuickTap(KEY_DOWN); },
         [&] { return Match(M_SETUP_CURSOR); }},
        {"shop purchase by key", [&] { EnterShop(); }, [&] { QuickTap(KEY_SPACE); },
         [&] { return Profile(1)[PF_BOUGHT_SPEED]; }},
        {"shop purchase by click", [&] { EnterShop(); }, [&] { QuickClick(app->p_ShopColumnX(1), 80); },
         [&] { return Profile(1)[PF_BOUGHT_SPEED]; }},
        {"pause by key", [&] { EnterShop(); }, [&] { QuickTap(KEY_ESCAPE); }, [&] { return app->m_Paused; }},
        {"pause by click", [&] { EnterShop(); }, [&] { QuickClick(16, 16); }, [&] { return app->m_Paused; }},
    };
    for (const Case& c : cases) {
        c.enter();
        const int before = c.value();
        c.tap();
        EXPECT_EQ(c.value(), before + 1) << c.name;
        Step(30);
        EXPECT_EQ(c.value(), before + 1) << c.name << ": one action only";
        app->m_Paused = 0;
        app->m_AppState = APP_TITLE;
        Step();
    }
}

// Quit from the pause menu by quick taps alone (each seen by one update,
// with an update between them that sees no key): open, select, confirm.
TEST_F(TapTest, QuickTapsQuitFromThePauseMenu) {
    EnterShop();
    QuickTap(KEY_ESCAPE);
    Step(15);
    QuickTap(KEY_LEFT);
    Step();
    EXPECT_EQ(app->m_PauseSel, PAUSE_SEL_QUIT);
    QuickTap(KEY_SPACE);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
}

}  // namespace

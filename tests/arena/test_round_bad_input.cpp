// Out-of-range values from saved options or profiles never index outside a
// table: each takes its fallback or the nearest valid value.
#include "tests/support/round_fixture.h"

namespace {

using BadInputTest = RoundTest;

TEST_F(BadInputTest, OptionsAndCharactersOutsideTheirLists) {
    struct Case {
        const char* what;
        int option, value;
        int character;
        int expectW, expectTheme, expectTimer;  // expectTheme -1: the random theme
    } cases[] = {
        {"size below", OPT_ARENA_SIZE, -1, 1, 16, 0, 0},    {"size above", OPT_ARENA_SIZE, 4, 1, 16, 0, 0},
        {"size far", OPT_ARENA_SIZE, 1000000, 1, 16, 0, 0},  {"theme below", OPT_THEME, -5, 1, 16, 0, 0},
        {"theme above", OPT_THEME, 99, 1, 16, -1, 0},        {"timer below", OPT_TIMER, -2, 1, 16, 0, 0},
        {"timer above", OPT_TIMER, 42, 1, 16, 0, 36005},     {"grid below", OPT_GRID, -7, 1, 16, 0, 0},
        {"grid above", OPT_GRID, 9, 1, 16, 0, 0},            {"tune below", OPT_TUNE, -4, 1, 16, 0, 0},
        {"tune above", OPT_TUNE, 77, 1, 16, 0, 0},           {"character 0", OPT_ITEMS, 0, 0, 16, 0, 0},
        {"character 99", OPT_ITEMS, 0, 99, 16, 0, 0},        {"character below", OPT_ITEMS, 0, -8, 16, 0, 0},
    };
    for (const Case& c : cases) {
        NewMatch();
        app->m_ArenaW = app->m_ArenaH = 0;  // no size in use yet
        app->m_Opt[c.option] = c.value;
        Join(1, c.character);
        Join(2, c.character);
        Build(CLOCK_MS, READY_TICKS);
        EXPECT_EQ(app->m_ArenaW, c.expectW) << c.what;
        Play(READY_TICKS + 2);
        EXPECT_EQ(app->m_Theme, c.expectTheme < 0 ? app->m_RandomTheme : c.expectTheme) << c.what;
        if (c.option == OPT_TIMER && c.value > 0) {
            EXPECT_EQ(app->m_RoundTimer, c.expectTimer - 3) << c.what;  // the clock ran on the last READY! tick and two more
        }
        EXPECT_GE(app->m_Opt[OPT_TUNE], 0) << c.what;
        EXPECT_LT(app->m_Opt[OPT_TUNE], 3) << c.what;
        for (int row = 1; row <= 2; ++row) {
            const float ch = Player(row)[P_CHARACTER];
            EXPECT_TRUE(ch >= 1 && ch <= CHARACTERS) << c.what;
        }
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float kind = app->m_DrawList[p + DR_KIND];
            EXPECT_TRUE(kind == DRAW_RECT || kind == DRAW_OVAL || (kind >= 0 && kind < IMAGE_SLOTS)) << c.what;
            if (kind == IMG_WORLD) {
                EXPECT_LT(app->m_DrawList[p + DR_FRAME], THEME_COUNT * THEME_BLOCK_FRAMES) << c.what;
            }
        }
    }
}

// An arena size outside the list keeps the size in use.
TEST_F(BadInputTest, AnUnknownSizeKeepsTheLastOne) {
    Join(1);
    app->m_Opt[OPT_ARENA_SIZE] = SIZE_LARGE;
    Build();
    app->m_Opt[OPT_ARENA_SIZE] = 7;
    Build();
    EXPECT_EQ(app->m_ArenaW, 32);
    EXPECT_EQ(app->m_ArenaH, 16);
}

}  // namespace

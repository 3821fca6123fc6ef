// Building an arena: sizes, border, pillars, start cells and their clearing,
// the players' rows, the order of draws from the two clock seeds.
#include "tests/support/round_fixture.h"

namespace {

using BuildTest = RoundTest;

// Width and height are the indices of the last column and row, so a 16 by 8 arena has 17 by 9
// cells and both loops run to the limit inclusive.
TEST_F(BuildTest, EachSizeHasItsDimensionsAndAFullBorder) {
    struct Case {
        int option, w, h;
    } cases[] = {{SIZE_SMALL, 16, 8}, {SIZE_MEDIUM, 24, 12}, {SIZE_LARGE, 32, 16}, {SIZE_EPIC, 48, 24}};
    Join(1);
    Join(2);
    for (const Case& c : cases) {
        app->m_Opt[OPT_ARENA_SIZE] = c.option;
        Build();
        EXPECT_EQ(app->m_ArenaW, c.w);
        EXPECT_EQ(app->m_ArenaH, c.h);
        for (int x = 0; x <= c.w; ++x) {
            EXPECT_EQ(Kind(x, 0), CELL_HARD);
            EXPECT_EQ(Kind(x, c.h), CELL_HARD);
        }
        for (int y = 0; y <= c.h; ++y) {
            EXPECT_EQ(Kind(0, y), CELL_HARD);
            EXPECT_EQ(Kind(c.w, y), CELL_HARD);
        }
    }
}

TEST_F(BuildTest, PillarsFollowTheGridOption) {
    Join(1);
    for (int grid : {GRID_ON, GRID_OFF, GRID_RANDOM}) {
        app->m_Opt[OPT_GRID] = grid;
        Build();
        int pillars = 0, evenCells = 0;
        // Leaves out the border, which is hard whatever the grid option says.
        for (int x = 1; x < app->m_ArenaW; ++x) {
            for (int y = 1; y < app->m_ArenaH; ++y) {
                const bool even = x % 2 == 0 && y % 2 == 0;
                // Pillars may stand only where both coordinates are even, so odd rows and columns
                // stay free of hard blocks with each grid option.
                if (!even) {
                    EXPECT_NE(Kind(x, y), CELL_HARD) << x << "," << y;
                    continue;
                }
                ++evenCells;
                pillars += Kind(x, y) == CELL_HARD;
            }
        }
        if (grid == GRID_ON) {
            // In a 16 by 8 arena the interior has 7 x 3 = 21 such cells.
            EXPECT_EQ(pillars, evenCells);
        } else if (grid == GRID_OFF) {
            EXPECT_EQ(pillars, 0);
        } else {
            // A random grid has to leave some pillars and drop some; all or none would make it the
            // same as one of the fixed options.
            EXPECT_GT(pillars, 0);
            EXPECT_LT(pillars, evenCells);
        }
    }
}

TEST_F(BuildTest, SmallTwoPlayerStartCellsAreClearedAndBorderArmsStayHard) {
    Join(1);
    Join(2);
    // Several clocks are tried because the contents are random: a start cell might be empty by
    // chance with one seed.
    for (int ms : {1000, 5000, 77777}) {
        Build(ms);
        EXPECT_EQ(Player(1)[P_CELLX], 1);
        EXPECT_EQ(Player(1)[P_CELLY], 1);
        // The second player starts in the opposite corner, at (w - 1, h - 1).
        EXPECT_EQ(Player(2)[P_CELLX], 15);
        EXPECT_EQ(Player(2)[P_CELLY], 7);
        // Each start cell is cleared along with two cells on each arm that points inwards, which
        // gives room to step away from a first bomb.
        const int floor[][2] = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {15, 7}, {14, 7}, {13, 7}, {15, 6}, {15, 5}};
        for (const auto& c : floor) EXPECT_EQ(Kind(c[0], c[1]), CELL_EMPTY) << c[0] << "," << c[1];
        // The arms that point outwards fall on the border, and clearing must not open it.
        const int border[][2] = {{0, 1}, {1, 0}, {16, 7}, {15, 8}};
        for (const auto& c : border) EXPECT_EQ(Kind(c[0], c[1]), CELL_HARD) << c[0] << "," << c[1];
    }
}

TEST_F(BuildTest, CornersThenRandomOddCells) {
    app->m_Opt[OPT_ARENA_SIZE] = SIZE_MEDIUM;
    for (int s = 1; s <= 8; ++s) Join(s);
    Build();
    // Rows 1 and 2 take opposite corners before rows 3 and 4 fill the other two. The last odd
    // cells of a 24 by 12 arena are 23 and 11.
    const int corners[4][2] = {{1, 1}, {23, 11}, {23, 1}, {1, 11}};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(Player(row)[P_CELLX], corners[row - 1][0]);
        EXPECT_EQ(Player(row)[P_CELLY], corners[row - 1][1]);
    }
    for (int row = 5; row <= 8; ++row) {
        const int x = int(Player(row)[P_CELLX]), y = int(Player(row)[P_CELLY]);
        // A cell with odd coordinates cannot be a pillar, so a random start does not land in a
        // hard block.
        EXPECT_EQ(x % 2, 1);
        EXPECT_EQ(y % 2, 1);
        EXPECT_TRUE(x > 0 && x < 24 && y > 0 && y < 12);
        EXPECT_EQ(Kind(x, y), CELL_EMPTY);
    }
    // The first row after the joined players must be out, or a ninth player would take part.
    EXPECT_EQ(Player(9)[P_STATE], PSTATE_OUT);
}

// Rows are filled in slot order; controls follow the slot, or all CPU with the HUD hidden.
TEST_F(BuildTest, PlayersTakeRowsInSlotOrderWithTheirControls) {
    const int slots[] = {1, 3, 6, 12};
    // The character equals the slot number, so the row checks below show which slot filled each
    // row. The gaps between the slots must not leave gaps between the rows.
    for (int s : slots) Join(s, s);
    Build();
    // Slot 1 has the keyboard, slot 3 has control 1, and slots 6 and 12 are played by the CPU.
    const int controls[] = {CONTROL_KEYBOARD, 1, CONTROL_CPU, CONTROL_CPU};
    for (int i = 0; i < 4; ++i) {
        const float* p = Player(i + 1);
        EXPECT_EQ(p[P_STATE], PSTATE_ALIVE);
        EXPECT_EQ(p[P_SLOT], slots[i]);
        EXPECT_EQ(p[P_CHARACTER], slots[i]);
        EXPECT_EQ(p[P_CONTROL], controls[i]);
        EXPECT_EQ(p[P_AIHEADING], DIR_NONE);
        EXPECT_EQ(p[P_AILAST], DIR_NONE);
    }
    app->m_HideHud = 1;
    Build();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Player(i + 1)[P_CONTROL], CONTROL_CPU);
}

TEST_F(BuildTest, BoughtExtrasGiveBombsRangeSpeedRapidAndShield) {
    Join(1);
    Join(2);
    int* bought = app->p_Profile(1);
    // The purchases are read while the round is built, so they have to be in the profile before
    // Build.
    bought[PF_BOUGHT_BOMBS] = 3;
    bought[PF_BOUGHT_RANGE] = 2;
    bought[PF_BOUGHT_SPEED] = 3;
    bought[PF_BOUGHT_RAPID] = 1;
    bought[PF_BOUGHT_SHIELD] = 1;
    Build();
    // Purchases add to the base of 1: three bombs give 4 and two ranges give 3.
    EXPECT_EQ(Player(1)[P_BOMBMAX], 4);
    EXPECT_EQ(Player(1)[P_RANGE], 3);
    // Each speed step adds 0.015, so three take 0.05 to 0.095. The sum is a float, hence the
    // tolerance.
    EXPECT_NEAR(Player(1)[P_SPEED], 0.095f, 1e-6);
    EXPECT_EQ(Player(1)[P_POWER], POWER_RAPID);
    EXPECT_EQ(Player(1)[P_SHIELD], SHIELD_UNUSED);
    // Row 2 bought nothing and shows the base values, so row 1's extras have not leaked to another
    // player.
    EXPECT_EQ(Player(2)[P_BOMBMAX], 1);
    EXPECT_EQ(Player(2)[P_RANGE], 1);
    EXPECT_EQ(Player(2)[P_SPEED], 0.05f);
    EXPECT_EQ(Player(2)[P_FUSERATE], 0.5f);
    EXPECT_EQ(Player(2)[P_POWER], POWER_NONE);
    EXPECT_EQ(Player(2)[P_SHIELD], 0);
}

// The cells come from the second clock seed: 11 discarded draws, then two
// per cell (and one more per even/even cell with a random grid). The random
// theme is the last slot's draw from the first seed.
TEST_F(BuildTest, DrawsFollowTheTwoClockSeedsExactly) {
    struct Case {
        int grid, players;
    } cases[] = {{GRID_ON, 1}, {GRID_OFF, 3}, {GRID_RANDOM, 4}};
    for (const Case& c : cases) {
        NewMatch();
        for (int s = 1; s <= c.players; ++s) Join(s);
        app->m_Opt[OPT_GRID] = c.grid;
        const int ms = 123456;
        Build(ms);
        // Border cells draw too, so all 17 x 9 = 153 cells count, and 9 x 5 = 45 of them are
        // even/even, index 0 included.
        const int cells = 17 * 9, evenCells = 9 * 5;
        // That makes 11 + 306 = 317 draws, or 362 with a random grid.
        const int draws = 11 + 2 * cells + (c.grid == GRID_RANDOM ? evenCells : 0);
        EXPECT_EQ(bb_random_Seed, AdvanceSeed(uint32_t(ms), draws)) << c.grid;
        // The first seed starts from the same clock value and discards 11 draws as well, then
        // makes one per player; the last of these gives the theme.
        const uint32_t themeState = AdvanceSeed(uint32_t(ms), 11 + c.players);
        // Dropping the low 8 bits leaves 24, and dividing by 2^24 gives a value from 0 up to but
        // not including 1. Times 5.99 and truncated, it becomes a theme from 0 to 5.
        EXPECT_EQ(app->m_RandomTheme, int(float(themeState >> 8) / 16777216.0f * 5.99f));
    }
}

TEST_F(BuildTest, TheSameClockBuildsTheSameArenaAnotherClockAnother) {
    Join(1);
    Join(2);
    Build(4242);
    const uint64_t first = RoundFingerprint(*app);
    // The second build starts from the state the first one left, so anything carried over into the
    // fingerprint would show here as well.
    Build(4242);
    EXPECT_EQ(RoundFingerprint(*app), first);
    Build(4243);
    EXPECT_NE(RoundFingerprint(*app), first);
}

// Mended: nothing of the last round's cells survives a new build.
TEST_F(BuildTest, BuildingClearsEveryLayerOfEveryCell) {
    Join(1);
    // A value that is not zero in each float makes any layer the build skips visible.
    for (float& f : app->m_Arena) f = 7;
    Build();
    for (int x = 0; x <= app->m_ArenaW; ++x) {
        for (int y = 0; y <= app->m_ArenaH; ++y) {
            // The layers before C_SLIDEX are left out because the build fills in the kind.
            for (int layer = C_SLIDEX; layer < CELL_STRIDE; ++layer) ASSERT_EQ(Cell(x, y)[layer], 0) << x << "," << y;
        }
    }
    // The loops cover only the size in use; the last float of the array stands for the part beyond
    // it.
    EXPECT_EQ(app->m_Arena[ARENA_FLOATS - 1], 0);
}

TEST_F(BuildTest, BuildingResetsTheRoundAroundTheArena) {
    Join(1);
    app->m_Paused = 1;
    app->m_Score = 50;
    app->m_GameOver = 1;
    app->m_GameOverTimer = 9;
    // With each particle slot taken, the free slot found after Build can only come from a reset.
    for (int i = 0; i < PARTICLE_FLOATS; i += PARTICLE_STRIDE) app->m_Particles[i + PT_KIND] = 1;
    for (int row = 1; row <= PLAYER_ROWS; ++row) Player(row)[P_STATE] = PSTATE_ALIVE;
    Build();
    EXPECT_EQ(app->m_Paused, 0);
    EXPECT_EQ(app->m_Score, 0);
    EXPECT_EQ(app->m_GameOver, 0);
    EXPECT_EQ(app->m_GameOverTimer, 0);
    EXPECT_EQ(app->m_ParticleTop, 250);
    // The result is an offset in floats, not a slot number, so slot 250 is returned times the
    // stride.
    EXPECT_EQ(app->p_FreeParticle(), 250 * PARTICLE_STRIDE);
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_ALIVE);
    // Row 2 was set alive above but nobody joined it, so Build must put unused rows out.
    EXPECT_EQ(Player(2)[P_STATE], PSTATE_OUT);
}

TEST_F(BuildTest, SolidityTable) {
    Join(1);
    Build();
    struct Case {
        int code, power;
        bool asPlayer;
        int solid;
    } cases[] = {
        {CELL_SOFT, POWER_GHOST, true, 0},  {CELL_SOFT, POWER_NONE, true, 1},   {CELL_SOFT, POWER_GHOST, false, 1},
        {CELL_TOUGH, POWER_GHOST, true, 0}, {CELL_HARD, POWER_GHOST, true, 1},  {CELL_FLAME, POWER_NONE, false, 1},
        {CELL_FLAME, POWER_NONE, true, 0},  {201, POWER_NONE, true, 0},         {201, POWER_NONE, false, 1},
        {CELL_BOMB, POWER_GHOST, true, 1},  {CELL_BOMB, POWER_NONE, false, 1},  {CELL_EMPTY, POWER_NONE, false, 0},
        {CELL_BLAST, POWER_NONE, true, 0},  {CELL_BURNING, POWER_NONE, true, 0},
    };
    for (const Case& c : cases) {
        Player(1)[P_POWER] = float(c.power);
        // PLAYER_STRIDE asks for row 1, whose power then counts. NO_PLAYER ignores that power, and
        // flames and items, which a player may enter, become solid.
        EXPECT_EQ(app->p_isSolid(c.code, c.asPlayer ? PLAYER_STRIDE : NO_PLAYER), c.solid) << c.code << " " << c.power;
    }
}

TEST_F(BuildTest, NeighbourhoodsWrapAroundTheEdges) {
    Join(1);
    Build();
    // Has to come before the item cells are written, and leaves (1, 1) empty for the down-right
    // check.
    ClearInterior();
    Cell(16, 8)[C_KIND] = 205;  // the far corner
    Cell(16, 1)[C_KIND] = 206;
    Cell(1, 8)[C_KIND] = 207;
    Cell(3, 1)[C_KIND] = 208;   // three to the right of the view's centre
    app->p_GetMatrix(0, 0);
    // Index -1 wraps to the last column and row: from (0, 0), up-left is (16, 8), down-left is
    // (16, 1) and up-right is (1, 8).
    EXPECT_EQ(app->m_Near[NEAR_UP_LEFT], 205);
    EXPECT_EQ(app->m_Near[NEAR_DOWN_LEFT], 206);
    EXPECT_EQ(app->m_Near[NEAR_UP_RIGHT], 207);
    EXPECT_EQ(app->m_Near[NEAR_CENTRE], CELL_HARD);
    EXPECT_EQ(app->m_Near[NEAR_DOWN_RIGHT], CELL_EMPTY);
    // The view is indexed by offsets from its centre, and the negative offset on the next line
    // wraps in the same way.
    EXPECT_EQ(app->m_AIView[AiViewIndex(3, 1)], 208);
    EXPECT_EQ(app->m_AIView[AiViewIndex(-1, -1)], 205);
}

TEST_F(BuildTest, AFullPlayerTableTakesNoMore) {
    app->p_ResetPlayers();
    for (int i = 0; i < PLAYER_ROWS; ++i) app->p_AddPlayer(1, 1, 1, CONTROL_CPU, 6);
    const float before = Player(PLAYER_ROWS)[P_CELLX];
    // This call has its own cell and slot number, so overwriting any row would show up in the
    // slots checked below.
    app->p_AddPlayer(3, 3, 2, CONTROL_CPU, 7);
    for (int row = 1; row <= PLAYER_ROWS; ++row) EXPECT_EQ(Player(row)[P_SLOT], 6);
    EXPECT_EQ(Player(PLAYER_ROWS)[P_CELLX], before);
    EXPECT_EQ(Player(PLAYER_ROWS + 1)[P_STATE], 0);
}

}  // namespace

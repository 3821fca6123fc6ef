// CPU players in real rounds: the bomb limits hold in every tick, they never
// push, rounds replay identically from the same clock, and blasts leave
// items in the expected shares.
#include <cmath>
#include <functional>

#include "host/keycodes.h"
#include "support/round_state.h"
#include "tests/arena/arena_tables.h"
#include "tests/arena/test_host_driver.h"

namespace {

// Real rounds run through RoundSim on the fixture's app. Tests watch the tables after each tick or
// compare fingerprints of the state a round ends in.
class CpuRoundsTest : public ArenaTablesTest {
protected:
    // Members initialise in declaration order and sim is built from driver, so driver has to stay
    // above it.
    TestHostDriver driver{host};
    RoundSim sim{*app, driver};

    // A round of `players` CPU players on `size` from the clock `seconds`;
    // `check` runs after every tick until the round ends or `limit` ticks.
    void PlayRound(int size, int players, double seconds, int limit, const std::function<void(int)>& check) {
        SimOptions options;
        options.size = size;
        options.players = players;
        // Set before StartRound, because the clock is what makes one round differ from another:
        // equal seconds must replay equally.
        host.platform.SetTime(seconds);
        sim.StartRound(options);
        // The tick that ends the round is still checked, since the state is tested before the next
        // tick. A failed ASSERT inside `check` leaves only that call, and the ticks go on.
        for (int tick = 1; tick <= limit && app->m_AppState == APP_ROUND; ++tick) {
            host.Tick();
            check(tick);
        }
    }
    // Bombs on the board per owning row.
    std::vector<int> BombsByRow() {
        // Player rows count from 1, so slot 0 is spare and a row number indexes directly.
        std::vector<int> bombs(PLAYER_ROWS + 1, 0);
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) {
                const float* cell = app->p_Cell(x, y);
                // A bomb's tag is its owner's row times PLAYER_STRIDE, so the division gives the
                // row back: a tag of 3 * PLAYER_STRIDE counts for row 3.
                if (CodeOf(cell[C_KIND]) == CELL_BOMB) ++bombs[size_t(int(cell[C_TAG]) / PLAYER_STRIDE)];
            }
        }
        return bombs;
    }
    uint64_t Fingerprint() {
        return RoundFingerprint(*app);
    }
};

TEST_F(CpuRoundsTest, NeverMoreThanTwoBombsOutWhateverBombMax) {
    // Kept across all three rounds, so a single second bomb in any of them is enough for the final
    // check.
    int mostOut = 0;
    for (int round = 0; round < 3; ++round) {
        PlayRound(SIZE_MEDIUM, 8, 40.0 + round, 6000, [&](int tick) {
            // Raised once the round is running, so that a limit of two can't come from the
            // players' own bomb maximum.
            if (tick == 1) {
                for (int row = 1; row <= PLAYER_ROWS; ++row) P(row)[P_BOMBMAX] = 16;
            }
            const std::vector<int> bombs = BombsByRow();
            for (int row = 1; row <= PLAYER_ROWS; ++row) {
                const int out = bombs[size_t(row)];
                ASSERT_LE(out, 2) << "row " << row << ", tick " << tick;
                mostOut = std::max(mostOut, out);
            }
        });
    }
    EXPECT_EQ(mostOut, 2);  // they do lay a second one
}

TEST_F(CpuRoundsTest, WithPushOrDetonatorOneBombAtATimeAndNothingSlides) {
    PlayRound(SIZE_MEDIUM, 8, 77.0, 6000, [&](int tick) {
        if (tick == 1) {
            for (int row = 1; row <= PLAYER_ROWS; ++row) {
                // Odd rows push and even rows detonate, so one round covers both powers. With a
                // maximum of 16, the limit of one must come from the CPU's choice.
                P(row)[P_POWER] = row % 2 ? POWER_PUSH : POWER_DETONATE;
                P(row)[P_BOMBMAX] = 16;
            }
        }
        const std::vector<int> bombs = BombsByRow();
        for (int row = 1; row <= PLAYER_ROWS; ++row) ASSERT_LE(bombs[size_t(row)], 1) << row << ", tick " << tick;
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) {
                // Checked on every cell, with or without a bomb.
                ASSERT_EQ(app->p_Cell(x, y)[C_SLIDEX], 0) << tick;
                ASSERT_EQ(app->p_Cell(x, y)[C_SLIDEY], 0) << tick;
            }
        }
    });
}

TEST_F(CpuRoundsTest, TheSameClockPlaysTheSameRound) {
    uint64_t prints[3];
    const double clocks[3] = {123.0, 123.0, 124.0};
    for (int i = 0; i < 3; ++i) {
        PlayRound(SIZE_LARGE, 12, clocks[i], 1500, [](int) {});
        prints[i] = Fingerprint();
    }
    EXPECT_EQ(prints[0], prints[1]);
    // A different clock must give a different print; otherwise a constant fingerprint would pass
    // the line above.
    EXPECT_NE(prints[0], prints[2]);
}

TEST_F(CpuRoundsTest, CpuPlayersReadNoDevices) {
    uint64_t prints[2];
    for (int held = 0; held < 2; ++held) {
        // The first pass runs with nothing held and the second with two keys and a pad action
        // down. Both start from clock 55, so held input is the only intended difference.
        if (held) {
            host.PressKey(KEY_LEFT);
            host.PressKey(KEY_SPACE);
            app->m_Pad[ACT_DOWN] = PAD_HELD;
        }
        PlayRound(SIZE_SMALL, 4, 55.0, 1200, [](int) {});
        prints[held] = Fingerprint();
    }
    host.ReleaseKey(KEY_LEFT);
    host.ReleaseKey(KEY_SPACE);
    app->m_Pad[ACT_DOWN] = PAD_RELEASED;
    EXPECT_EQ(prints[0], prints[1]);
}

TEST_F(CpuRoundsTest, TheSimulatorGivesTheSameTableForTheSameSeed) {
    SimOptions options;
    options.rounds = 5;
    options.players = 4;
    options.size = SIZE_SMALL;
    options.items = ITEMS_MODERN;
    options.seed = 9;
    const SimTable first = sim.Run(options);
    // Run again on the same simulator, so anything the first run left behind that affects play
    // would show up too.
    const SimTable second = sim.Run(options);
    EXPECT_EQ(FormatSimTable(options, first), FormatSimTable(options, second));
    EXPECT_EQ(first.lengths, second.lengths);
    // Each of the five rounds must be counted under exactly one outcome.
    EXPECT_EQ(first.won + first.drawn + first.stuck, 5);
    EXPECT_GT(first.itemsTaken, 0);  // CPU players take items like anyone
    EXPECT_EQ(first.deathsUnknown, 0);
    EXPECT_GT(first.deathsOwn + first.deathsOthers, 0);
}

// Soft blocks blown up one by one: the item each leaves under its flame.
TEST_F(CpuRoundsTest, BlastsLeaveItemsInTheirShares) {
    // The shares of a case add up to 1: modern items with the shop on give 3 * .2 + .2 + 5 * .04.
    struct Case {
        int items, shop;
        double none, classic, coin, modern;  // share of nothing, of each of items 1..3, of coins, of each of 5..9
    } cases[] = {{ITEMS_CLASSIC, SHOP_ON, 0, .25, .25, 0},
                 {ITEMS_CLASSIC, SHOP_OFF, .25, .25, 0, 0},
                 {ITEMS_MODERN, SHOP_ON, 0, .2, .2, .04},
                 {ITEMS_MODERN, SHOP_OFF, .2, .2, 0, .04}};
    Map({"#####", "#...#", "#####"});
    const int n = 20000;
    for (const Case& c : cases) {
        app->m_Opt[OPT_ITEMS] = c.items;
        app->m_Opt[OPT_SHOP] = c.shop;
        // Each case starts from the same seed, so the cases differ only in their options.
        bb_random_Seed = 31337;
        int counts[ITEM_GHOST + 1] = {};
        for (int i = 0; i < n; ++i) {
            float* cell = app->p_Cell(2, 1);
            // Both kinds of soft block take turns in the same cell and are counted together, 10000
            // of each.
            cell[C_KIND] = float(i % 2 ? CELL_SOFT : CELL_SOFT_LAST);
            app->p_BlowUp(2, 1);
            ASSERT_EQ(CodeOf(cell[C_KIND]), CELL_BURNING);
            const int under = CodeOf(cell[C_UNDER]);
            ++counts[under == CELL_EMPTY ? ITEM_NONE : ItemOf(under)];
        }
        for (int k = ITEM_NONE; k <= ITEM_GHOST; ++k) {
            // Relies on the item order: nothing, the three classic items, the coin, then the
            // modern ones.
            const double p = k == ITEM_NONE ? c.none : k < ITEM_COIN ? c.classic : k == ITEM_COIN ? c.coin : c.modern;
            // Five standard deviations of a share over n draws: about .015 for p = .25. For p = 0
            // the tolerance is 0, so an item that is switched off may not turn up even once.
            const double tolerance = 5 * std::sqrt(p * (1 - p) / n);
            EXPECT_NEAR(double(counts[k]) / n, p, tolerance) << "items " << c.items << ", shop " << c.shop << ", item " << k;
        }
    }
}

}  // namespace

// Bombs and blasts: laying with the key latch, the fuse, the spreading front,
// burning blocks and their items, chain reactions, killing, shields, coins,
// the halted rule, and p_BlowUp's table.
#include "tests/support/round_fixture.h"

namespace {

using BombTest = RoundTest;

TEST_F(BombTest, OneBombPerPressOnPlainFloorTheFuseFiresOnTick159) {
    OpenRound();
    PlaceAt(1, 3, 3);
    host.PressKey(KEY_SPACE);
    Play();
    ASSERT_EQ(Kind(3, 3), CELL_BOMB);
    // The tag expected for row 1 is PLAYER_STRIDE, not 1, so it is the row's offset in floats.
    EXPECT_EQ(Cell(3, 3)[C_TAG], PLAYER_STRIDE);
    // The laying tick leaves the fuse whole; the first cut comes on the next tick.
    EXPECT_EQ(Cell(3, 3)[C_TIMER], BOMB_FUSE);
    EXPECT_EQ(Cell(3, 3)[C_RANGE], 1);
    EXPECT_EQ(Player(1)[P_LASTBOMBX], 3);
    EXPECT_EQ(app->p_Profile(1)[PF_LATCH], 1);
    // Held key, next cell: no second bomb (and bombMax 1 anyway once counted).
    Player(1)[P_BOMBMAX] = 4;
    // With room for four bombs, the held latch is what keeps this cell empty, not the bomb limit.
    PlaceAt(1, 5, 3);
    Play(3);
    EXPECT_EQ(Kind(5, 3), CELL_EMPTY);
    // The latch clears on a tick that sees the key up, so releasing and pressing again without a
    // Play between them would lay nothing.
    host.ReleaseKey(KEY_SPACE);
    Play();
    EXPECT_EQ(app->p_Profile(1)[PF_LATCH], 0);
    host.PressKey(KEY_SPACE);
    Play();
    EXPECT_EQ(Kind(5, 3), CELL_BOMB);
    host.ReleaseKey(KEY_SPACE);
    // Five ticks have passed since the laying tick (3 held, 1 released, 1 pressed), so 154 more
    // make the 159.
    EXPECT_EQ(TicksUntil(3, 3, CELL_BLAST), 159 - 5);
}

TEST_F(BombTest, LayingRules) {
    struct Case {
        int power, under, bombsOut;
        bool laid;
        int powerAfter;
    } cases[] = {
        {POWER_NONE, CELL_EMPTY, 0, true, POWER_NONE},     {POWER_NONE, ItemCell(ITEM_COIN), 0, false, POWER_NONE},
        {POWER_GHOST, CELL_EMPTY, 0, true, POWER_NONE},    {POWER_GHOST, CELL_SOFT, 0, false, POWER_GHOST},
        {POWER_PUSH, CELL_EMPTY, 1, false, POWER_PUSH},    {POWER_DETONATE, CELL_EMPTY, 1, false, POWER_DETONATE},
        {POWER_RAPID, CELL_EMPTY, 1, true, POWER_RAPID},   {POWER_NONE, CELL_EMPTY, 1, true, POWER_NONE},
    };
    for (const Case& c : cases) {
        OpenRound(1);
        PlaceAt(1, 5, 5);
        // One bomb out still leaves room for a second, so the refusals for push and detonate come
        // from the power and not from the limit.
        Player(1)[P_BOMBMAX] = 2;
        Player(1)[P_POWER] = float(c.power);
        app->p_Profile(1)[PF_MONEY] = 99;  // a coin it cannot take stays underfoot
        Cell(5, 5)[C_KIND] = float(c.under);
        for (int i = 0; i < c.bombsOut; ++i) PutBomb(9, 3 + 2 * i, 1);
        host.PressKey(KEY_SPACE);
        Play();
        EXPECT_EQ(Kind(5, 5) == CELL_BOMB, c.laid) << c.power << " " << c.under;
        // Ghost is used up by laying a bomb but kept when the cell underfoot refuses one.
        EXPECT_EQ(Player(1)[P_POWER], c.powerAfter) << c.power;
        // The detonator's press with a bomb out sets the latch as it fires.
        const bool fired = c.power == POWER_DETONATE && c.bombsOut > 0;
        // The conditional binds last, so the whole "or" picks 1 or 0. Rapid lays without setting
        // the latch, which lets a held key go on laying.
        EXPECT_EQ(app->p_Profile(1)[PF_LATCH], (c.laid && c.power != POWER_RAPID) || fired ? 1 : 0) << c.power;
        // A tick with the key up clears the latch, so the next case begins with a fresh press.
        host.ReleaseKey(KEY_SPACE);
        Play();
    }
}

TEST_F(BombTest, RangeOneSpreadsOnItsSecondTickAndBecomesAFlame) {
    OpenRound();
    // A fuse of 0.2 is less than the 0.5 cut each tick, so the bomb goes off on the very next
    // tick.
    PutBomb(5, 5, 0, 0.2f);
    Play();
    ASSERT_EQ(Kind(5, 5), CELL_BLAST);
    Play();
    EXPECT_EQ(Kind(5, 5), CELL_BLAST);
    EXPECT_EQ(Kind(4, 5), CELL_EMPTY);
    Play();
    EXPECT_EQ(Kind(5, 5), CELL_FLAME);
    for (auto c : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) EXPECT_EQ(Kind(c.first, c.second), CELL_FLAME);
    EXPECT_EQ(Kind(3, 5), CELL_EMPTY);
    // A flame lives 40 ticks.
    EXPECT_EQ(TicksUntil(5, 5, CELL_EMPTY), 40);
}

TEST_F(BombTest, TheFrontReachesDistanceDOnTick2D) {
    OpenRound();
    PutBomb(8, 1, 0, 0.2f, 5);
    Play();
    for (int d = 1; d <= 5; ++d) {
        // The first Play only turned the bomb into a centre. From there the front needs two ticks
        // per cell, so distance 3 burns on tick 6.
        Play(2);
        EXPECT_EQ(Kind(8 - d, 1), CELL_FLAME) << d;
        if (d < 5) {
            EXPECT_EQ(Kind(8 - d - 1, 1), CELL_EMPTY) << d;
        }
    }
    // The centre turns to flame once the front has covered its range, here on tick 10 along with
    // distance 5.
    EXPECT_EQ(Kind(8, 1), CELL_FLAME);
}

TEST_F(BombTest, ASoftBlockBurnsStopsTheBlastAndLeavesItsItem) {
    OpenRound();
    Cell(4, 5)[C_KIND] = CELL_SOFT;
    PutBomb(7, 5, 0, 0.2f, 4);
    Play();
    int burnt = 0;
    // Stops at the first burning tick; burnt stays 0 if the block is not reached within 8 ticks.
    for (int t = 1; t <= 8 && !burnt; ++t) {
        Play();
        if (Kind(4, 5) == CELL_BURNING) burnt = t;
    }
    ASSERT_EQ(burnt, 6);  // distance 3
    // While the cell burns, the item waits in C_UNDER and becomes the kind when the fire ends.
    const int item = CodeOf(Cell(4, 5)[C_UNDER]);
    EXPECT_TRUE(item >= 201 && item <= 204) << item;
    EXPECT_EQ(Kind(5, 5), CELL_FLAME);
    // Range 4 would reach x = 3 on tick 8, so an empty cell there shows that the block stopped the
    // front.
    Play(2);
    EXPECT_EQ(Kind(3, 5), CELL_EMPTY);  // the blast went no further
    EXPECT_EQ(Kind(4, 5), CELL_BURNING);
    Play(37);
    EXPECT_EQ(Kind(4, 5), CELL_BURNING);
    Play();
    EXPECT_EQ(Kind(4, 5), item);  // 40 ticks after the burn
    EXPECT_EQ(Cell(4, 5)[C_UNDER], 0);
}

TEST_F(BombTest, ToughBlocksLoseOneLayerPerBlast) {
    OpenRound();
    const int layers[] = {CELL_TOUGH, CELL_TOUGH_HIT, CELL_SOFT_LAST};
    const int next[] = {CELL_TOUGH_HIT, CELL_SOFT_LAST};
    for (int i = 0; i < 2; ++i) {
        // Clears the timer and the layer underneath too, so the second pass does not inherit the
        // first one's burn.
        std::memset(Cell(5, 5), 0, sizeof(float) * CELL_STRIDE);
        Cell(5, 5)[C_KIND] = float(layers[i]);
        app->p_BlowUp(5, 5);
        EXPECT_EQ(Kind(5, 5), CELL_BURNING);
        // The weaker layer waits in C_UNDER and replaces the burning cell after 40 ticks, so one
        // blast cannot take two layers.
        EXPECT_EQ(Cell(5, 5)[C_UNDER], next[i]);
        EXPECT_EQ(TicksUntil(5, 5, next[i]), 40);
    }
}

TEST_F(BombTest, TwoBombsInLineChainWithinFourOrFiveTicks) {
    struct Case {
        int second;
        int ticks;
    } cases[] = {{6, 4}, {4, 5}};  // ticks after the fuse cut: the second bomb later or earlier in the pass
    for (const Case& c : cases) {
        OpenRound();
        PutBomb(5, 3, 0, 0.2f, 2);
        PutBomb(c.second, 3, 0);
        Play();
        ASSERT_EQ(Kind(5, 3), CELL_BLAST);
        Play(2);  // the front reaches distance 1 on its second tick
        // The front sets the fuse to 2. A bomb at x = 6 comes later in the same pass and is cut to
        // 1.5 at once; one at x = 4 has already been passed and keeps 2.
        EXPECT_EQ(Cell(c.second, 3)[C_TIMER], c.second > 5 ? 1.5f : 2.0f);
        // The bomb fires when its fuse drops below zero: 1.5 takes four cuts of 0.5, and 2.0 takes
        // five.
        EXPECT_EQ(TicksUntil(c.second, 3, CELL_BLAST, 10), c.ticks) << c.second;
        EXPECT_EQ(Kind(c.second == 6 ? 7 : 3, 3), CELL_EMPTY);  // closed behind the second bomb
    }
}

TEST_F(BombTest, TheCentreDoesNotKillItsFlameDoes) {
    OpenRound();
    PlaceAt(1, 3, 3);
    PutBomb(3, 3, 1, 0.2f, 2);
    Play();
    ASSERT_EQ(Kind(3, 3), CELL_BLAST);
    // Range 2 takes four ticks to spread, and the centre becomes a flame on the last of them.
    Play(4);
    EXPECT_EQ(Kind(3, 3), CELL_FLAME);
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_ALIVE);
    Play();
    // The state is one below PSTATE_DYING because the countdown already runs on the tick of the
    // kill.
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_DYING - 1);
}

TEST_F(BombTest, AnUnusedShieldTakesOneFlameThenRunsOut) {
    OpenRound();
    PlaceAt(1, 3, 3);
    Player(1)[P_SHIELD] = SHIELD_UNUSED;
    Play();
    Cell(3, 3)[C_KIND] = CELL_FLAME;
    Cell(3, 3)[C_TIMER] = FLAME_LIFE;
    Play();
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_ALIVE);
    EXPECT_EQ(Player(1)[P_SHIELD], 117);  // 119, then the countdown of 2 a tick
    // The same flame is still burning underfoot, so the running shield has to protect on each of
    // these ticks.
    Play(10);
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_ALIVE);
    int gone = 0;
    for (int t = 1; t < 80 && !gone; ++t) {
        Play();
        if (Player(1)[P_SHIELD] == 0) gone = t;
    }
    // 117 less ten cuts of 2 leaves 97, about 49 more ticks. The first flame has burnt out by
    // then, so a second one is needed to show that the shield is gone.
    EXPECT_GT(gone, 40);
    Cell(3, 3)[C_KIND] = CELL_FLAME;
    Cell(3, 3)[C_TIMER] = FLAME_LIFE;
    Play();
    EXPECT_EQ(Player(1)[P_STATE], PSTATE_DYING - 1);
}

TEST_F(BombTest, KilledPlayersScatterCoinsOnlyWithTheShopOn) {
    for (int shop : {SHOP_ON, SHOP_OFF}) {
        NewMatch();
        app->m_Opt[OPT_SHOP] = shop;
        OpenRound();
        PlaceAt(1, 7, 4);
        Play();
        // The flame is set by hand, with no bomb or soft block involved, so the coins counted
        // below come from the dead player.
        Cell(7, 4)[C_KIND] = CELL_FLAME;
        Cell(7, 4)[C_TIMER] = FLAME_LIFE;
        Play();
        ASSERT_GT(Player(1)[P_STATE], PSTATE_ALIVE);
        int coins = 0;
        for (int x = 1; x < 16; ++x) {
            for (int y = 1; y < 8; ++y) coins += Kind(x, y) == ItemCell(ITEM_COIN);
        }
        if (shop == SHOP_ON) {
            EXPECT_GT(coins, 2);
            EXPECT_LT(coins, 30);
        } else {
            EXPECT_EQ(coins, 0);
        }
    }
}

TEST_F(BombTest, HaltedFusesAndFlamesStandWhileACentreSpreads) {
    OpenRound();
    PutBomb(3, 3, 0, 50);
    PutBomb(9, 5, 0, 0.2f, 3);
    Cell(13, 3)[C_KIND] = CELL_FLAME;
    Cell(13, 3)[C_TIMER] = 60;
    // One tick before the halt cuts the fuse to 49.5 and the flame to 58, the values that must
    // still stand after four halted ticks.
    Play();
    ASSERT_EQ(Kind(9, 5), CELL_BLAST);
    app->m_Paused = 1;  // as the pause menu opens
    app->m_PauseDir = 1;
    Play(4);
    EXPECT_EQ(Cell(3, 3)[C_TIMER], 49.5f);
    EXPECT_EQ(Cell(13, 3)[C_TIMER], 58);
    // The spread counter still advances once a tick: 4 puts the front at distance 2, which is x =
    // 7. Range 3 needs 6, so the centre is still spreading.
    EXPECT_EQ(Cell(9, 5)[C_SPREAD], 4);
    EXPECT_EQ(Kind(7, 5), CELL_FLAME);
}

// The result of a blast per kind, and the draws it makes: 1 to 3 for the item,
// 2 more when a flame or burning cell is made.
TEST_F(BombTest, BlowUpTable) {
    struct Case {
        int kind, items;
        int kindAfter, underAfter;  // -1: an item cell
        int draws;
    } cases[] = {
        {CELL_EMPTY, ITEMS_CLASSIC, CELL_FLAME, 0, 3},     {CELL_TOUGH, ITEMS_CLASSIC, CELL_BURNING, CELL_TOUGH_HIT, 3},
        {CELL_TOUGH_HIT, ITEMS_CLASSIC, CELL_BURNING, CELL_SOFT_LAST, 3},
        {CELL_SOFT, ITEMS_CLASSIC, CELL_BURNING, -1, 3},   {CELL_SOFT_LAST, ITEMS_CLASSIC, CELL_BURNING, -1, 3},
        {205, ITEMS_CLASSIC, CELL_BURNING, 0, 3},          {CELL_HARD, ITEMS_CLASSIC, CELL_HARD, 0, 1},
        {CELL_BLAST, ITEMS_CLASSIC, CELL_BLAST, 0, 1},     {CELL_FLAME, ITEMS_CLASSIC, CELL_FLAME, 0, 1},
        {CELL_BURNING, ITEMS_CLASSIC, CELL_BURNING, 0, 1}, {CELL_HARD, ITEMS_MODERN, CELL_HARD, 0, 2},
    };
    OpenRound();
    for (const Case& c : cases) {
        app->m_Opt[OPT_ITEMS] = c.items;
        std::memset(Cell(5, 5), 0, sizeof(float) * CELL_STRIDE);
        Cell(5, 5)[C_KIND] = float(c.kind);
        bb_random_Seed = 1;  // its second draw is above 1/5: no modern item, no third draw
        app->p_BlowUp(5, 5);
        EXPECT_EQ(Kind(5, 5), c.kindAfter) << c.kind;
        if (c.underAfter < 0) {
            EXPECT_TRUE(IsItem(CodeOf(Cell(5, 5)[C_UNDER]))) << c.kind;
        } else {
            EXPECT_EQ(Cell(5, 5)[C_UNDER], c.underAfter) << c.kind;
        }
        // The state must match exactly: a draw more or less would shift all later random results
        // of the round.
        EXPECT_EQ(bb_random_Seed, AdvanceSeed(1, c.draws)) << c.kind;
        // In this table three draws mark the cells that were newly set alight; a cell already
        // burning or in flames does not get its timer renewed.
        if (c.draws == 3) {
            EXPECT_EQ(Cell(5, 5)[C_TIMER], FLAME_LIFE) << c.kind;
        }
    }
    Cell(5, 5)[C_KIND] = CELL_BOMB;
    Cell(5, 5)[C_TIMER] = 60;
    app->p_BlowUp(5, 5);
    // A blast only shortens a fuse: 60 drops to CHAIN_FUSE, while the 1 set next is already
    // shorter and stays.
    EXPECT_EQ(Cell(5, 5)[C_TIMER], CHAIN_FUSE);
    Cell(5, 5)[C_TIMER] = 1;
    app->p_BlowUp(5, 5);
    EXPECT_EQ(Cell(5, 5)[C_TIMER], 1);
}

TEST_F(BombTest, ShopOffTurnsCoinsIntoNothing) {
    app->m_Opt[OPT_SHOP] = SHOP_OFF;
    OpenRound();
    int nothing = 0, coins = 0;
    for (int i = 0; i < 200; ++i) {
        // The last call left the cell burning, and a burning cell ignores a blast, so the soft
        // block has to be put back each time.
        Cell(5, 5)[C_KIND] = CELL_SOFT;
        app->p_BlowUp(5, 5);
        nothing += Cell(5, 5)[C_UNDER] == 0;
        coins += Cell(5, 5)[C_UNDER] == ItemCell(ITEM_COIN);
    }
    EXPECT_EQ(coins, 0);
    // A quarter of 200 draws gives about 50, with a standard deviation near 6, so both limits lie
    // about four or more deviations away.
    EXPECT_GT(nothing, 25);
    EXPECT_LT(nothing, 80);
}

}  // namespace

// The "Sharp" and "Expert" CPU levels on hand-drawn arenas, in real round
// ticks: out of a dead end beside its own bomb, not into a lane a chain
// will reach, no bomb without a way out, an item two cells away, a pushed
// bomb toward a trapped opponent, Expert's walk to a bomb that shuts an
// opponent in, Expert's eagerness for items that make it stronger, the
// margin a walker keeps from a burn window; and no draw from the shared
// generator.
#include <algorithm>

#include "game/arena/cpu_sharp.h"
#include "support/round_state.h"
#include "tests/arena/arena_tables.h"
#include "tests/arena/test_host_driver.h"

namespace {

class SharpTest : public ArenaTablesTest {
protected:
    int row = 0, other = 0;
    // The map, a CPU player of `skill` at (x, y), and a joystick player (who
    // presses nothing) at (ox, oy) so that the round stays undecided.
    void Begin(std::initializer_list<const char*> rows, int x, int y, int skill, int ox, int oy) {
        ClearTables();
        Map(rows);
        app->m_Opt[OPT_CPU_SKILL] = skill;
        row = AddPlayer(x, y, CONTROL_CPU, 6);
        app->m_Opt[OPT_CPU_SKILL] = SKILL_CLASSIC;
        other = AddPlayer(ox, oy, CONTROL_JOY_FIRST, 2);
        app->m_Opt[OPT_TIMER] = 0;
        app->m_ReadyTicks = 0;
        app->m_RoundOverTicks = 0;
        app->m_AppState = APP_ROUND;
    }
    float* Bomb(int x, int y, int owner, float timer, int range) {
        float* cell = app->p_Cell(x, y);
        cell[C_KIND] = CELL_BOMB;
        cell[C_TAG] = float(owner * PLAYER_STRIDE);
        cell[C_TIMER] = timer;
        cell[C_RATE] = 0.5f;
        cell[C_RANGE] = float(range);
        return cell;
    }
    int Bombs() {
        int n = 0;
        for (int x = 0; x <= app->m_ArenaW; ++x) {
            for (int y = 0; y <= app->m_ArenaH; ++y) n += Kind(x, y) == CELL_BOMB;
        }
        return n;
    }
    // Ticks the round; `each` sees every tick's number.
    template <class F>
    void Play(int ticks, F each) {
        for (int tick = 1; tick <= ticks && app->m_AppState == APP_ROUND; ++tick) {
            host.Tick();
            each(tick);
        }
    }
    bool Alive(int r) { return P(r)[P_STATE] == PSTATE_ALIVE; }
    int CellX(int r) { return int(P(r)[P_CELLX]); }
    int CellY(int r) { return int(P(r)[P_CELLY]); }
};

TEST_F(SharpTest, BesideItsOwnFreshBombInADeadEndItWalksOutTheOpenSide) {
    // A dead end at the left; the way out runs right, then down round a corner.
    const auto map = {"##########", "#......###", "######.###", "######.###", "##########", "#.########",
                      "##########"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 2, 1, skill, 1, 5);
        Bomb(1, 1, row, 79, 5);  // reaches (2..6, 1)
        int leftAt = 0;
        Play(260, [&](int tick) {
            ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick;
            if (!leftAt && CellY(row) >= 2) leftAt = tick;
        });
        EXPECT_GT(leftAt, 0) << "it went down the open side, skill " << skill;
        EXPECT_LT(leftAt, 159) << "before the bomb went off, skill " << skill;
        EXPECT_EQ(CellX(row), 6) << skill;
    }
}

TEST_F(SharpTest, ItDoesNotWalkIntoALaneAChainWillReachBeforeItCanLeave) {
    // A range item four cells along the lane. The bomb under the lane alone
    // would let the player cross (4, 1) long before it goes off; the bomb
    // below that one goes off in 21 ticks and sets it off, and (4, 1) then
    // burns from about tick 29 to 60, just when the player would cross.
    // The opponent is walled in beyond the item, so the hunt leads the same way.
    const auto map = {"#########", "#.......#", "####.####", "####.####", "#########", "#######.#", "#########"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 2, 1, skill, 7, 5);
        app->p_Cell(6, 1)[C_KIND] = float(ItemCell(ITEM_RANGE));
        Bomb(4, 2, other, 70, 1);  // laid 18 ticks ago: a Sharp player has noticed it
        Bomb(4, 3, other, 10, 1);
        bool inLaneWhileBurning = false;
        Play(200, [&](int tick) {
            ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick;
            const float* cell = app->p_Cell(CellX(row), CellY(row));
            if (CodeOf(cell[C_KIND]) == CELL_FLAME && cell[C_TIMER] > FLAME_KILLS_ABOVE) inLaneWhileBurning = true;
        });
        EXPECT_FALSE(inLaneWhileBurning) << skill;
    }
}

TEST_F(SharpTest, ABlastPassesWhatBurnsAwayBeforeItEnds) {
    // A bomb at (1, 1) with a blast of three; (3, 1) burns now or is a soft
    // block another bomb burns first. The blast reaches (4, 1) when (3, 1)
    // is gone before the blast is over, and not when it is gone later.
    const auto map = {"#########", "#.......#", "#########"};
    struct Case {
        const char* what;
        int kind;         // of (3, 1): burning, or a soft block
        float life;       // left to the burning cell
        int under;        // what the burning cell leaves
        float fuse;       // of the bomb at (1, 1)
        bool opener;      // a bomb at (4, 1) sets the soft block burning in 7 ticks
        int16_t lastKill; // (4, 1) kills until at least this tick (0: never from the bomb at (1, 1))
    } cases[] = {
        {"floor again in 6 ticks, blast in 159", CELL_BURNING, 10, CELL_EMPTY, 79, false, 165},
        {"an item again in 6 ticks (it may be taken)", CELL_BURNING, 10, ItemCell(ITEM_RANGE), 79, false, 165},
        {"burning until tick 40, blast from 11 to 17", CELL_BURNING, 79, CELL_EMPTY, 5, false, 0},
        {"opened at tick 7, burnt away by 47, blast in 159", CELL_SOFT, 0, CELL_EMPTY, 79, true, 165},
    };
    for (const Case& c : cases) {
        Begin(map, 7, 1, SKILL_SHARP, 6, 1);
        Bomb(1, 1, other, c.fuse, 3);
        float* cell = app->p_Cell(3, 1);
        cell[C_KIND] = float(c.kind);
        cell[C_TIMER] = c.life;
        cell[C_UNDER] = float(c.under);
        if (c.opener) Bomb(4, 1, other, 2, 1);
        app->m_ThreatsMoved = 1;
        const Sight& sight = SharpSight(*app);
        const int at = sight.Index(4, 1);
        if (c.lastKill == 0) {
            EXPECT_EQ(sight.now.from[at], NEVER) << c.what;
        } else {
            EXPECT_GE(sight.now.to[at], c.lastKill) << c.what;
        }
    }
}

TEST_F(SharpTest, AWiderMarginEntersACellThatStopsBurningOnlyThatMuchLater) {
    // A flame two cells right kills for 20 more ticks; walking there at a
    // tenth of a cell a tick would bring the walker in at tick 20. It waits
    // next to it until the flame is over and the margin has passed: 4 ticks
    // later with a margin of 6 than with the usual 2. Expert's way out from
    // its own bomb keeps the wider margin.
    const auto map = {"#######", "#.....#", "#######"};
    Begin(map, 1, 1, SKILL_EXPERT, 5, 1);
    float* flame = app->p_Cell(3, 1);
    flame[C_KIND] = CELL_FLAME;
    flame[C_TIMER] = FLAME_KILLS_ABOVE + FLAME_DECAY * 20;
    app->m_ThreatsMoved = 1;
    const Sight& sight = SharpSight(*app);
    auto arrival = [&](int margin) {
        static Reach reach;
        Walker walker{1, 1, 0, 0, 0.1f, false, 600, 600};
        walker.margin = margin;
        SearchReach(sight, sight.now, walker, reach);
        for (int s = 0; s < reach.count; ++s) {
            if (reach.states[s].cell == sight.Index(3, 1)) return int(reach.states[s].arrive);
        }
        return -1;
    };
    const int usual = arrival(SAFETY_TICKS), wide = arrival(6);
    EXPECT_EQ(usual, 28) << "waits from tick 10 to 18 next to the flame";
    EXPECT_EQ(wide, usual + 4);
}

TEST_F(SharpTest, ItDoesNotHideBehindACellThatBurnsAwayBeforeItsBombGoesOff) {
    // On its own fresh bomb; below, a cell that burns for a few ticks more
    // and a pocket behind it, in the bomb's line once the cell is floor
    // again. The way out is along the top and down at (5, 2).
    const auto map = {"#######", "#.....#", "###x#.#", "###.#.#", "#######", "#.#####", "#######"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 3, 1, skill, 1, 5);
        app->p_Cell(3, 2)[C_TIMER] = 20;
        app->p_Cell(3, 2)[C_UNDER] = CELL_EMPTY;
        Bomb(3, 1, row, 79, 3);
        Play(260, [&](int tick) { ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick; });
        EXPECT_EQ(CellX(row), 5) << skill;
    }
}

TEST_F(SharpTest, OnAWayThroughALaneThatBurnsLaterItGoesOnWhileThereIsTime) {
    // The item at (4, 3) is reached along the top lane, which the bomb at
    // (1, 1) sweeps in 141 ticks; the player crosses the lane long before.
    // Turning back to the nearest cell out of the lane at every step into
    // it would hold it there until the blast is over.
    const auto map = {"#########", "#.......#", "####.##.#", "####.##.#", "#########", "####.####", "#########"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 7, 3, skill, 4, 5);
        app->p_Cell(4, 3)[C_KIND] = float(ItemCell(ITEM_EXTRA_BOMB));
        Bomb(1, 1, other, 70, 8);  // laid 18 ticks ago: a Sharp player has noticed it
        int takenAt = 0;
        Play(200, [&](int tick) {
            ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick;
            if (!takenAt && Kind(4, 3) == CELL_EMPTY) takenAt = tick;
        });
        EXPECT_GT(takenAt, 0) << skill;
        EXPECT_LT(takenAt, 141) << "before the bomb goes off, skill " << skill;
    }
}

TEST_F(SharpTest, ItWaitsWhereItIsSafeNotInACellThatBurnsBeforeItsWayOpens) {
    // The item at (3, 1) lies beyond a flame at (3, 2) that kills for 30
    // ticks; (3, 3) below it burns from tick 30 to 60 in the blast of the bomb
    // at (5, 3). The player at (2, 3) cannot be through both in time, so it
    // waits at (2, 3): waiting in (3, 3) for the flame to end would leave it
    // in the blast.
    const auto map = {"#######", "#.#1###", "###f###", "#.....#", "#######", "#.#####", "#######"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 2, 3, skill, 1, 1);
        P(row)[P_SPEED] = 0.1f;
        app->p_Cell(3, 2)[C_TIMER] = FLAME_LIFE;
        Bomb(5, 3, other, 12.5f, 2);  // goes off in 26 ticks
        int enteredAt = 0, takenAt = 0;
        Play(200, [&](int tick) {
            ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick;
            if (!enteredAt && CellX(row) == 3) enteredAt = tick;
            if (!takenAt && Kind(3, 1) == CELL_EMPTY) takenAt = tick;
        });
        EXPECT_GT(enteredAt, 60) << "after the blast, skill " << skill;
        EXPECT_GT(takenAt, 0) << skill;
    }
}

TEST_F(SharpTest, ItNeverLaysABombWithoutAWayOut) {
    // Blocks worth opening on every side, but no cell to hide in: a pocket of
    // one cell, and a straight dead end shorter than the blast.
    struct Case {
        std::initializer_list<const char*> map;
        int x, y, ox, oy;
    } cases[] = {
        {{"#######", "###s###", "##s.s##", "###s###", "#######", "#.#####", "#######"}, 3, 2, 1, 5},
        {{"#######", "#s...s#", "#######", "#.#####", "#######"}, 2, 1, 1, 3},
    };
    for (const Case& c : cases) {
        for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
            Begin(c.map, c.x, c.y, skill, c.ox, c.oy);
            P(row)[P_RANGE] = 3;  // longer than the straight dead end
            Play(300, [&](int tick) { ASSERT_EQ(Bombs(), 0) << "skill " << skill << ", tick " << tick; });
            EXPECT_TRUE(Alive(row));
        }
    }
}

TEST_F(SharpTest, ItLaysNoBombWhoseOnlyWayOutAnOpponentCouldBlockFirst) {
    // A corridor with a soft block at its closed end and its one way out
    // at the other, round the corner or out of the blast's reach. An opponent standing in the corridor
    // (with a bomb in hand) could lay one in the way before the player gets
    // past: no bomb. With the opponent walled in elsewhere, the block is opened;
    // and after long without a bomb out, the player takes that risk.
    const auto map = {"##########", "##s.....##", "#######.##", "#######.##", "##########", "#.########",
                      "##########"};
    struct Case {
        int ox, oy;
        float idle;  // ticks it has had no bomb out
        bool lays;
    } cases[] = {{6, 1, 0, false}, {1, 5, 0, true}, {6, 1, IDLE_TICKS - 200, false}, {6, 1, IDLE_TICKS, true}};
    for (const Case& c : cases) {
        for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
            Begin(map, 3, 1, skill, c.ox, c.oy);
            P(row)[P_SHARP_IDLE] = c.idle;
            P(row)[P_RANGE] = 3;  // from anywhere in the corridor the blast reaches past the opponent
            int most = 0;
            Play(200, [&](int tick) {
                ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick;
                most = std::max(most, Bombs());
            });
            EXPECT_EQ(most > 0, c.lays) << "opponent at " << c.ox << ", idle " << c.idle << ", skill " << skill;
        }
    }
}

TEST_F(SharpTest, OnceWearyItTriesAgainTheSpotItFoundWithoutAWayOut) {
    // Late in a round, in the opponent's own cell on an open floor: the spot
    // was found without a way out the opponent could not shut. A player that
    // has laid nothing for long lays there after all, and so does any player
    // once a round without a timer has gone on for very long (two careful
    // players would never end it); before that it does not come back to it.
    const auto map = {"#########", "#.......#", "#.#.#.#.#", "#.......#", "#.#.#.#.#", "#.......#", "#########"};
    struct Case {
        float idle, ticks;
        bool lays;
    } cases[] = {{0, 2 * IDLE_TICKS, false},
                 {IDLE_TICKS, 2 * IDLE_TICKS, true},
                 {0, LONG_ROUND_TICKS - 100, false},
                 {0, LONG_ROUND_TICKS, true}};
    for (const Case& c : cases) {
        for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
            Begin(map, 3, 3, skill, 3, 3);
            P(row)[P_SHARP_TICKS] = c.ticks;  // late in the round: an opponent near is worth a bomb
            P(row)[P_SHARP_IDLE] = c.idle;
            P(row)[P_SHARP_BAD_X] = 3;
            P(row)[P_SHARP_BAD_Y] = 3;
            bool laidThere = false;
            Play(60, [&](int) { laidThere = laidThere || Kind(3, 3) == CELL_BOMB; });
            EXPECT_EQ(laidThere, c.lays) << "idle " << c.idle << ", ticks " << c.ticks << ", skill " << skill;
        }
    }
}

TEST_F(SharpTest, OnceWearyItLaysWhateverItemsTheBlastWouldBurn) {
    // Beside: in the opponent's own cell, an item at each end of the row; the
    // bomb would burn both and catch nobody in line. Walled in: a soft block
    // on one side, an item in the other line of its blast and the opponent
    // beyond the block, out of reach; the bomb would open one block and burn
    // one item. Fresh, neither is worth it; after long without a bomb out, it
    // lays all the same, and walled in it hides round the corner while the
    // block burns.
    const std::initializer_list<const char*> beside = {"#########", "#.......#", "#.#.#.#.#", "#3.....1#",
                                                       "#.#.#.#.#", "#.......#", "#########"};
    const std::initializer_list<const char*> walledIn = {"#############", "#3...s......#", "##.##########",
                                                         "#############"};
    struct Case {
        std::initializer_list<const char*> map;
        int y, ox, oy, range;  // the player stands at (4, y)
        float idle;
        bool lays;
        int blockX;  // a block in the player's row the bomb opens (-1: none)
    } cases[] = {{beside, 3, 4, 3, 4, 0, false, -1},
                 {beside, 3, 4, 3, 4, IDLE_TICKS, true, -1},
                 {walledIn, 1, 11, 1, 3, 0, false, -1},
                 {walledIn, 1, 11, 1, 3, IDLE_TICKS, true, 5}};
    for (const Case& c : cases) {
        for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
            Begin(c.map, 4, c.y, skill, c.ox, c.oy);
            P(row)[P_RANGE] = float(c.range);
            P(row)[P_SHARP_TICKS] = 2 * IDLE_TICKS;  // late in the round: an opponent near is worth a bomb
            P(row)[P_SHARP_IDLE] = c.idle;
            bool laid = false;
            Play(30, [&](int) { laid = laid || Bombs() > 0; });
            EXPECT_EQ(laid, c.lays) << "opponent at " << c.ox << ", idle " << c.idle << ", skill " << skill;
            if (c.blockX < 0) continue;
            Play(400, [&](int tick) { ASSERT_TRUE(Alive(row)) << "skill " << skill << ", tick " << tick; });
            EXPECT_FALSE(IsBlock(Kind(c.blockX, c.y))) << "the block is open, skill " << skill;
        }
    }
}

TEST_F(SharpTest, InAVeryLongRoundBlocksWeighAgainstTheHuntAsEarlyInTheRound) {
    // The opponent is walled in below the corridor's left half; three blocks
    // wait round its right end. Late in a round the hunt counts twice, and
    // the player keeps to the cell nearest the opponent; once a round has
    // gone on for very long it counts once again, so the player opens the
    // blocks (two careful players hunting each other with one bomb apiece
    // would otherwise circle for ever on an empty arena).
    const auto map = {"############", "#########s##", "#.........s#", "#########s##", "############",
                      "###.########", "############"};
    struct Case {
        float ticks;
        bool opens;
    } cases[] = {{LONG_ROUND_TICKS - 1000, false}, {LONG_ROUND_TICKS, true}};
    for (const Case& c : cases) {
        for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
            Begin(map, 5, 2, skill, 3, 5);
            P(row)[P_SHARP_TICKS] = c.ticks;
            int farthest = 0;
            Play(300, [&](int) { farthest = std::max(farthest, CellX(row)); });
            const bool opened = Kind(9, 1) != CELL_SOFT || Kind(10, 2) != CELL_SOFT || Kind(9, 3) != CELL_SOFT;
            EXPECT_EQ(opened, c.opens) << "ticks " << c.ticks << ", skill " << skill;
            EXPECT_EQ(farthest == 9, c.opens) << "ticks " << c.ticks << ", skill " << skill;
        }
    }
}

TEST_F(SharpTest, ExpertGoesFirstToTheCellWhereItsBombShutsAnOpponentInACorridorEnd) {
    // The opponent stands still at the closed end of a corridor. One step
    // down lies a cell whose bomb would open three blocks; two steps along
    // the corridor, a bomb shuts the opponent in and reaches it. Sharp opens
    // the blocks first; Expert looks ahead at what the opponent could do
    // after each bomb and lays the trap.
    const auto map = {"########", "#......#", "##s.s###", "###s####", "########"};
    struct Case {
        int skill, firstX, firstY;
        bool caught;  // the opponent dies before that first bomb's blast is over
    } cases[] = {{SKILL_SHARP, 3, 2, false}, {SKILL_EXPERT, 5, 1, true}};
    for (const Case& c : cases) {
        Begin(map, 3, 1, c.skill, 6, 1);
        P(row)[P_RANGE] = 1;
        P(other)[P_RANGE] = 1;
        int firstX = -1, firstY = -1;
        Play(240, [&](int) {
            for (int x = 0; x <= app->m_ArenaW && firstX < 0; ++x) {
                for (int y = 0; y <= app->m_ArenaH && firstX < 0; ++y) {
                    if (Kind(x, y) == CELL_BOMB) firstX = x, firstY = y;
                }
            }
        });
        EXPECT_EQ(firstX, c.firstX) << "skill " << c.skill;
        EXPECT_EQ(firstY, c.firstY) << "skill " << c.skill;
        EXPECT_EQ(!Alive(other), c.caught) << "skill " << c.skill;
        EXPECT_TRUE(Alive(row)) << "skill " << c.skill;
    }
}

TEST_F(SharpTest, ItPicksAnItemTwoCellsAwayWhenNoDangerIsNear) {
    const auto map = {"#######", "#.....#", "#######", "#.#####", "#######"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 1, 1, skill, 1, 3);
        app->p_Cell(3, 1)[C_KIND] = float(ItemCell(ITEM_EXTRA_BOMB));
        int takenAt = 0;
        Play(120, [&](int tick) {
            if (!takenAt && Kind(3, 1) == CELL_EMPTY) takenAt = tick;
        });
        EXPECT_GT(takenAt, 0) << skill;
        EXPECT_LE(takenAt, 60) << "two cells at 20 ticks a cell, and a look, skill " << skill;
        EXPECT_EQ(P(row)[P_BOMBMAX], 2.0f) << skill;
    }
}

TEST_F(SharpTest, ExpertGoesForAnExtraBombBeforeBlocksWhereSharpOpensTheBlocksFirst) {
    // Two cells left, an extra bomb; two cells right, a cell whose bomb (a
    // blast of one) would open three blocks. The opponent is walled in
    // straight below, as near to either side. Sharp opens the blocks first;
    // Expert, eager to grow, takes the item first.
    const auto map = {"###########", "#######s###", "#.......s.#", "#######s###", "#####.#####", "#####.#####",
                      "###########"};
    struct Case {
        int skill;
        bool itemFirst;
    } cases[] = {{SKILL_SHARP, false}, {SKILL_EXPERT, true}};
    for (const Case& c : cases) {
        Begin(map, 5, 2, c.skill, 5, 5);
        P(row)[P_RANGE] = 1;
        app->p_Cell(3, 2)[C_KIND] = float(ItemCell(ITEM_EXTRA_BOMB));
        int takenAt = 0, laidAt = 0;
        Play(240, [&](int tick) {
            if (!takenAt && Kind(3, 2) == CELL_EMPTY) takenAt = tick;
            if (!laidAt && Kind(7, 2) == CELL_BOMB) laidAt = tick;
        });
        ASSERT_GT(takenAt + laidAt, 0) << "it did one of them, skill " << c.skill;
        const bool itemFirst = takenAt > 0 && (laidAt == 0 || takenAt < laidAt);
        EXPECT_EQ(itemFirst, c.itemFirst) << "item at tick " << takenAt << ", bomb at tick " << laidAt << ", skill "
                                          << c.skill;
    }
}

TEST_F(SharpTest, WithPushItMovesItsBombTowardATrappedOpponent) {
    // The opponent stands at the end of the corridor with nowhere to go; the
    // CPU player's bomb lies three cells short of it with a blast of two.
    const auto map = {"###########", "#........##", "###########"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 2, 1, skill, 8, 1);
        P(row)[P_POWER] = POWER_PUSH;
        Bomb(5, 1, row, 79, 2);
        P(row)[P_LASTBOMBX] = 5;
        P(row)[P_LASTBOMBY] = 1;
        int column = 5;
        Play(40, [&](int) {
            for (int x = 1; x < 9; ++x) {
                if (Kind(x, 1) == CELL_BOMB) column = x;
            }
        });
        EXPECT_GE(column, 6) << "pushed toward the opponent, skill " << skill;
        EXPECT_LE(CellX(row), 3) << "it pushes from afar, out of the blast, skill " << skill;
    }
}

TEST_F(SharpTest, ItsThinkingDrawsNothingFromTheSharedGenerator) {
    const auto map = {"#########", "#.......#", "#.#s#.#.#", "#...1...#", "#########"};
    for (int skill : {SKILL_SHARP, SKILL_EXPERT}) {
        Begin(map, 1, 1, skill, 7, 3);
        Bomb(5, 1, other, 40, 2);
        for (int tick = 0; tick < 100; ++tick) {
            bb_random_Seed = 4242;
            app->m_ThreatsMoved = 1;
            Think(row);
            EXPECT_EQ(bb_random_Seed, 4242u) << skill << " " << tick;
        }
    }
}

TEST_F(SharpTest, TheSkillGoesFromTheOptionToEveryPlayerAdded) {
    for (int skill : {int(SKILL_CLASSIC), int(SKILL_SHARP), int(SKILL_EXPERT), int(SKILL_VALUES), -1}) {
        ClearTables();
        Map({"#####", "#...#", "#####"});
        app->m_Opt[OPT_CPU_SKILL] = skill;
        const int added = AddPlayer(1, 1, CONTROL_CPU, 6);
        const int expected = skill == SKILL_SHARP || skill == SKILL_EXPERT ? skill : SKILL_CLASSIC;
        EXPECT_EQ(P(added)[P_AISKILL], float(expected)) << skill;
    }
}

// Whole rounds of mixed levels through the simulator's rounds.
class SharpRoundsTest : public ArenaTablesTest {
protected:
    TestHostDriver driver{host};
    RoundSim sim{*app, driver};

    uint64_t PlayAndPrint(double seconds, int ticks) {
        SimOptions options;
        options.size = SIZE_LARGE;
        options.players = 6;
        options.items = ITEMS_MODERN;
        options.skills = {SKILL_SHARP, SKILL_EXPERT, SKILL_CLASSIC};
        host.platform.SetTime(seconds);
        sim.StartRound(options);
        for (int tick = 0; tick < ticks && app->m_AppState == APP_ROUND; ++tick) host.Tick();
        return RoundFingerprint(*app);
    }
};

TEST_F(SharpRoundsTest, TheSameClockPlaysTheSameRoundAtEveryLevel) {
    const uint64_t first = PlayAndPrint(321.0, 2500);
    EXPECT_EQ(P(1)[P_AISKILL], SKILL_SHARP);
    EXPECT_EQ(P(2)[P_AISKILL], SKILL_EXPERT);
    EXPECT_EQ(P(3)[P_AISKILL], SKILL_CLASSIC);
    EXPECT_EQ(PlayAndPrint(321.0, 2500), first);
    EXPECT_NE(PlayAndPrint(322.0, 2500), first);
}

TEST_F(SharpRoundsTest, TheSimulatorCountsEachLevelApart) {
    SimOptions options;
    options.rounds = 6;
    options.players = 2;
    options.size = SIZE_SMALL;
    options.skills = {SKILL_SHARP, SKILL_CLASSIC};
    options.swapSides = true;
    options.seed = 5;
    const SimTable table = sim.Run(options);
    EXPECT_EQ(table.levels[SKILL_SHARP].players, 6);
    EXPECT_EQ(table.levels[SKILL_CLASSIC].players, 6);
    EXPECT_EQ(table.levels[SKILL_EXPERT].players, 0);
    EXPECT_EQ(table.levels[SKILL_SHARP].won + table.levels[SKILL_CLASSIC].won, table.won);
    EXPECT_EQ(table.startWins[0] + table.startWins[1], table.won);
    EXPECT_EQ(FormatSimTable(options, table), FormatSimTable(options, sim.Run(options)));
    EXPECT_NE(FormatSimTable(options, table).find("level Sharp: 6 players"), std::string::npos);
}

}  // namespace

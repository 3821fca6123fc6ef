// Keyboard seats through a match: joining and leaving on the setup screen
// with each seat's own keys, a match started with two seats, each seat's
// cursor and money in the shop, and two or three seats moving and laying
// bombs in one round at the same time.
#include "game/arena/arena.h"
#include "tests/match/match_fixture.h"

namespace {

class SeatsMatchTest : public MatchTest {
protected:
    // Records of a match in progress: the keyboard's first seat and the
    // given added seats, joined by their keys.
    void SeatsInMatch(std::vector<int> seats, int round = 1) {
        std::vector<int> slots = {1};
        for (int seat : seats) slots.push_back(SeatSlot(seat));
        MatchOf(slots, round);
        for (int seat : seats) Profile(SeatSlot(seat))[PF_KEY_SEAT] = 1;
    }
    static int SeatSlot(int seat) { return SEAT_SLOTS[seat]; }
    int SeatKey(int seat, int action) const { return app->m_KeySets[seat * SEAT_ACTIONS + action]; }
    bool Joined(int slot) { return Profile(slot)[PF_ACTIVE] == 1; }
};

TEST_F(SeatsMatchTest, SeatsJoinAndLeaveWithTheirOwnButtons) {
    EnterSetup();
    const struct {
        int seat, action;
        bool first, second, third;  // taking part afterwards
    } steps[] = {
        {SEAT_SECOND, SEAT_BUTTON1, true, true, false},
        {SEAT_THIRD, SEAT_BUTTON1, true, true, true},
        {SEAT_SECOND, SEAT_BUTTON3, true, false, true},
        {SEAT_SECOND, SEAT_BUTTON2, true, true, true},
        {SEAT_THIRD, SEAT_BUTTON3, true, true, false},
        {SEAT_THIRD, SEAT_BUTTON2, true, true, true},
    };
    for (const auto& s : steps) {
        Tap(SeatKey(s.seat, s.action));
        EXPECT_EQ(Joined(1), s.first) << s.seat << " " << s.action;
        EXPECT_EQ(Joined(SEAT_SLOT_FIRST), s.second) << s.seat << " " << s.action;
        EXPECT_EQ(Joined(SEAT_SLOT_LAST), s.third) << s.seat << " " << s.action;
        EXPECT_EQ(Profile(SEAT_SLOT_FIRST)[PF_KEY_SEAT], s.second ? 1 : 0);
    }
    // Numbers beside the pictures: the keyboard's seats first.
    EXPECT_TRUE(TextDrawn(u"P1"));
    EXPECT_TRUE(TextDrawn(u"P3"));
    EXPECT_EQ(app->p_HumanNumber(SEAT_SLOT_LAST), 3);
}

// Once the keyboard is shared, each seat's left and right change only its
// own character, the arrows included (they are the second seat's).
TEST_F(SeatsMatchTest, EachSeatPicksItsOwnCharacter) {
    EnterSetup();
    Tap(SeatKey(SEAT_SECOND, SEAT_BUTTON1));
    Tap(SeatKey(SEAT_THIRD, SEAT_BUTTON1));
    const int slots[KEY_SEATS] = {1, SEAT_SLOT_FIRST, SEAT_SLOT_LAST};
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        int before[KEY_SEATS];
        for (int i = 0; i < KEY_SEATS; ++i) before[i] = Profile(slots[i])[PF_CHARACTER];
        Tap(SeatKey(seat, SEAT_RIGHT));
        for (int i = 0; i < KEY_SEATS; ++i) {
            EXPECT_EQ(Profile(slots[i])[PF_CHARACTER], i == seat ? before[i] % CHARACTERS + 1 : before[i])
                << "seat " << seat << " moved the character of seat " << i;
        }
    }
}

// The leader starts with two seats joined: no CPU player is needed, and the
// second seat's record plays the round with the second seat's control.
TEST_F(SeatsMatchTest, AMatchStartsWithTwoSeats) {
    app->m_Opt[OPT_CPU] = CPU_NONE;
    EnterSetup();
    Tap(SeatKey(SEAT_SECOND, SEAT_BUTTON1));
    Tap(SeatKey(SEAT_FIRST, SEAT_UP));  // up from no row: "START!"
    Tap(SeatKey(SEAT_FIRST, SEAT_BUTTON1));
    ASSERT_EQ(app->m_AppState, APP_INTERLUDE);
    for (int i = 0; i < 400 && app->m_AppState != APP_ROUND; ++i) Step();
    ASSERT_EQ(app->m_AppState, APP_ROUND);
    int humans = 0, seatRows = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const float* p = app->p_Player(row);
        if (p[P_STATE] != PSTATE_ALIVE) continue;
        humans += IsHumanControl(int(p[P_CONTROL]));
        seatRows += p[P_CONTROL] == CONTROL_SEAT2 && p[P_SLOT] == SEAT_SLOT_FIRST;
    }
    EXPECT_EQ(humans, 2);
    EXPECT_EQ(seatRows, 1);
}

// A record 6 made to take part by other means stays a CPU player.
TEST_F(SeatsMatchTest, ARecordWithoutItsSeatIsACpuPlayer) {
    MatchOf({1, SEAT_SLOT_FIRST});
    app->m_AppState = APP_BUILD_ARENA;
    Step();
    EXPECT_EQ(app->p_Player(2)[P_SLOT], SEAT_SLOT_FIRST);
    EXPECT_EQ(app->p_Player(2)[P_CONTROL], CONTROL_CPU);
}

TEST_F(SeatsMatchTest, EachSeatShopsWithItsOwnCursorAndMoney) {
    SeatsInMatch({SEAT_SECOND, SEAT_THIRD}, 2);
    const int slots[KEY_SEATS] = {1, SEAT_SLOT_FIRST, SEAT_SLOT_LAST};
    for (int i = 0; i < KEY_SEATS; ++i) {
        Profile(slots[i])[PF_SHOPPING] = 1;
        Profile(slots[i])[PF_SHOP_CURSOR] = 1;
        Profile(slots[i])[PF_MONEY] = 2 * (i + 1);
    }
    app->m_AppState = APP_SHOP;
    Step();
    EXPECT_TRUE(TextDrawn(u"P2"));
    // Each seat steps right once: only its own cursor moves.
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        Tap(SeatKey(seat, SEAT_RIGHT));
        for (int i = 0; i < KEY_SEATS; ++i) EXPECT_EQ(Profile(slots[i])[PF_SHOP_CURSOR], i <= seat ? 2 : 1);
    }
    // The third seat buys an extra bomb (2) with its own money.
    Tap(SeatKey(SEAT_THIRD, SEAT_BUTTON1));
    EXPECT_EQ(Profile(SEAT_SLOT_LAST)[PF_BOUGHT_BOMBS], 1);
    EXPECT_EQ(Profile(SEAT_SLOT_LAST)[PF_MONEY], 4);
    EXPECT_EQ(Profile(SEAT_SLOT_FIRST)[PF_MONEY], 4);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_BOMBS], 0);
    // Everybody walks to the left "Exit"; the arena follows the last one out.
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        Tap(SeatKey(seat, SEAT_LEFT));
        Tap(SeatKey(seat, SEAT_LEFT));
        EXPECT_EQ(app->m_AppState, APP_SHOP);
        Tap(SeatKey(seat, SEAT_BUTTON2));
        EXPECT_EQ(Profile(slots[seat])[PF_SHOPPING], 0);
    }
    EXPECT_EQ(app->m_AppState, APP_BUILD_ARENA);
}

// A round on an empty "Small" arena with the keyboard's first seat and the
// given added seats, READY! over. Rows follow the records: 1, 2, 3.
class SeatsRoundTest : public SeatsMatchTest {
protected:
    void OpenRound(std::vector<int> seats) {
        SeatsInMatch(seats);
        app->m_Opt[OPT_ARENA_SIZE] = SIZE_SMALL;
        app->m_Opt[OPT_SOUND] = SOUND_OFF;
        app->m_ReadyTicks = 0;
        app->m_AppState = APP_BUILD_ARENA;
        Step();
        ASSERT_EQ(app->m_AppState, APP_ROUND);
        for (int x = 1; x < app->m_ArenaW; ++x) {
            for (int y = 1; y < app->m_ArenaH; ++y) app->p_Cell(x, y)[C_KIND] = CELL_EMPTY;
        }
    }
    // Is the label drawn below the player strip (over a character)?
    bool LabelInArena(const String& label) const {
        const int n = app->m_DrawCount / DRAW_STRIDE;
        for (int i = 0; i + int(label.size()) <= n; ++i) {
            bool match = true;
            for (size_t k = 0; k < label.size() && match; ++k) {
                const float* r = app->m_DrawList + (i + int(k)) * DRAW_STRIDE;
                match = r[DR_KIND] == float(app->m_FontSlot) && r[DR_FRAME] == float(label[k] - FONT_FIRST_CHAR) &&
                        r[DR_Y] > HUD_HEIGHT;
            }
            if (match) return true;
        }
        return false;
    }
    float X(int row) { return app->p_Player(row)[P_CELLX] + app->p_Player(row)[P_OFFX]; }
    float Y(int row) { return app->p_Player(row)[P_CELLY] + app->p_Player(row)[P_OFFY]; }
};

// Key presses of three seats interleaved tick by tick: each seat's player
// starts moving on the tick its key went down, the others keep their way.
TEST_F(SeatsRoundTest, ThreeSeatsMoveAtTheSameTime) {
    OpenRound({SEAT_SECOND, SEAT_THIRD});
    // Rows 1, 2, 3 start at (1, 1), (15, 7), (15, 1).
    const struct {
        int seat, action, row;
        float dx, dy;  // direction of the move
    } moves[] = {
        {SEAT_FIRST, SEAT_RIGHT, 1, 1, 0},
        {SEAT_SECOND, SEAT_LEFT, 2, -1, 0},
        {SEAT_THIRD, SEAT_DOWN, 3, 0, 1},
    };
    float x0[4], y0[4];
    for (int row = 1; row <= 3; ++row) {
        x0[row] = X(row);
        y0[row] = Y(row);
    }
    for (size_t k = 0; k < 3; ++k) {
        host.PressKey(SeatKey(moves[k].seat, moves[k].action));
        Step();
        for (size_t m = 0; m < 3; ++m) {
            const int row = moves[m].row;
            const bool moving = m <= k;
            EXPECT_EQ((X(row) - x0[row]) * moves[m].dx > 0 || (Y(row) - y0[row]) * moves[m].dy > 0, moving)
                << "after key " << k << " row " << row;
            EXPECT_EQ(moves[m].dx == 0 ? X(row) : Y(row), moves[m].dx == 0 ? x0[row] : y0[row]) << row;
        }
    }
    Step(10);
    for (const auto& m : moves) host.ReleaseKey(SeatKey(m.seat, m.action));
    for (const auto& m : moves) {
        const float travelled = (X(m.row) - x0[m.row]) * m.dx + (Y(m.row) - y0[m.row]) * m.dy;
        EXPECT_GT(travelled, 0.5f) << m.row;
    }
}

TEST_F(SeatsRoundTest, TwoSeatsLayBombsInTheSameTick) {
    OpenRound({SEAT_SECOND});
    host.PressKey(SeatKey(SEAT_SECOND, SEAT_BUTTON1));
    host.PressKey(SeatKey(SEAT_FIRST, SEAT_BUTTON1));
    Step();
    EXPECT_EQ(app->p_Cell(1, 1)[C_KIND], CELL_BOMB);
    EXPECT_EQ(app->p_Cell(1, 1)[C_TAG], 1 * PLAYER_STRIDE);
    EXPECT_EQ(app->p_Cell(15, 7)[C_KIND], CELL_BOMB);
    EXPECT_EQ(app->p_Cell(15, 7)[C_TAG], 2 * PLAYER_STRIDE);
}

// Every direction key of every seat, held alone: only its own player walks.
TEST_F(SeatsRoundTest, AKeyHeldByOneSeatNeverMovesAnother) {
    OpenRound({SEAT_SECOND, SEAT_THIRD});
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        for (int a : {SEAT_UP, SEAT_DOWN, SEAT_LEFT, SEAT_RIGHT}) {
            float x0[4], y0[4];
            for (int row = 1; row <= 3; ++row) {
                x0[row] = X(row);
                y0[row] = Y(row);
            }
            host.PressKey(SeatKey(seat, a));
            Step(3);
            host.ReleaseKey(SeatKey(seat, a));
            Step();
            for (int row = 1; row <= 3; ++row) {
                if (row == seat + 1) continue;
                EXPECT_EQ(X(row), x0[row]) << "seat " << seat << " action " << a << " row " << row;
                EXPECT_EQ(Y(row), y0[row]) << "seat " << seat << " action " << a << " row " << row;
            }
        }
    }
}

// The numbers stand over the humans' characters during READY! and for a
// while after it, not over the CPU players'.
TEST_F(SeatsRoundTest, NumbersOverTheHumansAtTheStart) {
    SeatsInMatch({SEAT_SECOND});
    Profile(CPU_FIRST_SLOT)[PF_ACTIVE] = 1;
    app->m_ReadyTicks = READY_TICKS;
    app->m_AppState = APP_BUILD_ARENA;
    Step(2);
    EXPECT_TRUE(LabelInArena(u"P1"));
    EXPECT_TRUE(LabelInArena(u"P2"));
    EXPECT_FALSE(TextDrawn(u"P3"));  // the CPU player has none, in the arena or the strip
    Step(READY_TICKS);
    EXPECT_TRUE(LabelInArena(u"P2"));
    Step(240);
    EXPECT_FALSE(LabelInArena(u"P2"));
    EXPECT_TRUE(TextDrawn(u"P2"));  // beside the face in the strip all round long
}

}  // namespace

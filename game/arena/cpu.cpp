// The CPU player: fills the action flags a human's devices would, from the
// 7 x 7 view of cell codes around it, and keeps a wander target.
#include <cmath>

#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr int DIRECTIONS = 4;
// Step of each direction code (0 right, 1 left, 2 up, 3 down).
constexpr int STEP_X[DIRECTIONS] = {1, -1, 0, 0};
constexpr int STEP_Y[DIRECTIONS] = {0, 0, -1, 1};
// The order in which every rule looks at the directions.
constexpr int LOOK_ORDER[DIRECTIONS] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
constexpr int Reverse(int dir) { return dir ^ 1; }
static_assert(Reverse(DIR_RIGHT) == DIR_LEFT && Reverse(DIR_UP) == DIR_DOWN, "direction pairs");
// The action flag of each direction code.
int c_MyApp::* const DIRECTION_FLAG[DIRECTIONS] = {&c_MyApp::m_InRight, &c_MyApp::m_InLeft, &c_MyApp::m_InUp,
                                                    &c_MyApp::m_InDown};

constexpr int LANE_LENGTH = 3;
constexpr float NEAR_CENTRE = 0.2f;      // decisions are taken this close to a cell centre
constexpr float ITEM_DRAW = 8.0f;        // an item next door is chosen one tick in eight
constexpr float WANDER_TOWARD = 10.0f;   // weights of the wander draw (below 2 chooses)
constexpr float WANDER_AWAY = 20.0f;
constexpr float WANDER_CHOOSES = 2.0f;
constexpr float FLIGHT_DRAW = 10.0f;     // a long flight lane is taken one tick in ten
constexpr int BOMB_DRAW_PER_OUT = 6;     // the bomb draw is over 6 per bomb out plus one
constexpr float BOMB_CHOOSES = 2.0f;
constexpr float MAX_BOMBS_OUT = 2.0f;    // never lays with this many bombs out
constexpr float START_DRAW = 20.0f;      // random start: below 2 chooses
constexpr float LANE_TURN_DRAW = 2.9f;   // q = 1..3
constexpr int STUCK_LIMIT = 20;
constexpr float TARGET_DRAW = 180.0f;    // the wander target changes about once in 90 ticks
constexpr float TARGET_CHANGES = 2.0f;
constexpr float TARGET_ROW_DRAW = 31.9f; // a row 1..32 whose player becomes the target

// Flight tests in order: the direction, the danger flags that send the
// player that way, and whether danger in its own cell does too.
struct FlightTest {
    int dir, dangerA, dangerB;
    bool centre;
};
constexpr FlightTest FLIGHT_TESTS[] = {
    {DIR_LEFT, DIR_RIGHT, DIR_RIGHT, true}, {DIR_RIGHT, DIR_LEFT, DIR_LEFT, true},
    {DIR_UP, DIR_DOWN, DIR_DOWN, true},     {DIR_DOWN, DIR_UP, DIR_UP, true},
    {DIR_LEFT, DIR_UP, DIR_DOWN, false},    {DIR_RIGHT, DIR_UP, DIR_DOWN, false},
    {DIR_UP, DIR_LEFT, DIR_RIGHT, false},   {DIR_DOWN, DIR_LEFT, DIR_RIGHT, false},
};

// Escape routes for a new bomb: a step out and round a corner. The last
// route that qualifies wins.
struct Offset {
    int dx, dy;
};
struct Escape {
    int dir, cells;
    Offset cell[3];
};
constexpr Escape ESCAPES[] = {
    {DIR_LEFT, 2, {{-1, 0}, {-1, -1}}},
    {DIR_RIGHT, 2, {{1, 0}, {1, -1}}},
    {DIR_UP, 2, {{0, -1}, {-1, -1}}},
    {DIR_DOWN, 2, {{0, 1}, {-1, 1}}},
    {DIR_LEFT, 2, {{-1, 0}, {-1, 1}}},
    {DIR_RIGHT, 2, {{1, 0}, {1, 1}}},
    {DIR_UP, 2, {{0, -1}, {1, -1}}},
    {DIR_DOWN, 2, {{0, 1}, {1, 1}}},
    {DIR_LEFT, 3, {{-1, 0}, {-2, 0}, {-2, -1}}},
    {DIR_RIGHT, 3, {{1, 0}, {2, 0}, {2, -1}}},
    {DIR_UP, 3, {{0, -1}, {0, -2}, {-1, -2}}},
    {DIR_DOWN, 3, {{0, 1}, {0, 2}, {-1, 2}}},
    {DIR_LEFT, 3, {{-1, 0}, {-2, 0}, {-2, 1}}},
    {DIR_RIGHT, 3, {{1, 0}, {2, 0}, {2, 1}}},
    {DIR_UP, 3, {{0, -1}, {0, -2}, {1, -2}}},
    {DIR_DOWN, 3, {{0, 1}, {0, 2}, {1, 2}}},
};
static_assert(sizeof(ESCAPES) / sizeof(ESCAPES[0]) == 16, "sixteen escape routes");

// One decision of one CPU player: the view around it, the lanes it sees and
// the choice c (a direction, DIR_NONE to stop, DIR_UNDECIDED).
class CpuMind {
public:
    explicit CpuMind(c_MyApp& app) : app_(app), me_(app.p_Player(app.m_CurBase / PLAYER_STRIDE)) {}

    void Decide() {
        ReadLanes();
        MarkDiagonalDanger();
        Flight();
        const bool centreDanger = IsDanger(View(0, 0));
        if ((AnyLaneDanger() || centreDanger) && flight_ >= 0) choice_ = flight_;
        if (std::fabs(me_[P_OFFX]) < NEAR_CENTRE && std::fabs(me_[P_OFFY]) < NEAR_CENTRE) NearCentre();
        RandomStart();
        AvoidDangerLanes();
        Flight();
        if (centreDanger && flight_ >= 0) choice_ = flight_;
        Apply();
    }

private:
    c_MyApp& app_;
    float* me_;  // the CPU player's own row
    int choice_ = DIR_UNDECIDED;
    int reach_[DIRECTIONS] = {};
    bool closed_[DIRECTIONS] = {};
    bool danger_[DIRECTIONS] = {};
    int flight_ = DIR_NONE, flightReach_ = 0;

    int View(int dx, int dy) const { return app_.m_AIView[AiViewIndex(dx, dy)]; }
    bool Free(int dx, int dy) const { return app_.p_isSolid(View(dx, dy), app_.m_CurBase) == 0; }
    bool NeighbourFree(int dir) const { return dir >= 0 && Free(STEP_X[dir], STEP_Y[dir]); }
    int Heading() const { return int(me_[P_AIHEADING]); }
    bool AnyLaneDanger() const { return danger_[0] || danger_[1] || danger_[2] || danger_[3]; }

    // How far each lane is open (up to 3), and which lanes hold danger
    // before they close.
    void ReadLanes() {
        for (int h = 1; h <= LANE_LENGTH; ++h) {
            for (int dir : LOOK_ORDER) {
                const int code = View(STEP_X[dir] * h, STEP_Y[dir] * h);
                const bool free = app_.p_isSolid(code, app_.m_CurBase) == 0;
                if (free && !closed_[dir]) reach_[dir] = h;
                if (IsDanger(code) && !closed_[dir]) danger_[dir] = closed_[dir] = true;
                if (!free) closed_[dir] = true;
            }
        }
    }

    void MarkDiagonalDanger() {
        if (IsDanger(View(-1, -1))) danger_[DIR_LEFT] = danger_[DIR_UP] = true;
        if (IsDanger(View(1, -1))) danger_[DIR_RIGHT] = danger_[DIR_UP] = true;
        if (IsDanger(View(-1, 1))) danger_[DIR_LEFT] = danger_[DIR_DOWN] = true;
        if (IsDanger(View(1, 1))) danger_[DIR_RIGHT] = danger_[DIR_DOWN] = true;
    }

    // The longest open lane away from danger: f and its reach r.
    void Flight() {
        const bool centre = IsDanger(View(0, 0));
        flight_ = DIR_NONE;
        flightReach_ = 0;
        for (const FlightTest& t : FLIGHT_TESTS) {
            const bool threat = danger_[t.dangerA] || danger_[t.dangerB] || (t.centre && centre);
            if (reach_[t.dir] > flightReach_ && threat) {
                flight_ = t.dir;
                flightReach_ = reach_[t.dir];
            }
        }
    }

    // Items next door, wandering, a long flight lane, a bomb with an escape,
    // and a heading that is blocked.
    void NearCentre() {
        static constexpr int NEIGHBOUR[DIRECTIONS] = {NEAR_RIGHT, NEAR_LEFT, NEAR_UP, NEAR_DOWN};
        for (int dir : LOOK_ORDER) {
            if (IsItem(app_.m_Near[NEIGHBOUR[dir]]) && bb_random_Rnd3(ITEM_DRAW) < 1.0f) choice_ = dir;
        }
        if (Heading() == DIR_NONE) Wander();
        if (flight_ >= 0 && flightReach_ > 1 && bb_random_Rnd3(FLIGHT_DRAW) < 1.0f) choice_ = flight_;
        if (Free(0, 0)) ConsiderBomb();
        if (Heading() >= 0 && !NeighbourFree(Heading())) choice_ = DIR_NONE;
    }

    bool TargetLies(int dir) const {
        switch (dir) {
            case DIR_LEFT: return me_[P_TARGETX] < me_[P_CELLX];
            case DIR_RIGHT: return me_[P_CELLX] < me_[P_TARGETX];
            case DIR_UP: return me_[P_TARGETY] < me_[P_CELLY];
            default: return me_[P_CELLY] < me_[P_TARGETY];
        }
    }

    void Wander() {
        for (int dir : LOOK_ORDER) {
            if (!NeighbourFree(dir)) continue;
            const float weight = TargetLies(dir) ? WANDER_TOWARD : WANDER_AWAY;
            if (bb_random_Rnd3(weight) < WANDER_CHOOSES && !danger_[dir]) choice_ = dir;
        }
    }

    void ConsiderBomb() {
        const int heading = Heading();
        int escape = DIR_NONE;
        for (const Escape& e : ESCAPES) {
            if (choice_ != e.dir && heading != e.dir) continue;
            bool open = true;
            for (int i = 0; i < e.cells && open; ++i) open = Free(e.cell[i].dx, e.cell[i].dy);
            if (open) escape = e.dir;
        }
        const float out = me_[P_BOMBSOUT];
        if (escape == DIR_NONE || out >= MAX_BOMBS_OUT) return;
        const int n = int((out + 1) * BOMB_DRAW_PER_OUT);
        if (bb_random_Rnd3(float(n)) < BOMB_CHOOSES) {
            app_.m_InBomb = 1;
            choice_ = escape;
        }
    }

    void RandomStart() {
        if (Heading() != DIR_NONE || choice_ >= 0) return;
        for (int dir : LOOK_ORDER) {
            if (NeighbourFree(dir) && bb_random_Rnd3(START_DRAW) < WANDER_CHOOSES) choice_ = dir;
        }
    }

    // About to walk into a row or column with danger within three cells:
    // another direction at random.
    void AvoidDangerLanes() {
        const int heading = Heading();
        for (int i = -LANE_LENGTH; i <= LANE_LENGTH; ++i) {
            int q = int(bb_random_Rnd3(LANE_TURN_DRAW) + 1);
            if (IsDanger(View(1, i)) && (choice_ == DIR_RIGHT || heading == DIR_RIGHT)) choice_ = q;
            if (q == 1) q = 0;
            if (IsDanger(View(-1, i)) && (choice_ == DIR_LEFT || heading == DIR_LEFT)) choice_ = q;
            if (q == 2) q = 1;
            if (IsDanger(View(i, -1)) && (choice_ == DIR_UP || heading == DIR_UP)) choice_ = q;
            if (q == 3) q = 2;
            if (IsDanger(View(i, 1)) && (choice_ == DIR_DOWN || heading == DIR_DOWN)) choice_ = q;
        }
    }

    void Apply() {
        if (choice_ == DIR_NONE) {
            me_[P_AISTUCK] = 0;
            me_[P_AIHEADING] = DIR_NONE;
        } else if (choice_ >= 0) {
            me_[P_AISTUCK] = 0;
            if (choice_ == Reverse(int(me_[P_AIOLDER])) || choice_ == Reverse(int(me_[P_AILAST]))) choice_ = DIR_NONE;
            me_[P_AIOLDER] = me_[P_AILAST];
            me_[P_AILAST] = me_[P_AIHEADING] = float(choice_);
        } else {
            if (Heading() >= 0 && !NeighbourFree(Heading())) NudgeToCentre();
            me_[P_AISTUCK] += 1;
            if (me_[P_AISTUCK] > STUCK_LIMIT) {
                me_[P_AIHEADING] = DIR_NONE;
                me_[P_AISTUCK] = 0;
            }
        }
        if (NeighbourFree(Heading())) app_.*DIRECTION_FLAG[Heading()] = 1;
    }

    void NudgeToCentre() {
        if (me_[P_OFFX] < 0) app_.m_InRight = 1;
        if (me_[P_OFFX] > 0) app_.m_InLeft = 1;
        if (me_[P_OFFY] < 0) app_.m_InDown = 1;
        if (me_[P_OFFY] > 0) app_.m_InUp = 1;
    }
};
}  // namespace

void c_MyApp::p_DoAI() {
    if (p_Player(m_CurBase / PLAYER_STRIDE)[P_AISKILL] != SKILL_CLASSIC) {
        p_SharpAI();
        return;
    }
    CpuMind(*this).Decide();
}

// Now and then a new place to drift toward: a random cell, or the cell of a
// random other live player.
void c_MyApp::p_WanderTarget() {
    float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    if (p[P_AISKILL] != SKILL_CLASSIC) return;  // the other levels choose their own way, without the shared draws
    if (!(bb_random_Rnd3(TARGET_DRAW) < TARGET_CHANGES || p[P_TARGETX] == 0)) return;
    p[P_TARGETX] = std::floor(bb_random_Rnd2(1.0f, float(m_ArenaW)));
    p[P_TARGETY] = std::floor(bb_random_Rnd2(1.0f, float(m_ArenaH)));
    const int row = int(bb_random_Rnd3(TARGET_ROW_DRAW) + 1);
    const float* other = p_Player(row);
    if (other[P_STATE] == PSTATE_ALIVE && row * PLAYER_STRIDE != m_CurBase) {
        p[P_TARGETX] = other[P_CELLX];
        p[P_TARGETY] = other[P_CELLY];
    }
}

// The mind of the Sharp and Expert levels. Each look at the arena it finds
// where it can be and when (the reach), then, in this order: flees to the
// nearest cell that stays safe when it stands where a flame will be; uses
// a detonator or a push when that catches an opponent; lays a bomb where it
// pays (blocks, an opponent in line, an opponent with no way out) and only
// when a way out stays open until the blast ends; otherwise walks to the
// best safe cell for an item, a bomb or the hunt. The Expert level also
// tries a few cells near an opponent for a bomb that would leave it no way
// out, and heads there (also on the run from a blast). Between looks it
// follows its way, and stops short of a step that has become unsafe.
#include <cmath>
#include <cstdlib>

#include "game/arena/cpu_sharp.h"

namespace {

constexpr int PERCENT = 100;
// What tells the two levels apart: whether others' new bombs are seen at
// once or after a human's reaction time, how often they look while nothing
// threatens them (every tick when something does), how far ahead, how far
// off an opponent's answering bomb is foreseen, how eager it is to grow,
// and how wide a berth its way out from its own bomb gives every blast.
struct Level {
    bool late;  // sees other players' new bombs only after the reaction time
    int look;   // ticks between looks while nothing threatens it
    int maxStates, horizon;
    int answerNear;  // before laying, opponents this close (cells) are assumed to answer with a bomb
    int trapTries;   // cells near an opponent it tests for a trap before choosing where to go
    int growthPercent;  // what an extra bomb, a longer blast or more speed is worth to it (percent of the table)
    int layMargin;      // ticks its way out from a bomb it lays keeps clear of every burn window
};
constexpr Level SHARP = {true, 12, 500, 400, 4, 0, 100, SAFETY_TICKS};
constexpr Level EXPERT = {false, 8, 600, 600, 4, 12, 200, 6};
constexpr int TRAP_SPOT_NEAR = 4;   // cells from an opponent where a bomb spot is tested for a trap
constexpr int TRAP_SPOT_STEPS = 8;  // cells of walking to such a spot, at most
constexpr int ESCAPE_CHOICE = 2;  // cells of walking beyond the nearest haven it still looks at
constexpr int GOAL_KEPT = 12;  // the cell it was heading for is worth this much more

constexpr int RANDOM_MASK = 0xFFFFFF;  // 24 bits: exact in a float
constexpr uint32_t PRINT_SEED = 2166136261u, PRINT_MUL = 16777619u;  // FNV-1a
constexpr int SEEN_RADIUS = 6;  // cells each way it watches for changes while threatened
constexpr uint32_t RANDOM_MUL = 1103515245u, RANDOM_ADD = 12345u;
constexpr uint32_t SEED_PER_ROW = 7919u;
constexpr int RANDOM_SHIFT = 8;  // the low bits of the generator are its poorest
constexpr uint32_t HASH_MUL = 2654435761u;  // spreads cell numbers over 32 bits
constexpr int HASH_SHIFT = 13;
constexpr float STEER_SLACK = 0.5f, STEER_SLACK_MIN = 1e-3f;  // off the middle by less than half a step is in it

// Worth of things, in points; a cell of walking costs WALK_COST.
constexpr int WALK_COST = 6;
constexpr int BLOCK_WORTH = 30;
constexpr int ITEM_LOSS = 25;          // an item the bomb would burn (nothing once weary)
constexpr int OPPONENT_IN_LINE = 45;
constexpr int OPPONENT_TRAPPED = 600;
constexpr int HUNT_PER_CELL = 10;      // per cell nearer the nearest opponent (more than a cell of walking costs)
constexpr int HUNT_REACH = 80;         // cells beyond which the hunt gives nothing (the far corners of the largest arena are 68 apart)
constexpr int BOMB_WORTH_MIN = 25;     // a bomb is laid for at least this much
constexpr int JITTER = 4;              // breaks ties without favouring a side
constexpr int TRAP_BEYOND = 3;         // opponents this far beyond its blast's reach (cells) are checked for a way out
constexpr int OPEN_WORTH = 2;          // per free neighbour of a hiding cell
constexpr int ENDGAME_TICKS = 3600;    // after a minute of play an opponent near is worth a bomb
constexpr int WEARY_TICKS = 7200;      // in sudden death after two minutes, a way out an opponent could shut will do
constexpr int OPPONENT_NEAR = 25;      // an opponent within its blast's reach, in the endgame
constexpr int ENDGAME_HUNT = 2;        // the hunt counts this many times over in the endgame

// Worth of each item while the player is far from having enough of it,
// while it still gains from it, and once it gains little (the limits of the
// game, or a power it would rather keep).
struct ItemWorthRow {
    int eager, gains, little;
};
constexpr ItemWorthRow ITEM_WORTH[ITEM_GHOST + 1] = {
    {0, 0, 0},     // nothing
    {70, 70, 15},  // extra bomb
    {70, 70, 5},   // range
    {80, 40, 5},   // speed
    {20, 20, 20},  // coin
    {35, 35, 10},  // push
    {45, 45, 20},  // detonator
    {35, 35, 15},  // rapid
    {60, 60, 5},   // shield
    {20, 20, 5},   // ghost
};
constexpr float BOMBS_ENOUGH = 8, RANGE_ENOUGH = 8, SPEED_ENOUGH = 0.15f;
constexpr float SPEED_EAGER = 0.1f;  // below this a speed-up is worth the most

bool StillGains(int item, const float* p) {
    switch (item) {
        case ITEM_EXTRA_BOMB: return p[P_BOMBMAX] < BOMBS_ENOUGH;
        case ITEM_RANGE: return p[P_RANGE] < RANGE_ENOUGH;
        case ITEM_SPEED: return p[P_SPEED] < SPEED_ENOUGH;
        case ITEM_DETONATOR: return p[P_POWER] == POWER_NONE || p[P_POWER] == POWER_GHOST;
        case ITEM_PUSH:
        case ITEM_RAPID:
        case ITEM_GHOST: return p[P_POWER] == POWER_NONE;
        case ITEM_SHIELD: return p[P_SHIELD] < SHIELD_UNUSED;
        default: return true;
    }
}

// The items that make a player stronger for the rest of the round: more
// bombs, longer blasts, more speed.
bool Growth(int item) { return item == ITEM_EXTRA_BOMB || item == ITEM_RANGE || item == ITEM_SPEED; }

int ItemWorth(int item, const float* p) {
    if (item <= ITEM_NONE || item > ITEM_GHOST) return 0;
    if (item == ITEM_SPEED && p[P_SPEED] < SPEED_EAGER) return ITEM_WORTH[item].eager;
    return StillGains(item, p) ? ITEM_WORTH[item].gains : ITEM_WORTH[item].little;
}

// What opponents add to a bomb in each cell, for the player thinking now.
struct OpponentWorth {
    int16_t worth[SIGHT_CELLS];
    uint32_t inLine[SIGHT_CELLS];  // stamped for the opponent being marked
    uint32_t stamp = 0;
};
OpponentWorth g_opponentWorth;

Reach g_reach;  // the player's own reach, and a second one for an opponent's
Reach g_other;
Reach g_answer;  // an opponent's reach after a bomb it would have to answer

// The tick from which an opponent could stand in each cell and lay a bomb
// there: a way out through such a cell may be shut before the player passes.
constexpr int CONTEST_CELLS = 8;  // how far from an opponent cells count as its
struct Contest {
    int16_t at[SIGHT_CELLS];
    int16_t depth[SIGHT_CELLS];
    int16_t queue[SIGHT_CELLS];
    uint32_t seen[SIGHT_CELLS];
    uint32_t stamp = 0;
    // The cells given a tick since the last clear: only they are cleared
    // again, unless the arena's size changed.
    int16_t marked[SIGHT_CELLS];
    int markedCount = 0;
    int cleanCells = 0;  // at holds NEVER in the first cleanCells cells, but for the marked ones
};
Contest g_contest;

// No cell is anyone's.
void ContestClear(Contest& c, int cells) {
    if (c.cleanCells != cells) {
        for (int i = 0; i < cells; ++i) c.at[i] = NEVER;
        c.cleanCells = cells;
    } else {
        for (int k = 0; k < c.markedCount; ++k) c.at[c.marked[k]] = NEVER;
    }
    c.markedCount = 0;
}

bool WalkBlocks(int code, bool ghost) {
    if (code == CELL_HARD || code == CELL_BOMB) return true;
    return !ghost && IsBlock(code);
}

// Adds one opponent at (x, y): a cell d steps away is its from the middle of
// its d-th step on.
void ContestFrom(const Sight& sight, Contest& c, int x, int y, int step, bool ghost, int delay = 0) {
    if (++c.stamp == 0) {
        for (uint32_t& v : c.seen) v = 0;
        c.stamp = 1;
    }
    int head = 0, tail = 0;
    const int start = sight.Index(x, y);
    c.seen[start] = c.stamp;
    c.depth[start] = 0;
    c.queue[tail++] = int16_t(start);
    while (head < tail) {
        const int cell = c.queue[head++];
        const int d = c.depth[cell];
        const int at = delay + (d > 0 ? d * step - step / 2 : 0);
        if (at < c.at[cell]) {
            if (c.at[cell] == NEVER) c.marked[c.markedCount++] = int16_t(cell);
            c.at[cell] = int16_t(at);
        }
        if (d >= CONTEST_CELLS) continue;
        int neighbours[SIGHT_DIRECTIONS];
        sight.Neighbours(cell, neighbours);
        for (const int next : neighbours) {
            if (next < 0 || c.seen[next] == c.stamp || WalkBlocks(sight.code[next], ghost)) continue;
            c.seen[next] = c.stamp;
            c.depth[next] = int16_t(d + 1);
            c.queue[tail++] = int16_t(next);
        }
    }
}

class SharpMind {
public:
    SharpMind(c_MyApp& app, int row)
        : app_(app), row_(row), me_(app.p_Player(row)), sight_(SharpSight(app)),
          level_(int(me_[P_AISKILL]) == SKILL_EXPERT ? EXPERT : SHARP) {}

    void Think() {
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            if (row != row_ && app_.p_Player(row)[P_STATE] == PSTATE_ALIVE) others_[otherCount_++] = row;
        }
        if (me_[P_SHARP_TICKS] == 0) me_[P_SHARP_RANDOM] = float((uint32_t(row_) * SEED_PER_ROW) & RANDOM_MASK);
        me_[P_SHARP_TICKS] += 1;
        me_[P_SHARP_IDLE] = me_[P_BOMBSOUT] > 0 ? 0 : me_[P_SHARP_IDLE] + 1;
        me_[P_SHARP_REPLAN] -= 1;
        const bool onWay = FollowWay();
        // Under threat it looks again as soon as the arena changed beyond
        // what its last look foresaw; its way already keeps to the safe ticks.
        // It watches around the cell where it looked last, so that walking
        // on is no change.
        const int seenX = int(me_[P_SHARP_SEEN_X]), seenY = int(me_[P_SHARP_SEEN_Y]);
        const bool changed = SightPrint(seenX, seenY) != uint32_t(me_[P_SHARP_SEEN]);
        if (me_[P_SHARP_REPLAN] <= 0 || !onWay || (changed && Threatened()) || Pressed() ||
            (PlanLength() == 0 && me_[P_SHARP_GOAL] != GOAL_HOLD)) {
            me_[P_SHARP_SEEN] = float(SightPrint(X(), Y()));
            me_[P_SHARP_SEEN_X] = float(X());
            me_[P_SHARP_SEEN_Y] = float(Y());
            Plan();
        }
        if (!frozen_) Steer();
    }

private:
    c_MyApp& app_;
    int row_;
    float* me_;  // the player's own row
    Sight& sight_;
    const Level& level_;
    const BurnMap& map_ = SightFor(sight_, row_, level_.late);
    bool frozen_ = false;  // holding the bomb key with a push: no walking this tick
    int others_[PLAYER_ROWS];  // the other live players' rows
    int otherCount_ = 0;
    bool ownReachDue_ = false;  // g_reach is still to be searched from here on map_
    int opponentRange_ = -1;  // the range g_opponentWorth was marked for this tick
    static constexpr int TRAP_SPOTS_MAX = 12;
    int16_t trapSpots_[TRAP_SPOTS_MAX];
    int16_t trapStates_[TRAP_SPOTS_MAX];
    int trapCount_ = -1;  // trap spots found this tick (-1: not looked for yet)
    static_assert(EXPERT.trapTries <= TRAP_SPOTS_MAX, "every spot tried can be kept");

    int X() const { return int(me_[P_CELLX]); }
    int Y() const { return int(me_[P_CELLY]); }
    int Here() const { return sight_.Index(X(), Y()); }
    int PlanLength() const { return int(me_[P_SHARP_PLAN_LEN]); }
    int NextDir() const { return int(me_[P_SHARP_PLAN]) & PLAN_MASK; }
    int Random(int n) {
        const uint32_t r = (uint32_t(me_[P_SHARP_RANDOM]) * RANDOM_MUL + RANDOM_ADD) & RANDOM_MASK;
        me_[P_SHARP_RANDOM] = float(r);
        return int((r >> RANDOM_SHIFT) % uint32_t(n));
    }
    Walker Me(bool ghost) const {
        return Walker{X(), Y(), me_[P_OFFX], me_[P_OFFY], me_[P_SPEED], ghost, level_.maxStates, level_.horizon};
    }
    bool Ghost() const { return me_[P_POWER] == POWER_GHOST; }

    // Keeps the way in step with where the player is; false when the way no
    // longer holds (off it, or a bomb in the next cell).
    bool FollowWay() {
        if (PlanLength() == 0) return true;
        int atX = int(me_[P_SHARP_AT_X]), atY = int(me_[P_SHARP_AT_Y]);
        int dir = NextDir();
        if (X() == atX + SIGHT_STEP_X[dir] && Y() == atY + SIGHT_STEP_Y[dir]) {
            me_[P_SHARP_AT_X] = float(atX = X());
            me_[P_SHARP_AT_Y] = float(atY = Y());
            me_[P_SHARP_PLAN] = float(int(me_[P_SHARP_PLAN]) >> PLAN_BITS);
            me_[P_SHARP_PLAN_LEN] -= 1;
            if (PlanLength() == 0) return true;
            dir = NextDir();
        }
        if (X() != atX || Y() != atY) return false;
        const int nx = atX + SIGHT_STEP_X[dir], ny = atY + SIGHT_STEP_Y[dir];
        if (!sight_.Inside(nx, ny)) return false;
        const int next = sight_.Index(nx, ny);
        return !app_.p_isSolid(sight_.code[next], row_ * PLAYER_STRIDE);
    }

    // The bombs it sees that could burn near (cx, cy), fuses counted from
    // its first tick: the same print means the same burn windows there,
    // only nearer by the ticks since. Flames and blocks are left out: they
    // follow from the bombs, and what they open is seen at the next regular
    // look; a bomb that goes off changes the print once.
    uint32_t SightPrint(int cx, int cy) const {
        uint32_t print = PRINT_SEED;
        const int ticks = int(me_[P_SHARP_TICKS]);
        for (int i = 0; i < sight_.bombCount; ++i) {
            const SightBomb& b = sight_.bombs[i];
            if (b.at <= 0 || (level_.late && b.owner != row_ && b.age < REACTION_TICKS)) continue;
            if (std::abs(b.x - cx) > SEEN_RADIUS + b.range || std::abs(b.y - cy) > SEEN_RADIUS + b.range) continue;
            const int values[] = {b.x, b.y, b.range, b.owner, b.at + ticks};
            for (int v : values) print = (print ^ uint32_t(v)) * PRINT_MUL;
        }
        return print & uint32_t(RANDOM_MASK);
    }

    // Its cell or the next on its way will burn: it looks every tick until
    // it is clear.
    bool Threatened() const {
        if (map_.from[Here()] < NEVER || me_[P_SHARP_GOAL] == GOAL_ESCAPE) return true;
        if (PlanLength() == 0) return false;
        const int nx = X() + SIGHT_STEP_X[NextDir()], ny = Y() + SIGHT_STEP_Y[NextDir()];
        return sight_.Inside(nx, ny) && map_.from[sight_.Index(nx, ny)] < NEVER;
    }

    // Its cell burns within a step or its next step is no longer safe (its
    // way fell behind the ticks it was made for): it looks every tick.
    bool Pressed() const {
        if (map_.from[Here()] <= TicksPerCell(me_[P_SPEED])) return true;
        return PlanLength() > 0 && !StepSafe(NextDir());
    }

    // A stable tie-break per cell: it changes only when the player draws anew.
    int Jitter(int cell) const {
        const uint32_t h = (uint32_t(cell) * HASH_MUL) ^ uint32_t(me_[P_SHARP_RANDOM]);
        return int((h >> HASH_SHIFT) % uint32_t(JITTER));
    }

    void Plan() {
        if (me_[P_SHARP_REPLAN] <= 0) {
            me_[P_SHARP_REPLAN] = float(level_.look);
            Random(JITTER);  // new tie-breaks at each regular look, steady in between
        }
        // A ghost walks through blocks only to flee: a blast merely sets a
        // block burning, so one that chose to rest in blocks would never be
        // caught and the round would never end.
        if (map_.from[Here()] < NEVER) {  // its cell will burn
            if (OpponentNear() && TryBombHere(true)) return;
            if (KeepWay()) return;
            // A way out no opponent can shut first, when there is one; the
            // search stops beyond the havens Escape could choose.
            Walker wary = Fleeing();
            wary.closeAt = Contested();
            SearchReach(sight_, map_, wary, g_other);
            if (g_other.firstHaven < 0) SearchReach(sight_, map_, Fleeing(), g_reach);
            const Reach& flight = g_other.firstHaven >= 0 ? g_other : g_reach;
            const bool trapAhead = level_.trapTries > 0 && CanLay() && OpponentNear() &&
                                   FindTrapSpots(flight, TicksPerCell(me_[P_SPEED])) > 0;
            if (trapAhead) {  // a safe cell on the way out where a bomb shuts an opponent in
                SetWay(flight, trapStates_[0], GOAL_BOMB_SPOT);
                me_[P_SHARP_GOAL_X] = float(trapSpots_[0] % sight_.w);
                me_[P_SHARP_GOAL_Y] = float(trapSpots_[0] / sight_.w);
                return;
            }
            Escape(flight, GOAL_ESCAPE);
            return;
        }
        // The reach from here is searched only once a goal is chosen: a bomb
        // or a power used first makes it unneeded, and their own searches
        // take its place.
        ownReachDue_ = true;
        if (UsePowers()) return;
        if (TryBombHere(false)) return;
        ChooseGoal();
    }

    // On a way through cells that will burn later, to a cell that stays
    // safe: it goes on while it still gets there in time. Turning back to
    // the nearest safe cell, and out again at the next look, would cost it
    // the time it had.
    bool KeepWay() {
        const int goal = int(me_[P_SHARP_GOAL]);
        if (goal == GOAL_ESCAPE || goal == GOAL_HOLD || PlanLength() == 0) return false;
        const int target = sight_.Index(int(me_[P_SHARP_GOAL_X]), int(me_[P_SHARP_GOAL_Y]));
        Walker me = Me(false);
        me.target = target;  // the states beyond it are not looked at
        SearchReach(sight_, map_, me, g_reach);
        for (int s = 0; s < g_reach.count; ++s) {
            if (g_reach.states[s].cell != target || !g_reach.states[s].haven) continue;
            SetWay(g_reach, s, goal);
            return true;
        }
        return false;
    }

    // The nearest hiding cell, preferring one with room around it; with none,
    // the place reached last (the longest way out there is).
    void Escape(const Reach& reach, int goal) {
        int best = -1, bestScore = 0;
        const int step = TicksPerCell(me_[P_SPEED]);
        for (int s = 0; s < reach.count; ++s) {
            const ReachState& r = reach.states[s];
            if (!r.haven) continue;
            if (best >= 0 && r.arrive > reach.states[best].arrive + ESCAPE_CHOICE * step) break;
            const int score = -r.arrive + OPEN_WORTH * step / 2 * Openness(r.cell);
            if (best < 0 || score > bestScore) {
                best = s;
                bestScore = score;
            }
        }
        if (best < 0) best = reach.count - 1;
        SetWay(reach, best, goal);
    }

    // The walker for a flight: far enough for every haven Escape weighs (a
    // later one wins by its room around it at most).
    Walker Fleeing() const {
        Walker me = Me(Ghost());
        const int step = TicksPerCell(me_[P_SPEED]);
        me.enough = int16_t(ESCAPE_CHOICE * step + OPEN_WORTH * step / 2 * SIGHT_DIRECTIONS);
        return me;
    }

    int Openness(int cell) const {
        const int x = cell % sight_.w, y = cell / sight_.w;
        int n = 0;
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            const int nx = x + SIGHT_STEP_X[dir], ny = y + SIGHT_STEP_Y[dir];
            if (sight_.Inside(nx, ny) && sight_.code[sight_.Index(nx, ny)] == CELL_EMPTY) ++n;
        }
        return n;
    }

    // The way to state `s`, up to the first cell where it has to wait: the
    // way holds no times, and stepping on at once could bring it early into
    // a cell that is safe only after a blast. There it stops and looks again.
    void SetWay(const Reach& reach, int s, int goal) {
        int dirs[PLAN_STEPS];
        const int length = s >= 0 ? WayTo(reach, s, dirs, PLAN_STEPS) : 0;
        int kept = length < PLAN_STEPS ? length : PLAN_STEPS;
        if (kept > 0) kept = StepsBeforeWait(reach, s, length, kept);
        int packed = 0;
        for (int i = kept - 1; i >= 0; --i) packed = (packed << PLAN_BITS) | dirs[i];
        me_[P_SHARP_PLAN] = float(packed);
        me_[P_SHARP_PLAN_LEN] = float(kept);
        me_[P_SHARP_AT_X] = float(X());
        me_[P_SHARP_AT_Y] = float(Y());
        me_[P_SHARP_GOAL] = float(kept > 0 ? goal : GOAL_HOLD);
    }

    int StepsBeforeWait(const Reach& reach, int s, int length, int kept) const {
        int chain[PLAN_STEPS + 1];  // the states of the first steps, from the start on
        int k = length;
        for (int i = s; i >= 0; i = reach.states[i].parent) {
            if (k <= kept) chain[k] = i;
            --k;
        }
        const int step = TicksPerCell(me_[P_SPEED]);
        for (int n = 1; n <= kept; ++n) {
            const ReachState& from = reach.states[chain[n - 1]];
            const ReachState& to = reach.states[chain[n]];
            int cross = 0, arrive = step;
            if (n == 1) FirstStep(Me(Ghost()), to.dir, cross, arrive);
            if (to.arrive > from.arrive + arrive) return n - 1;
        }
        return kept;
    }

    // ---- what a bomb in a cell would do
    bool CanLay() const {
        const float power = me_[P_POWER];
        const float out = me_[P_BOMBSOUT];
        if ((power == POWER_PUSH || power == POWER_DETONATE) && out > 0) return false;
        return out < me_[P_BOMBMAX];
    }

    // Blocks it would open, items it would burn, opponents in its lines.
    // Once weary it no longer spares items: with long blasts nearly every
    // block has one in a line, and two players each walled in by blocks
    // would otherwise wait for ever.
    int BombWorth(int cell, int range) {
        const int itemLoss = Weary() ? 0 : ITEM_LOSS;
        int worth = 0;
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            const int open = sight_.open[dir][cell];
            if (open >= range || sight_.stop[dir][cell] < 0) continue;
            const int hit = sight_.stop[dir][cell];
            const int code = sight_.code[hit];
            if (code >= CELL_SOFT && code <= CELL_TOUGH && !sight_.doomed[hit]) worth += BLOCK_WORTH;
            if (IsItem(code)) worth -= itemLoss;
        }
        if (opponentRange_ != range) MarkOpponents(range);
        return worth + g_opponentWorth.worth[cell];
    }

    // What the opponents add to a bomb of `range` in each cell: one in its
    // line of blast, or (in the endgame) one near. Marked out from each
    // opponent once, instead of every cell looking at every opponent.
    void MarkOpponents(int range) {
        OpponentWorth& o = g_opponentWorth;
        opponentRange_ = range;
        const int cells = sight_.w * sight_.h;
        for (int i = 0; i < cells; ++i) o.worth[i] = 0;
        const int near = Endgame() ? range + 1 : 0;
        for (int k = 0; k < otherCount_; ++k) {
            const float* p = app_.p_Player(others_[k]);
            const int ox = int(p[P_CELLX]), oy = int(p[P_CELLY]);
            if (++o.stamp == 0) {
                for (uint32_t& v : o.inLine) v = 0;
                o.stamp = 1;
            }
            // A cell sees it in line when the blast passes every cell from
            // the next one up to the opponent's.
            if (sight_.Inside(ox, oy) && BlastPasses(sight_.code[sight_.Index(ox, oy)])) {
                for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
                    for (int d = 1; d <= range; ++d) {
                        const int x = ox - SIGHT_STEP_X[dir] * d, y = oy - SIGHT_STEP_Y[dir] * d;
                        if (!sight_.Inside(x, y)) break;
                        const int i = sight_.Index(x, y);
                        o.inLine[i] = o.stamp;
                        o.worth[i] += OPPONENT_IN_LINE;
                        if (!BlastPasses(sight_.code[i])) break;
                    }
                }
            }
            for (int y = oy - near; y <= oy + near && near > 0; ++y) {
                for (int x = ox - near; x <= ox + near; ++x) {
                    if (!sight_.Inside(x, y) || std::abs(x - ox) + std::abs(y - oy) > near) continue;
                    const int i = sight_.Index(x, y);
                    if (o.inLine[i] != o.stamp) o.worth[i] += OPPONENT_NEAR;
                }
            }
        }
    }

    // With the trial burn windows: opponents near that would have no cell to
    // hide in. With a bomb to spare after this one, a way out the player can
    // reach first (and shut with it) counts as shut.
    int TrappedWorth() { return TrappedWorth(X(), Y(), 0); }
    // The same for a bomb laid at (cx, cy) in `delay` ticks.
    int TrappedWorth(int cx, int cy, int delay) {
        int worth = 0;
        const int16_t* mine = nullptr;
        const bool spare = me_[P_BOMBSOUT] + 1 < me_[P_BOMBMAX] && me_[P_POWER] != POWER_PUSH &&
                           me_[P_POWER] != POWER_DETONATE;
        // Expert knows the new bomb stands in the way: an opponent shut in
        // behind it cannot walk past before it goes off.
        const int bombCell = sight_.Index(cx, cy);
        const int16_t was = sight_.code[bombCell];
        if (level_.trapTries > 0) sight_.code[bombCell] = CELL_BOMB;
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            const float* o = app_.p_Player(row);
            if (row == row_ || o[P_STATE] != PSTATE_ALIVE) continue;
            const int ox = int(o[P_CELLX]), oy = int(o[P_CELLY]);
            if (std::abs(ox - cx) + std::abs(oy - cy) > TrapNear() || o[P_SHIELD] > 0) continue;
            if (!sight_.Inside(ox, oy)) continue;
            if (spare && mine == nullptr) {  // the cells it reaches first, worked out once
                Contest& c = g_contest;
                ContestClear(c, sight_.w * sight_.h);
                ContestFrom(sight_, c, cx, cy, TicksPerCell(me_[P_SPEED]), Ghost(), delay);
                mine = c.at;
            }
            // One haven is enough to know it is not caught.
            const Walker them{ox, oy, o[P_OFFX], o[P_OFFY], o[P_SPEED], o[P_POWER] == POWER_GHOST,
                              level_.maxStates, level_.horizon, mine, 0};
            SearchReach(sight_, sight_.trial, them, g_answer);
            if (g_answer.firstHaven < 0) worth += OPPONENT_TRAPPED;
        }
        sight_.code[bombCell] = was;
        return worth;
    }

    // A bomb of every opponent near that could lay one where it stands now.
    int Answers(SightBomb* answers) {
        int n = 0;
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            const float* o = app_.p_Player(row);
            if (row == row_ || o[P_STATE] != PSTATE_ALIVE || o[P_BOMBSOUT] >= o[P_BOMBMAX]) continue;
            const int ox = int(o[P_CELLX]), oy = int(o[P_CELLY]);
            if (!sight_.Inside(ox, oy) || std::abs(ox - X()) + std::abs(oy - Y()) > level_.answerNear) continue;
            if (ox == X() && oy == Y()) continue;
            SightBomb& b = answers[n++];
            b.x = int16_t(ox);
            b.y = int16_t(oy);
            b.range = int16_t(o[P_RANGE]);
            b.owner = int16_t(row);
            b.at = int16_t(OwnFuseTicks());
            b.age = 0;
        }
        return n;
    }

    bool Endgame() const { return me_[P_SHARP_TICKS] > ENDGAME_TICKS; }
    // Far into a round without a timer the hunt counts once again: two careful
    // players with a bomb apiece on an emptied arena only circle each other,
    // so blocks and items (more bombs, longer blasts) weigh as early on.
    bool LongRound() const { return me_[P_SHARP_TICKS] > LONG_ROUND_TICKS; }
    bool Weary() const {
        const bool suddenDeath = app_.m_Opt[OPT_TIMER] > 0 && app_.m_ReadyTicks == 0 && app_.m_RoundTimer == 0;
        return (suddenDeath && me_[P_SHARP_TICKS] > WEARY_TICKS) || me_[P_SHARP_IDLE] > IDLE_TICKS || LongRound();
    }

    // The cells opponents with a bomb in hand could block before the player
    // gets there (NEVER where none can).
    const int16_t* Contested() {
        Contest& c = g_contest;
        ContestClear(c, sight_.w * sight_.h);
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            const float* o = app_.p_Player(row);
            if (row == row_ || o[P_STATE] != PSTATE_ALIVE || o[P_BOMBSOUT] >= o[P_BOMBMAX]) continue;
            const int ox = int(o[P_CELLX]), oy = int(o[P_CELLY]);
            if (!sight_.Inside(ox, oy) || std::abs(ox - X()) + std::abs(oy - Y()) > 2 * CONTEST_CELLS) continue;
            ContestFrom(sight_, c, ox, oy, TicksPerCell(o[P_SPEED]), o[P_POWER] == POWER_GHOST);
        }
        return c.at;
    }

    // The search before a bomb: havens near enough to choose from, and no
    // way an opponent could shut first; deep into sudden death, or when it
    // has laid nothing for long, it takes that risk, so that careful players
    // still catch one another.
    Walker Wary() {
        Walker me = Me(false);
        me.margin = level_.layMargin;
        if (!Weary()) me.closeAt = Contested();
        me.enough = int16_t(ESCAPE_CHOICE * TicksPerCell(me_[P_SPEED]));
        return me;
    }

    // The last spot found without a way out; once weary it tries every spot
    // again (the way out it lacked may be one an opponent could shut).
    bool BadSpot(int x, int y) const {
        return !Weary() && x == int(me_[P_SHARP_BAD_X]) && y == int(me_[P_SHARP_BAD_Y]);
    }

    bool LatchFree() { return app_.p_Profile(int(me_[P_SLOT]))[PF_LATCH] == 0; }

    int OwnFuseTicks() const {
        const float rate = me_[P_FUSERATE];
        return rate > 0 ? int(std::floor(BOMB_FUSE / rate)) + 1 : NEVER;
    }

    int TrapNear() const { return int(me_[P_RANGE]) + TRAP_BEYOND; }

    bool OpponentNear() const {
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            const float* o = app_.p_Player(row);
            if (row == row_ || o[P_STATE] != PSTATE_ALIVE) continue;
            if (std::abs(int(o[P_CELLX]) - X()) + std::abs(int(o[P_CELLY]) - Y()) <= TrapNear()) return true;
        }
        return false;
    }

    // A bomb where it stands, when it pays and a way out stays open; on the
    // run from a blast (`fleeing`) only one that leaves an opponent no way out.
    bool TryBombHere(bool fleeing) {
        if (!CanLay() || !LatchFree() || sight_.code[Here()] != CELL_EMPTY) return false;
        if (BadSpot(X(), Y())) return false;
        const int range = int(me_[P_RANGE]);
        int worth = fleeing ? 0 : BombWorth(Here(), range);
        // Only an opponent near can be trapped (one in line is near).
        const bool lookForTraps = fleeing || OpponentNear();
        // Long without a bomb out, an opponent near is worth one whatever
        // items it would burn.
        if (!fleeing && lookForTraps && Weary() && worth < BOMB_WORTH_MIN) worth = BOMB_WORTH_MIN;
        if (worth < BOMB_WORTH_MIN && !lookForTraps) return false;
        SightWithBomb(sight_, X(), Y(), range, row_, OwnFuseTicks(), level_.late);
        const int trapped = lookForTraps ? TrappedWorth() : 0;
        worth += trapped;
        if (worth < (fleeing ? OPPONENT_TRAPPED : BOMB_WORTH_MIN)) return false;
        // A bomb that leaves the opponent a way out waits while a few steps
        // on one would shut it in.
        if (!fleeing && lookForTraps && trapped == 0 && level_.trapTries > 0) {
            if (TrapAhead()) return false;
            SightWithBomb(sight_, X(), Y(), range, row_, OwnFuseTicks(), level_.late);
        }
        if (level_.answerNear > 0 && !Weary()) {
            SightBomb answers[PLAYER_ROWS];
            const int n = Answers(answers);
            if (n > 0) SightWithBomb(sight_, X(), Y(), range, row_, OwnFuseTicks(), level_.late, answers, n);
        }
        SearchReach(sight_, sight_.trial, Wary(), g_reach);
        ownReachDue_ = false;
        if (g_reach.firstHaven < 0) {
            me_[P_SHARP_BAD_X] = float(X());
            me_[P_SHARP_BAD_Y] = float(Y());
            return false;
        }
        app_.m_InBomb = 1;
        Escape(g_reach, GOAL_ESCAPE);
        return true;
    }

    // ---- powers: set off the last bomb when it catches someone (or only
    // blocks, to save time); push it toward an opponent.
    bool UsePowers() {
        const float power = me_[P_POWER];
        if (me_[P_BOMBSOUT] <= 0 || (power != POWER_DETONATE && power != POWER_PUSH)) return false;
        const int bx = int(me_[P_LASTBOMBX]), by = int(me_[P_LASTBOMBY]);
        if (!sight_.Inside(bx, by) || sight_.code[sight_.Index(bx, by)] != CELL_BOMB) return false;
        const float* bomb = app_.p_Cell(bx, by);
        const int range = int(bomb[C_RANGE]);
        if (power == POWER_DETONATE) return Detonate(bx, by, range);
        if (bomb[C_SLIDEX] != 0 || bomb[C_SLIDEY] != 0) return false;
        return Push(bx, by, range, FuseOf(bx, by));
    }

    int FuseOf(int x, int y) const {
        for (int i = 0; i < sight_.bombCount; ++i) {
            if (sight_.bombs[i].x == x && sight_.bombs[i].y == y) return sight_.bombs[i].at;
        }
        return NEVER;
    }

    bool SafeWith() {
        SearchReach(sight_, sight_.trial, Me(Ghost()), g_reach);
        ownReachDue_ = false;
        return g_reach.startSafe;
    }

    static constexpr int DETONATE_TICKS = 3;
    bool Detonate(int bx, int by, int range) {
        if (!LatchFree()) return false;
        const int worth = BombWorth(sight_.Index(bx, by), range);
        if (worth < BLOCK_WORTH) return false;
        SightWithBomb(sight_, bx, by, range, row_, DETONATE_TICKS, level_.late);
        if (!SafeWith()) return false;
        app_.m_InBomb = 1;
        return false;  // it keeps walking while it presses
    }

    bool Push(int bx, int by, int range, int fuse) {
        const int now = BombWorth(sight_.Index(bx, by), range);
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            const int tx = bx + SIGHT_STEP_X[dir], ty = by + SIGHT_STEP_Y[dir];
            if (!sight_.Inside(tx, ty) || sight_.code[sight_.Index(tx, ty)] != CELL_EMPTY) continue;
            if (BombWorth(sight_.Index(tx, ty), range) < now + OPPONENT_IN_LINE) continue;
            SightWithBombMoved(bx, by, tx, ty, range, fuse);
            if (!SafeWith()) continue;
            app_.m_InBomb = 1;
            app_.*FLAGS[dir] = 1;
            frozen_ = true;
            return true;
        }
        return false;
    }

    void SightWithBombMoved(int bx, int by, int tx, int ty, int range, int fuse) {
        const int from = sight_.Index(bx, by);
        sight_.code[from] = CELL_EMPTY;
        const int count = sight_.bombCount;
        for (int i = 0; i < count; ++i) {
            if (sight_.bombs[i].x == bx && sight_.bombs[i].y == by) sight_.bombs[i].x = int16_t(-1);
        }
        SightWithBomb(sight_, tx, ty, range, row_, fuse, level_.late);
        for (int i = 0; i < count; ++i) {
            if (sight_.bombs[i].x == -1) sight_.bombs[i].x = int16_t(bx);
        }
        sight_.code[from] = CELL_BOMB;
    }

    static constexpr int c_MyApp::* FLAGS[SIGHT_DIRECTIONS] = {&c_MyApp::m_InRight, &c_MyApp::m_InLeft,
                                                               &c_MyApp::m_InUp, &c_MyApp::m_InDown};

    // ---- the best safe cell to walk to
    void ChooseGoal() {
        if (ownReachDue_) SearchReach(sight_, map_, Me(false), g_reach);
        ownReachDue_ = false;
        int nearest = NEVER, nx = 0, ny = 0;
        for (int row = 1; row <= PLAYER_ROWS; ++row) {
            const float* o = app_.p_Player(row);
            if (row == row_ || o[P_STATE] != PSTATE_ALIVE) continue;
            const int d = std::abs(int(o[P_CELLX]) - X()) + std::abs(int(o[P_CELLY]) - Y());
            if (d < nearest) {
                nearest = d;
                nx = int(o[P_CELLX]);
                ny = int(o[P_CELLY]);
            }
        }
        const int range = int(me_[P_RANGE]);
        const bool canLay = CanLay();
        int best = -1, bestScore = 0, bestGoal = GOAL_HOLD;
        const int step = TicksPerCell(me_[P_SPEED]);
        const int traps = !canLay ? 0 : trapCount_ >= 0 ? trapCount_ : FindTrapSpots(g_reach, step);
        const int huntWeight = Endgame() && !LongRound() ? ENDGAME_HUNT : 1;
        for (int s = 0; s < g_reach.count; ++s) {
            const ReachState& r = g_reach.states[s];
            if (!r.haven) continue;
            const int cell = r.cell, x = cell % sight_.w, y = cell / sight_.w;
            const int code = sight_.code[cell];
            int score = -WALK_COST * r.arrive / step + Jitter(cell);
            if (x == int(me_[P_SHARP_GOAL_X]) && y == int(me_[P_SHARP_GOAL_Y])) score += GOAL_KEPT;
            int goal = GOAL_HUNT;
            if (IsItem(code)) {
                const int percent = Growth(ItemOf(code)) ? level_.growthPercent : PERCENT;
                score += ItemWorth(ItemOf(code), me_) * percent / PERCENT;
                goal = GOAL_ITEM;
            }
            if (canLay && code == CELL_EMPTY && !BadSpot(x, y)) {
                int worth = BombWorth(cell, range);
                for (int k = 0; k < traps; ++k) worth += trapSpots_[k] == cell ? OPPONENT_TRAPPED : 0;
                if (worth >= BOMB_WORTH_MIN) {
                    score += worth;
                    goal = GOAL_BOMB_SPOT;
                }
            }
            if (nearest < NEVER) {
                const int d = std::abs(nx - x) + std::abs(ny - y);
                if (d < HUNT_REACH) score += HUNT_PER_CELL * (HUNT_REACH - d) * huntWeight;
            }
            if (best < 0 || score > bestScore) {
                best = s;
                bestScore = score;
                bestGoal = goal;
            }
        }
        SetWay(g_reach, best, bestGoal);
        if (best >= 0) {
            me_[P_SHARP_GOAL_X] = float(g_reach.states[best].cell % sight_.w);
            me_[P_SHARP_GOAL_Y] = float(g_reach.states[best].cell / sight_.w);
        }
        if (PlanLength() == 0) me_[P_SHARP_GOAL] = GOAL_HOLD;
    }

    // Searches the reach from here and the trap spots in it (kept for the
    // choice of a goal); true when there is one.
    bool TrapAhead() {
        SearchReach(sight_, map_, Me(false), g_reach);
        ownReachDue_ = false;
        trapCount_ = FindTrapSpots(g_reach, TicksPerCell(me_[P_SPEED]));
        return trapCount_ > 0;
    }

    // The first few safe cells near an opponent where a bomb laid on arrival
    // would leave it no way out (into trapSpots_); returns how many.
    int FindTrapSpots(const Reach& reach, int step) {
        int found = 0, tries = 0;
        const int range = int(me_[P_RANGE]);
        for (int s = 0; s < reach.count && tries < level_.trapTries && found < TRAP_SPOTS_MAX; ++s) {
            const ReachState& r = reach.states[s];
            if (r.arrive > TRAP_SPOT_STEPS * step) break;
            const int cell = r.cell, x = cell % sight_.w, y = cell / sight_.w;
            if (!r.haven || sight_.code[cell] != CELL_EMPTY || BadSpot(x, y)) continue;
            if (!OpponentWithin(x, y, TRAP_SPOT_NEAR)) continue;
            ++tries;
            SightWithBomb(sight_, x, y, range, row_, r.arrive + OwnFuseTicks(), level_.late);
            if (TrappedWorth(x, y, r.arrive) > 0) {
                trapStates_[found] = int16_t(s);
                trapSpots_[found++] = int16_t(cell);
            }
        }
        return found;
    }

    bool OpponentWithin(int x, int y, int near) const {
        for (int k = 0; k < otherCount_; ++k) {
            const float* o = app_.p_Player(others_[k]);
            if (std::abs(int(o[P_CELLX]) - x) + std::abs(int(o[P_CELLY]) - y) <= near) return true;
        }
        return false;
    }

    // ---- steering along the way: to the middle of the line first, then on
    static constexpr float CENTRE_ALLOWANCE = 0.1f;  // the game's allowance toward a blocked side

    // Would the step toward `dir`, taken from here now, stand in a flame?
    bool StepSafe(int dir) const {
        const int nx = X() + SIGHT_STEP_X[dir], ny = Y() + SIGHT_STEP_Y[dir];
        if (!sight_.Inside(nx, ny)) return false;
        int cross = 0, arrive = 0;
        FirstStep(Me(Ghost()), dir, cross, arrive);
        return !Burns(map_, sight_.Index(nx, ny), cross - STEP_MARGIN, arrive + STEP_MARGIN);
    }
    static constexpr int STEP_MARGIN = 2;

    bool NeighbourFree(int dir) const {
        const int nx = X() + SIGHT_STEP_X[dir], ny = Y() + SIGHT_STEP_Y[dir];
        return sight_.Inside(nx, ny) && !app_.p_isSolid(sight_.code[sight_.Index(nx, ny)], row_ * PLAYER_STRIDE);
    }

    void Steer() {
        const float speed = me_[P_SPEED];
        const float slack = speed * STEER_SLACK + STEER_SLACK_MIN;
        const float ox = me_[P_OFFX], oy = me_[P_OFFY];
        const bool wait = PlanLength() > 0 && !StepSafe(NextDir()) && !Burns(map_, Here(), 0, TicksPerCell(speed));
        if (PlanLength() == 0 || wait) {  // waiting is done in the middle of the cell, never on its edge
            const int backX = ox > 0 ? DIR_LEFT : DIR_RIGHT, backY = oy > 0 ? DIR_UP : DIR_DOWN;
            if (std::fabs(ox) > slack && (std::fabs(ox) >= CENTRE_ALLOWANCE || NeighbourFree(backX))) {
                app_.*FLAGS[backX] = 1;
            } else if (std::fabs(oy) > slack && (std::fabs(oy) >= CENTRE_ALLOWANCE || NeighbourFree(backY))) {
                app_.*FLAGS[backY] = 1;
            }
            return;
        }
        const int dir = NextDir();
        const bool across = dir == DIR_RIGHT || dir == DIR_LEFT;
        const float side = across ? oy : ox;
        // Back to the middle of the line first, where the game lets it: a
        // blocked neighbour allows it only from a tenth of a cell off.
        const int back = side > 0 ? (across ? DIR_UP : DIR_LEFT) : (across ? DIR_DOWN : DIR_RIGHT);
        if (std::fabs(side) > slack && (std::fabs(side) >= CENTRE_ALLOWANCE || NeighbourFree(back))) {
            app_.*FLAGS[back] = 1;
        } else {
            app_.*FLAGS[dir] = 1;
        }
    }
};

}  // namespace

// The Sharp and Expert levels for the player being updated.
void c_MyApp::p_SharpAI() { SharpMind(*this, m_CurBase / PLAYER_STRIDE).Think(); }

// The sight of the Sharp and Expert levels: the arena's codes and, for every
// cell, the ticks in which a flame there kills. Ticks count arena passes
// from now: tick 1 is the next pass, which tests the position a player
// takes in this tick's update.
#include <cmath>
#include <cstring>

#include "game/arena/cpu_sharp.h"

namespace {
Sight g_sight;  // read again whenever the arena changed; never allocated

constexpr int KILL_TICKS = 30;   // a flame kills in 30 passes (life 79 down to 21, 2 a tick)
constexpr int CENTRE_LATE = 1;   // the centre turns into a flame after its own flame step
constexpr int CHAIN_TICKS = 4;   // a bomb hit by a blast goes off four or five passes later
constexpr int FRONT_TICKS = 2;   // the front moves one cell every two passes

// Ticks until a fuse runs out: the first pass after which it is below 0.
int16_t FuseTicks(float timer, float rate) {
    if (rate <= 0) return NEVER;
    const float ticks = std::floor(timer / rate) + 1;
    return int16_t(ticks < float(NEVER) ? ticks : float(NEVER));
}

void Mark(BurnMap& map, int i, int from, int to) {
    if (to < 1) return;  // already over
    if (from < map.from[i]) map.from[i] = int16_t(from);
    if (to > map.to[i]) map.to[i] = int16_t(to);
}

int16_t g_bombAt[SIGHT_CELLS];  // index into the bomb list of the bomb in a cell (valid where the code is a bomb)
// The tick a burning cell is gone (NEVER: not seen burning): floor or an item
// then, which a blast passes (an item, as everywhere, seen as floor).
int16_t g_clearAt[SIGHT_CELLS];
int16_t g_openAt[SIGHT_CELLS];  // the same with the blocks and bombs the blasts before it open

constexpr int BURN_TICKS = int(FLAME_LIFE / FLAME_DECAY) + 1;  // a burning block or item is gone after this

// A soft block burns away to floor or to an item; which one is drawn only
// when it burns, so the sight expects floor (a blast may pass it).
bool BurnsAway(int code) { return code == CELL_SOFT || code == CELL_SOFT_LAST; }

// The bombs still to go off, earliest fuse first and, among equal fuses,
// the first in the list: a binary heap of bomb numbers that knows where
// each one sits, so that a cut fuse moves its bomb up in place.
struct FuseQueue {
    const SightBomb* bombs = nullptr;
    int16_t heap[SIGHT_BOMBS];
    int16_t place[SIGHT_BOMBS];  // where each bomb sits in the heap
    int size = 0;

    bool Before(int a, int b) const { return bombs[a].at < bombs[b].at || (bombs[a].at == bombs[b].at && a < b); }
    void Put(int k, int bomb) {
        heap[k] = int16_t(bomb);
        place[bomb] = int16_t(k);
    }
    void Up(int k) {
        const int bomb = heap[k];
        while (k > 0 && Before(bomb, heap[(k - 1) / 2])) {
            Put(k, heap[(k - 1) / 2]);
            k = (k - 1) / 2;
        }
        Put(k, bomb);
    }
    void Push(int bomb) {
        Put(size, bomb);
        Up(size++);
    }
    // Bomb `bomb` in the heap now goes off sooner.
    void Sooner(int bomb) { Up(place[bomb]); }
    int Pop() {
        const int top = heap[0];
        const int last = heap[--size];
        int k = 0;
        for (;;) {
            int child = 2 * k + 1;
            if (child >= size) break;
            if (child + 1 < size && Before(heap[child + 1], heap[child])) ++child;
            if (!Before(heap[child], last)) break;
            Put(k, heap[child]);
            k = child;
        }
        if (size > 0) Put(k, last);
        return top;
    }
};
FuseQueue g_fuses;

// Bombs go off in order of their fuses; each blast marks the cells its front
// reaches and cuts the fuses of the bombs it meets.
void Burn(Sight& s, SightBomb* bombs, int count, BurnMap& map, bool markDoomed);

// The bombs a player sees: all, or (late) its own and the others' older than
// the reaction time.
int Seen(const Sight& s, SightBomb* into, int row, bool late) {
    int count = 0;
    for (int i = 0; i < s.bombCount; ++i) {
        const SightBomb& b = s.bombs[i];
        if (b.x < 0) continue;  // taken off the arena for a trial (a pushed bomb's old cell)
        if (!late || b.age >= REACTION_TICKS || b.owner == row) into[count++] = b;
    }
    return count;
}

bool BombsInPlace(const Sight& s) {
    for (int i = 0; i < s.bombCount; ++i) {
        if (s.bombs[i].x < 0) return false;
    }
    return true;
}

bool HasYoungOwn(const Sight& s, int row) {
    for (int i = 0; i < s.bombCount; ++i) {
        if (s.bombs[i].age < REACTION_TICKS && s.bombs[i].owner == row) return true;
    }
    return false;
}

// The burn windows of the flames burning now, before any bomb goes off:
// every burn starts from a copy. Filled in by the look.
BurnMap g_flames;

void Burn(Sight& s, SightBomb* bombs, int count, BurnMap& map, bool markDoomed) {
    const size_t cells = size_t(s.w) * size_t(s.h);
    std::memcpy(map.from, g_flames.from, cells * sizeof(map.from[0]));
    std::memcpy(map.to, g_flames.to, cells * sizeof(map.to[0]));
    std::memcpy(g_openAt, g_clearAt, cells * sizeof(g_openAt[0]));
    if (markDoomed) {
        std::memset(s.doomed, 0, cells * sizeof(s.doomed[0]));
        std::memset(s.swept, 0, cells * sizeof(s.swept[0]));
    }
    FuseQueue& queue = g_fuses;
    queue.bombs = bombs;
    queue.size = 0;
    for (int i = 0; i < count; ++i) {
        bombs[i].done = false;
        g_bombAt[s.Index(bombs[i].x, bombs[i].y)] = int16_t(i);
        if (bombs[i].at < NEVER) queue.Push(i);
    }
    while (queue.size > 0) {
        SightBomb& b = bombs[queue.Pop()];
        b.done = true;
        const int at = b.at;
        const int last = at + FRONT_TICKS * b.range;  // the front is sent out again every tick until then
        Mark(map, s.Index(b.x, b.y), last + CENTRE_LATE, last + CENTRE_LATE + KILL_TICKS);
        g_openAt[s.Index(b.x, b.y)] = int16_t(last + CENTRE_LATE);
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            int opened = 0;  // the tick the front got past a cell that opened on its way
            for (int d = 1; d <= b.range; ++d) {
                const int x = b.x + SIGHT_STEP_X[dir] * d, y = b.y + SIGHT_STEP_Y[dir] * d;
                if (!s.Inside(x, y)) break;
                const int i = s.Index(x, y);
                if (markDoomed) s.swept[i] = true;
                const int code = s.code[i];
                const int reached = at + FRONT_TICKS * d > opened ? at + FRONT_TICKS * d : opened;
                // An item stops a blast only while it lies there, and someone
                // may take it first: seen as floor.
                if (BlastPasses(code) || IsItem(code)) {
                    Mark(map, i, reached, reached + KILL_TICKS);
                    continue;
                }
                if (code == CELL_BOMB) {
                    SightBomb& hit = bombs[g_bombAt[i]];
                    if (!hit.done && reached + CHAIN_TICKS < hit.at) {
                        const bool waiting = hit.at < NEVER;
                        hit.at = int16_t(reached + CHAIN_TICKS);
                        if (waiting) {
                            queue.Sooner(g_bombAt[i]);
                        } else {
                            queue.Push(g_bombAt[i]);
                        }
                    }
                    const int centreOut = hit.at + FRONT_TICKS * hit.range + CENTRE_LATE;
                    if (centreOut < g_openAt[i]) g_openAt[i] = int16_t(centreOut);
                } else if (BurnsAway(code) && reached + BURN_TICKS < g_openAt[i]) {
                    g_openAt[i] = int16_t(reached + BURN_TICKS);
                }
                if (markDoomed && code >= CELL_SOFT && code <= CELL_TOUGH) s.doomed[i] = true;
                // A cell that turns to floor while this front is still sent
                // out lets it through from then on.
                if (g_openAt[i] >= last) break;
                opened = g_openAt[i] + 1;
                const int through = reached > opened ? reached : opened;
                Mark(map, i, through, through + KILL_TICKS);
            }
        }
    }
}

// Blast lines along one row or column (`count` cells from (x0, y0) in
// steps of (ax, ay)): how far a blast toward `dir` runs from each, swept
// from the far side so that each cell builds on the next one.
void SweepLine(Sight& s, int dir, int x0, int y0, int ax, int ay, int count) {
    const int dx = SIGHT_STEP_X[dir], dy = SIGHT_STEP_Y[dir];
    const bool back = dx > 0 || dy > 0;
    for (int k = 0; k < count; ++k) {
        const int along = back ? count - 1 - k : k;
        const int x = x0 + ax * along, y = y0 + ay * along;
        const int i = s.Index(x, y);
        const int nx = x + dx, ny = y + dy;
        if (!s.Inside(nx, ny)) {
            s.open[dir][i] = 0;
            s.stop[dir][i] = -1;
            continue;
        }
        const int n = s.Index(nx, ny);
        if (BlastPasses(s.code[n])) {
            s.open[dir][i] = int8_t(s.open[dir][n] < INT8_MAX ? s.open[dir][n] + 1 : INT8_MAX);
            s.stop[dir][i] = s.stop[dir][n];
        } else {
            s.open[dir][i] = 0;
            s.stop[dir][i] = int16_t(n);
        }
    }
}

void Look(c_MyApp& app, Sight& s) {
    s.app = &app;
    s.trialFromNow = false;
    if (s.w != app.m_ArenaW + 1 || s.h != app.m_ArenaH + 1) s.linesReady = false;
    s.w = app.m_ArenaW + 1;
    s.h = app.m_ArenaH + 1;
    for (int y = 0; y < s.h; ++y) s.rowMoved[y] = !s.linesReady;
    for (int x = 0; x < s.w; ++x) s.columnMoved[x] = !s.linesReady;
    s.bombCount = 0;
    s.anyYoung = false;
    s.lateReady = false;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const float* cell = app.p_Cell(x, y);
            int code = CodeOf(cell[C_KIND]);
            // A block still burning a layer off is a block again soon: no way through.
            if (code == CELL_BURNING && IsBlock(CodeOf(cell[C_UNDER]))) code = CodeOf(cell[C_UNDER]);
            const int i = s.Index(x, y);
            if (BlastPasses(code) != BlastPasses(s.code[i])) s.rowMoved[y] = s.columnMoved[x] = true;
            s.code[i] = int16_t(code);
            g_clearAt[i] = NEVER;
            g_flames.from[i] = NEVER;
            g_flames.to[i] = -NEVER;
            if (code == CELL_BURNING) g_clearAt[i] = int16_t(std::floor(cell[C_TIMER] / FLAME_DECAY) + 1);
            if (code == CELL_FLAME) {
                const float life = cell[C_TIMER] - FLAME_KILLS_ABOVE;
                const int fireTo = life > 0 ? int(std::ceil(life / FLAME_DECAY)) : 0;  // its last killing tick
                if (fireTo > 0) Mark(g_flames, i, 1, fireTo);
            }
            if ((code == CELL_BOMB || code == CELL_BLAST) && s.bombCount < SIGHT_BOMBS) {
                SightBomb& b = s.bombs[s.bombCount++];
                b.x = int16_t(x);
                b.y = int16_t(y);
                b.range = int16_t(cell[C_RANGE]);
                b.owner = int16_t(int(cell[C_TAG]) / PLAYER_STRIDE);
                b.at = code == CELL_BOMB ? FuseTicks(cell[C_TIMER], cell[C_RATE]) : int16_t(-cell[C_SPREAD]);
                b.age = NEVER;
                if (code == CELL_BOMB && cell[C_RATE] > 0 && cell[C_TIMER] > CHAIN_FUSE) {
                    b.age = int16_t((BOMB_FUSE - cell[C_TIMER]) / cell[C_RATE]);
                }
                if (b.age < REACTION_TICKS) s.anyYoung = true;
                if (code == CELL_BLAST) b.owner = 0;
            }
        }
    }
    Burn(s, s.bombs, s.bombCount, s.now, true);
    // The blast lines change only in the rows and columns where something
    // started or stopped stopping a blast.
    s.linesReady = true;
    for (int y = 0; y < s.h; ++y) {
        if (!s.rowMoved[y]) continue;
        for (int dir : {DIR_RIGHT, DIR_LEFT}) SweepLine(s, dir, 0, y, 1, 0, s.w);
    }
    for (int x = 0; x < s.w; ++x) {
        if (!s.columnMoved[x]) continue;
        for (int dir : {DIR_UP, DIR_DOWN}) SweepLine(s, dir, x, 0, 0, 1, s.h);
    }
}
}  // namespace

Sight& SharpSight(c_MyApp& app) {
    if (g_sight.app != &app || app.m_ThreatsMoved != 0 || g_sight.w != app.m_ArenaW + 1 || g_sight.h != app.m_ArenaH + 1) {
        Look(app, g_sight);
        app.m_ThreatsMoved = 0;
    }
    return g_sight;
}

const BurnMap& SightFor(Sight& s, int row, bool late) {
    if (!late || !s.anyYoung) return s.now;
    if (HasYoungOwn(s, row)) {
        Burn(s, s.trialBombs, Seen(s, s.trialBombs, row, true), s.own, false);
        return s.own;
    }
    if (!s.lateReady) {
        Burn(s, s.trialBombs, Seen(s, s.trialBombs, 0, true), s.late, false);
        s.lateReady = true;
    }
    return s.late;
}

namespace {
// The trial windows set to today's.
void TrialFromNow(Sight& s) {
    if (s.trialFromNow) {
        for (int k = 0; k < s.trialChangedCount; ++k) {
            const int i = s.trialChanged[k];
            s.trial.from[i] = s.now.from[i];
            s.trial.to[i] = s.now.to[i];
        }
    } else {
        const size_t cells = size_t(s.w) * size_t(s.h);
        std::memcpy(s.trial.from, s.now.from, cells * sizeof(s.trial.from[0]));
        std::memcpy(s.trial.to, s.now.to, cells * sizeof(s.trial.to[0]));
    }
    s.trialFromNow = true;
    s.trialChangedCount = 0;
}

void MarkTrial(Sight& s, int i, int from, int to) {
    if (s.trialChangedCount < Sight::TRIAL_CHANGES) {
        s.trialChanged[s.trialChangedCount++] = int16_t(i);
    } else {
        s.trialFromNow = false;  // too many to put back: copied whole next time
    }
    Mark(s.trial, i, from, to);
}

// The blast of a lone new bomb at `centre`: one that no other blast reaches
// and whose lines meet no bomb and no block that burns away. It then changes
// nothing of the other blasts, and the trial windows are today's windows
// with its own added. False (nothing written) when it is not such a bomb.
bool BurnLoneBomb(Sight& s, int x, int y, int range, int at) {
    const int centre = s.Index(x, y);
    if (s.code[centre] != CELL_EMPTY || s.swept[centre]) return false;
    const int last = at + FRONT_TICKS * range;
    // First the lines are checked; only then is anything written.
    for (int pass = 0; pass < 2; ++pass) {
        const bool write = pass == 1;
        if (write) {
            TrialFromNow(s);
            if (at >= NEVER) return true;  // it never goes off
            MarkTrial(s, centre, last + CENTRE_LATE, last + CENTRE_LATE + KILL_TICKS);
        }
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            int opened = 0;
            for (int d = 1; d <= range; ++d) {
                const int cx = x + SIGHT_STEP_X[dir] * d, cy = y + SIGHT_STEP_Y[dir] * d;
                if (!s.Inside(cx, cy)) break;
                const int i = s.Index(cx, cy);
                const int code = s.code[i];
                const int reached = at + FRONT_TICKS * d > opened ? at + FRONT_TICKS * d : opened;
                if (BlastPasses(code) || IsItem(code)) {
                    if (write) MarkTrial(s, i, reached, reached + KILL_TICKS);
                    continue;
                }
                if (code == CELL_BOMB || code == CELL_BLAST || BurnsAway(code)) return false;
                // Nothing else opens sooner than it clears by itself.
                if (g_clearAt[i] >= last) break;
                opened = g_clearAt[i] + 1;
                const int through = reached > opened ? reached : opened;
                if (write) MarkTrial(s, i, through, through + KILL_TICKS);
            }
        }
    }
    return true;
}
}  // namespace

void SightWithBomb(Sight& s, int x, int y, int range, int owner, int at, bool late, const SightBomb* answers,
                   int answerCount) {
    // Today's windows are the base when every bomb is seen and none was
    // taken off for a trial.
    const bool allSeen = (!late || !s.anyYoung) && answerCount == 0;
    if (allSeen && BombsInPlace(s) && BurnLoneBomb(s, x, y, range, at)) return;
    s.trialFromNow = false;
    int count = Seen(s, s.trialBombs, owner, late);
    bool placed = false;
    for (int i = 0; i < count; ++i) {
        SightBomb& b = s.trialBombs[i];
        if (b.x == x && b.y == y) {
            b.at = int16_t(at < b.at ? at : b.at);
            placed = true;
        }
    }
    if (!placed && count < SIGHT_BOMBS) {
        SightBomb& b = s.trialBombs[count++];
        b.x = int16_t(x);
        b.y = int16_t(y);
        b.range = int16_t(range);
        b.owner = int16_t(owner);
        b.at = int16_t(at);
        b.age = 0;
    }
    for (int k = 0; k < answerCount && count < SIGHT_BOMBS; ++k) {
        if (s.code[s.Index(answers[k].x, answers[k].y)] == CELL_EMPTY) s.trialBombs[count++] = answers[k];
    }
    // The new bombs are solid while the chains are worked out; then the codes
    // are as they were.
    int16_t was[SIGHT_BOMBS];
    for (int k = 0; k < count; ++k) {
        const int i = s.Index(s.trialBombs[k].x, s.trialBombs[k].y);
        was[k] = s.code[i];
        s.code[i] = CELL_BOMB;
    }
    Burn(s, s.trialBombs, count, s.trial, false);
    for (int k = count - 1; k >= 0; --k) s.code[s.Index(s.trialBombs[k].x, s.trialBombs[k].y)] = was[k];
}

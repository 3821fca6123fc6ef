// The reach of the Sharp and Expert levels: the earliest tick at which a
// player can stand in each cell without being in a cell while a flame
// there kills. Every cell has at most two safe spells (before its burn
// window and after it); a place is a cell in one spell. Waiting is allowed
// wherever the spell lasts. Fixed arrays, a stamp instead of clearing.
#include <cmath>

#include "game/arena/cpu_sharp.h"

namespace {
constexpr int SAFETY_TICKS = 2;  // kept clear of a burn window on both sides
constexpr int SPELLS = 2;        // before the burn window, after it
constexpr int HEAP_ENTRIES = 8192;

// Entries are ordered by arrival, then by key: both packed into one word,
// the arrival above the key, so that one comparison orders them.
constexpr int ORDER_KEY_BITS = 16;
constexpr uint32_t ORDER_KEY_MASK = (1u << ORDER_KEY_BITS) - 1;
static_assert(SIGHT_CELLS * SPELLS <= int(ORDER_KEY_MASK) + 1, "a key fits below the arrival");

struct Entry {
    uint32_t order;  // arrival << ORDER_KEY_BITS | key (key: cell * SPELLS + spell)
    int16_t parent;
    int8_t dir;
    int Arrive() const { return int(order >> ORDER_KEY_BITS); }
    int Key() const { return int(order & ORDER_KEY_MASK); }
};

struct Scratch {
    uint32_t stamp = 0;
    uint32_t seen[SIGHT_CELLS * SPELLS];
    int16_t best[SIGHT_CELLS * SPELLS];
    bool settled[SIGHT_CELLS * SPELLS];
    Entry heap[HEAP_ENTRIES];
    int size = 0;
};
Scratch g_scratch;

// The safe spells of cell i: [lo, hi] in ticks; false when there is none.
bool Spell(const BurnMap& map, int i, int spell, int& lo, int& hi) {
    if (map.from[i] >= NEVER) {
        lo = 0;
        hi = NEVER;
        return spell == 0;
    }
    const int dangerFrom = map.from[i] - SAFETY_TICKS, dangerTo = map.to[i] + SAFETY_TICKS;
    if (spell == 0) {
        lo = 0;
        hi = dangerFrom - 1;
        return hi >= 0;
    }
    lo = dangerTo + 1;
    hi = NEVER;
    return true;
}

bool Earlier(const Entry& a, const Entry& b) { return a.order < b.order; }

void Push(Scratch& s, const Entry& e) {
    if (s.size >= HEAP_ENTRIES) return;
    int i = s.size++;
    while (i > 0) {
        const int up = (i - 1) / 2;
        if (!Earlier(e, s.heap[up])) break;
        s.heap[i] = s.heap[up];
        i = up;
    }
    s.heap[i] = e;
}

Entry Pop(Scratch& s) {
    const Entry top = s.heap[0];
    const Entry last = s.heap[--s.size];
    int i = 0;
    for (;;) {
        int child = 2 * i + 1;
        if (child >= s.size) break;
        if (child + 1 < s.size && Earlier(s.heap[child + 1], s.heap[child])) ++child;
        if (!Earlier(s.heap[child], last)) break;
        s.heap[i] = s.heap[child];
        i = child;
    }
    s.heap[i] = last;
    return top;
}

bool Blocks(int code, bool ghost) {
    if (code == CELL_HARD || code == CELL_BOMB) return true;
    return !ghost && code >= CELL_SOFT && code <= CELL_TOUGH;
}

void Offer(Scratch& s, int key, int arrive, int parent, int dir) {
    if (s.seen[key] == s.stamp && (s.settled[key] || s.best[key] <= arrive)) return;
    if (s.seen[key] != s.stamp) {
        s.seen[key] = s.stamp;
        s.settled[key] = false;
    }
    s.best[key] = int16_t(arrive);
    Push(s, Entry{uint32_t(arrive) << ORDER_KEY_BITS | uint32_t(key), int16_t(parent), int8_t(dir)});
}

constexpr float CEIL_SLACK = 1e-3f;  // float steps that land a hair past a whole tick
constexpr float HALF_CELL = 0.5f, WHOLE_CELL = 1.0f;
int Ceil(float ticks) { return ticks <= 0 ? 0 : int(std::ceil(ticks - CEIL_SLACK)); }
}  // namespace

int TicksPerCell(float speed) { return Ceil(WHOLE_CELL / speed); }

void FirstStep(const Walker& who, int dir, int& cross, int& arrive) {
    const bool across = dir == DIR_RIGHT || dir == DIR_LEFT;
    const float along = dir == DIR_RIGHT ? who.offX : dir == DIR_LEFT ? -who.offX : dir == DIR_UP ? -who.offY : who.offY;
    const float side = std::fabs(across ? who.offY : who.offX);
    cross = Ceil((HALF_CELL - along + side) / who.speed);
    arrive = Ceil((WHOLE_CELL - along + side) / who.speed);
}

void SearchReach(const Sight& sight, const BurnMap& map, const Walker& who, Reach& out) {
    Scratch& s = g_scratch;
    if (++s.stamp == 0) {
        for (uint32_t& v : s.seen) v = 0;
        s.stamp = 1;
    }
    s.size = 0;
    out.count = 0;
    out.firstHaven = -1;
    const int step = TicksPerCell(who.speed);
    const int start = sight.Index(who.x, who.y);
    // The spell the player is in now; in a burn window it must leave at once.
    int startSpell = 0, startHi = 0;
    bool inDanger = true;
    for (int spell = 0; spell < SPELLS; ++spell) {
        int lo = 0, hi = 0;
        if (Spell(map, start, spell, lo, hi) && lo <= 0 && hi >= 0) {
            startSpell = spell;
            startHi = hi;
            inDanger = false;
        }
    }
    out.startSafe = !inDanger && startHi >= NEVER;
    Offer(s, start * SPELLS + startSpell, 0, -1, -1);
    while (s.size > 0 && out.count < who.maxStates && out.count < REACH_STATES) {
        const Entry e = Pop(s);
        const int key = e.Key(), arrival = e.Arrive();
        if (s.settled[key] || s.best[key] != arrival) continue;
        if (out.firstHaven >= 0 && arrival > out.states[out.firstHaven].arrive + who.enough) break;
        s.settled[key] = true;
        const int here = out.count++;
        const int cell = key / SPELLS, spell = key % SPELLS;
        const bool isStart = e.parent < 0;
        int hereLo = 0, hereHi = 0;
        if (!Spell(map, cell, spell, hereLo, hereHi) || (isStart && inDanger)) hereHi = NEVER;  // leaving is all it can do
        ReachState& r = out.states[here];
        r.cell = int16_t(cell);
        r.arrive = int16_t(arrival);
        r.parent = e.parent;
        r.dir = e.dir;
        r.haven = hereHi >= NEVER && !(isStart && inDanger);
        if (r.haven && out.firstHaven < 0) out.firstHaven = here;
        if (r.haven && cell == who.target) break;
        const int x = cell % sight.w, y = cell / sight.w;
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            const int nx = x + SIGHT_STEP_X[dir], ny = y + SIGHT_STEP_Y[dir];
            if (!sight.Inside(nx, ny)) continue;
            const int next = sight.Index(nx, ny);
            if (Blocks(sight.code[next], who.ghost)) continue;
            int cross = step / 2, arrive = step;
            if (isStart) FirstStep(who, dir, cross, arrive);
            for (int nextSpell = 0; nextSpell < SPELLS; ++nextSpell) {
                int nextLo = 0, nextHi = 0;
                if (!Spell(map, next, nextSpell, nextLo, nextHi)) continue;
                int leave = arrival;
                if (nextLo - cross > leave) leave = nextLo - cross;
                if (leave + cross > hereHi || leave + arrive > nextHi || leave > who.horizon) continue;
                if (who.closeAt && leave + cross >= who.closeAt[next]) continue;
                Offer(s, next * SPELLS + nextSpell, leave + arrive, here, dir);
            }
        }
    }
}

int WayTo(const Reach& reach, int s, int* dirs, int room) {
    int length = 0;
    for (int i = s; i >= 0 && reach.states[i].parent >= 0; i = reach.states[i].parent) ++length;
    int k = length;
    for (int i = s; i >= 0 && reach.states[i].parent >= 0; i = reach.states[i].parent) {
        --k;
        if (k < room) dirs[k] = reach.states[i].dir;
    }
    return length;
}

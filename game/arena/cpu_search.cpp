// The reach of the Sharp and Expert levels: the earliest tick at which a
// player can stand in each cell without being in a cell while a flame
// there kills. Every cell has at most two safe spells (before its burn
// window and after it); a place is a cell in one spell. Waiting is allowed
// wherever the spell lasts. Fixed arrays, a stamp instead of clearing.
#include <cmath>

#include "game/arena/cpu_sharp.h"

namespace {
constexpr int SPELLS = 2;        // before the burn window, after it
constexpr int OPEN_ENTRIES = 8192;  // places waiting to be settled, at most

// The open places wait in one list per tick of arrival, each list in order
// of key, so they come out by arrival and then by key. Lists are linked
// through a pool of entries; popped entries go back to it.
constexpr int ARRIVE_SLOTS = 1 << 15;  // arrivals are int16_t ticks
constexpr int16_t NO_ENTRY = -1;

struct Entry {
    int16_t arrive;
    int16_t key;  // cell * SPELLS + spell
    int16_t parent;
    int8_t dir;
};

// What the search knows of one place; valid while `seen` holds this
// search's stamp. Kept together: a place is looked up as a whole.
struct Place {
    uint32_t seen;
    int16_t best;  // the earliest arrival offered so far
    bool settled;
};

struct Scratch {
    uint32_t stamp = 0;
    Place places[SIGHT_CELLS * SPELLS];
    Entry pool[OPEN_ENTRIES];
    int16_t link[OPEN_ENTRIES];    // the next entry in the same list
    int16_t spare[OPEN_ENTRIES];   // popped entries free for use again
    int spareCount = 0;
    int fresh = 0;                 // pool entries never used in this search
    int16_t first[ARRIVE_SLOTS];   // the list of each arrival tick
    int cursor = 0;                // no list below it holds an entry
    int touched = -1;              // the highest list used in this search
    int size = 0;
    Scratch() {
        for (int16_t& f : first) f = NO_ENTRY;
    }
};
Scratch g_scratch;

// Empties the lists the last search left behind.
void Restart(Scratch& s) {
    for (int t = s.cursor; t <= s.touched; ++t) s.first[t] = NO_ENTRY;
    s.cursor = 0;
    s.touched = -1;
    s.size = 0;
    s.spareCount = 0;
    s.fresh = 0;
}

// The safe spells of cell i: [lo, hi] in ticks; false when there is none.
bool Spell(const BurnMap& map, int i, int spell, int& lo, int& hi, int margin) {
    if (map.from[i] >= NEVER) {
        lo = 0;
        hi = NEVER;
        return spell == 0;
    }
    const int dangerFrom = map.from[i] - margin, dangerTo = map.to[i] + margin;
    if (spell == 0) {
        lo = 0;
        hi = dangerFrom - 1;
        return hi >= 0;
    }
    lo = dangerTo + 1;
    hi = NEVER;
    return true;
}

void Push(Scratch& s, const Entry& e) {
    if (s.size >= OPEN_ENTRIES || e.arrive < 0) return;
    ++s.size;
    const int16_t n = int16_t(s.spareCount > 0 ? s.spare[--s.spareCount] : s.fresh++);
    s.pool[n] = e;
    int16_t* at = &s.first[e.arrive];
    while (*at != NO_ENTRY && s.pool[*at].key < e.key) at = &s.link[*at];
    s.link[n] = *at;
    *at = n;
    if (e.arrive < s.cursor) s.cursor = e.arrive;
    if (e.arrive > s.touched) s.touched = e.arrive;
}

Entry Pop(Scratch& s) {
    while (s.first[s.cursor] == NO_ENTRY) ++s.cursor;
    const int16_t n = s.first[s.cursor];
    s.first[s.cursor] = s.link[n];
    s.spare[s.spareCount++] = n;
    --s.size;
    return s.pool[n];
}

bool Blocks(int code, bool ghost) {
    if (code == CELL_HARD || code == CELL_BOMB) return true;
    return !ghost && code >= CELL_SOFT && code <= CELL_TOUGH;
}

inline void Offer(Scratch& s, int key, int arrive, int parent, int dir) {
    Place& p = s.places[key];
    if (p.seen == s.stamp) {
        if (p.settled || p.best <= arrive) return;
    } else {
        p.seen = s.stamp;
        p.settled = false;
    }
    p.best = int16_t(arrive);
    Push(s, Entry{int16_t(arrive), int16_t(key), int16_t(parent), int8_t(dir)});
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
        for (Place& p : s.places) p.seen = 0;
        s.stamp = 1;
    }
    Restart(s);
    out.count = 0;
    out.firstHaven = -1;
    const int step = TicksPerCell(who.speed);
    const int start = sight.Index(who.x, who.y);
    // The spell the player is in now; in a burn window it must leave at once.
    int startSpell = 0, startHi = 0;
    bool inDanger = true;
    for (int spell = 0; spell < SPELLS; ++spell) {
        int lo = 0, hi = 0;
        if (Spell(map, start, spell, lo, hi, who.margin) && lo <= 0 && hi >= 0) {
            startSpell = spell;
            startHi = hi;
            inDanger = false;
        }
    }
    out.startSafe = !inDanger && startHi >= NEVER;
    Offer(s, start * SPELLS + startSpell, 0, -1, -1);
    while (s.size > 0 && out.count < who.maxStates && out.count < REACH_STATES) {
        const Entry e = Pop(s);
        const int key = e.key, arrival = e.arrive;
        Place& place = s.places[key];
        if (place.settled || place.best != arrival) continue;
        if (out.firstHaven >= 0 && arrival > out.states[out.firstHaven].arrive + who.enough) break;
        place.settled = true;
        const int here = out.count++;
        const int cell = key / SPELLS, spell = key % SPELLS;
        const bool isStart = e.parent < 0;
        int hereLo = 0, hereHi = 0;
        // Leaving is all it can do.
        if (!Spell(map, cell, spell, hereLo, hereHi, who.margin) || (isStart && inDanger)) hereHi = NEVER;
        ReachState& r = out.states[here];
        r.cell = int16_t(cell);
        r.arrive = int16_t(arrival);
        r.parent = e.parent;
        r.dir = e.dir;
        r.haven = hereHi >= NEVER && !(isStart && inDanger);
        if (r.haven && out.firstHaven < 0) out.firstHaven = here;
        if (r.haven && cell == who.target) break;
        int neighbours[SIGHT_DIRECTIONS];
        sight.Neighbours(cell, neighbours);
        for (int dir = 0; dir < SIGHT_DIRECTIONS; ++dir) {
            const int next = neighbours[dir];
            if (next < 0 || Blocks(sight.code[next], who.ghost)) continue;
            int cross = step / 2, arrive = step;
            if (isStart) FirstStep(who, dir, cross, arrive);
            for (int nextSpell = 0; nextSpell < SPELLS; ++nextSpell) {
                int nextLo = 0, nextHi = 0;
                if (!Spell(map, next, nextSpell, nextLo, nextHi, who.margin)) continue;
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

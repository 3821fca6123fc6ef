// The "Sharp" and "Expert" CPU levels. They read the arena as a careful
// player does: when every cell will burn (fuses, blast lengths, chains,
// blast fronts on their way), which cells the player can reach in time and
// stay in, and what a bomb laid here would do. They act only through the
// action flags a human's devices fill, and never draw from the shared
// random generator, so a round with only "Classic" players is untouched.
//
//   cpu_sight.cpp   the sight: the arena's codes and the burn window of every
//                   cell, now or with one more bomb
//   cpu_search.cpp  the reach: where the player can be and when, without
//                   standing in a flame, and the way there
//   cpu_sharp.cpp   the mind: goals (escape, items, blocks, opponents),
//                   bombs, powers, and steering along the way
#pragma once
#include <cstdint>

#include "game/arena/arena.h"

// What each level keeps between ticks, in fields of its player row that the
// "Classic" level leaves free, so that restoring the table restores the mind.
enum SharpField {
    P_SHARP_PLAN = 25,      // the way: up to PLAN_STEPS directions, two bits each, first step lowest
    P_SHARP_PLAN_LEN = 26,  // steps left on the way
    P_SHARP_AT_X = 27,      // the cell the way's next step starts from
    P_SHARP_AT_Y = 28,
    P_SHARP_GOAL = 29,      // SharpGoal
    P_SHARP_REPLAN = 30,    // ticks until it looks at the arena again
    P_SHARP_RANDOM = 31,    // its own random state, below 2^24
    P_SHARP_BAD_X = 32,     // the last bomb spot found without a way out
    P_SHARP_BAD_Y = 33,
    P_SHARP_TICKS = 34,     // ticks it has played this round
    P_SHARP_GOAL_X = 35,    // the cell it was heading for
    P_SHARP_GOAL_Y = 36,
    P_SHARP_SEEN = 37,      // a fingerprint of the bombs near it at its last look (24 bits)
    P_SHARP_SEEN_X = 38,    // the cell it stood in at its last look
    P_SHARP_SEEN_Y = 39,
    P_SHARP_IDLE = 40,      // ticks since it last had a bomb of its own out
    P_SHARP_LAST = P_SHARP_IDLE,
};
static_assert(int(P_SHARP_PLAN) > int(P_AISKILL) && int(P_SHARP_LAST) < int(P_AIHEADING), "between the skill and the Classic fields");

enum SharpGoal { GOAL_HOLD = 0, GOAL_ESCAPE = 1, GOAL_ITEM = 2, GOAL_BOMB_SPOT = 3, GOAL_HUNT = 4 };

constexpr int PLAN_STEPS = 11;  // 22 bits: exact in a float
constexpr int16_t NEVER = 32000;  // a cell that does not burn within sight
constexpr int SIGHT_ROWS = ARENA_FLOATS / ARENA_ROW_STRIDE;
constexpr int SIGHT_CELLS = ARENA_MAX_COLUMNS * SIGHT_ROWS;
constexpr int SIGHT_BOMBS = 600;
constexpr int SIGHT_DIRECTIONS = 4;  // the direction codes 0 right, 1 left, 2 up, 3 down
constexpr int SIGHT_STEP_X[SIGHT_DIRECTIONS] = {1, -1, 0, 0};
constexpr int SIGHT_STEP_Y[SIGHT_DIRECTIONS] = {0, 0, -1, 1};

// When each cell kills: from `from` to `to` ticks from now (NEVER: not seen
// burning). Windows of several blasts over one cell are merged into one.
struct BurnMap {
    int16_t from[SIGHT_CELLS];
    int16_t to[SIGHT_CELLS];
};

// A bomb as the sight follows it: where, how far it blasts, and in how many
// ticks it goes off (negative for a blast already spreading).
struct SightBomb {
    int16_t x, y, range, owner;
    int16_t at;
    int16_t age;  // ticks since it was laid (a cut fuse or a blast counts as old)
    bool done;
};

// The ticks a Sharp player takes to notice someone else's new bomb (0.2 s).
constexpr int REACTION_TICKS = 12;
// After half a minute without a bomb of its own out, a player lays one even
// where an opponent could shut the way out first: careful players must
// still catch one another.
constexpr int IDLE_TICKS = 1800;
// So does every player once a round has gone on for five minutes, and its
// hunt no longer outweighs blocks and items: without a timer, two careful
// players could otherwise go on for ever.
constexpr int LONG_ROUND_TICKS = 18000;

struct Sight {
    const c_MyApp* app = nullptr;
    int w = 0, h = 0;  // columns and rows
    int16_t code[SIGHT_CELLS];
    // A soft or tough block that a blast already on its way will reach.
    bool doomed[SIGHT_CELLS];
    // A cell some blast's front runs over (or is stopped by) in the burn of
    // the last look.
    bool swept[SIGHT_CELLS];
    // Per direction: the cells a blast from here runs over before something
    // stops it, and the cell that stops it (-1: the arena's edge).
    int8_t open[SIGHT_DIRECTIONS][SIGHT_CELLS];
    int16_t stop[SIGHT_DIRECTIONS][SIGHT_CELLS];
    BurnMap now, trial;
    BurnMap late;           // without other players' bombs younger than the reaction time
    BurnMap own;            // the same with the asking player's own young bombs
    bool lateReady = false;
    bool anyYoung = false;  // bombs younger than the reaction time lie on the arena
    SightBomb bombs[SIGHT_BOMBS];
    int bombCount = 0;
    SightBomb trialBombs[SIGHT_BOMBS];
    // After a lone trial bomb the trial windows are today's but for the
    // cells listed here: the next one puts those back instead of copying all.
    static constexpr int TRIAL_CHANGES = 1 + 2 * (ARENA_MAX_COLUMNS + SIGHT_ROWS);
    bool trialFromNow = false;
    int16_t trialChanged[TRIAL_CHANGES];
    int trialChangedCount = 0;
    bool linesReady = false;  // open and stop hold the lines of the codes from the last look
    // The rows and columns where a cell started or stopped stopping a blast
    // since the lines were last swept.
    bool rowMoved[SIGHT_ROWS];
    bool columnMoved[ARENA_MAX_COLUMNS];

    int Index(int x, int y) const { return y * w + x; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // The cells next to cell i in each direction (-1 beyond the edge).
    void Neighbours(int i, int (&next)[SIGHT_DIRECTIONS]) const {
        const int x = i % w, y = i / w;
        next[DIR_RIGHT] = x + 1 < w ? i + 1 : -1;
        next[DIR_LEFT] = x > 0 ? i - 1 : -1;
        next[DIR_UP] = y > 0 ? i - w : -1;
        next[DIR_DOWN] = y + 1 < h ? i + w : -1;
    }
};

// Reads the arena again when it changed since the last look.
Sight& SharpSight(c_MyApp& app);
// The burn windows a player sees: all of them, or (late) without the bombs
// other players laid within the reaction time.
const BurnMap& SightFor(Sight& sight, int row, bool late);
// The burn windows with one more bomb of `owner` at (x, y) with `range`, its
// fuse going off in `at` ticks (a bomb already there takes that fuse), into
// sight.trial; `late` as for SightFor.
// `answers` are further bombs to assume (an opponent answering with a bomb
// where it stands).
void SightWithBomb(Sight& sight, int x, int y, int range, int owner, int at, bool late,
                   const SightBomb* answers = nullptr, int answerCount = 0);
// Floor and flames let a blast through; everything else stops it.
inline bool BlastPasses(int code) { return code == CELL_EMPTY || code == CELL_FLAME; }
// Does cell i kill at some tick of [a, b]?
inline bool Burns(const BurnMap& map, int i, int a, int b) { return map.from[i] <= b && map.to[i] >= a; }

constexpr int SAFETY_TICKS = 2;  // a walker keeps this clear of a burn window on both sides

// Who walks: from where, how fast, and whether soft blocks let it through.
// With `closeAt`, a cell cannot be entered from that tick on (an opponent
// could be there first and lay a bomb in the way).
struct Walker {
    int x, y;
    float offX, offY, speed;
    bool ghost;
    int maxStates, horizon;
    const int16_t* closeAt = nullptr;
    int16_t enough = NEVER;  // stop this many ticks after the first haven
    int target = -1;         // stop once this cell is reached as a haven
    int margin = SAFETY_TICKS;  // ticks kept clear of a burn window on both sides
};

// One reached place: a cell during one of its safe spells (before or after
// its burn window), the earliest tick of arrival, and the way back.
struct ReachState {
    int16_t cell;
    int16_t arrive;
    int16_t parent;  // index into Reach::states, -1 for the start
    int8_t dir;      // the step that led here
    bool haven;      // safe from arrival on, as far as the sight sees
};

constexpr int REACH_STATES = 1600;

struct Reach {
    ReachState states[REACH_STATES];
    int count = 0;     // settled, in order of arrival
    int firstHaven = -1;
    bool startSafe = false;  // the start cell never burns from now on
};

// Where `who` can get to on `map`, in order of arrival.
void SearchReach(const Sight& sight, const BurnMap& map, const Walker& who, Reach& out);
// The way from the start to state `s`, as directions; returns the step count
// (the first steps, at most `room`).
int WayTo(const Reach& reach, int s, int* dirs, int room);
// Ticks one step takes at `speed`.
int TicksPerCell(float speed);
// The first step from where the walker stands toward `dir`: the ticks until
// it is in the next cell (`cross`) and until it is in that cell's middle
// (`arrive`), straightening up across the way first.
void FirstStep(const Walker& who, int dir, int& cross, int& arrive);

constexpr int PLAN_BITS = 2;  // one direction of the way
constexpr int PLAN_MASK = (1 << PLAN_BITS) - 1;

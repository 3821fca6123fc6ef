// The arena builder, the round's player table, solidity and the
// neighbourhoods around a cell.
#include <cstring>

#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr int PLAYER_CLEAR_FLOATS = 2001;  // entries 0..2000 of the player table
constexpr float START_SPEED = 0.05f;
constexpr float SPEED_PER_BUY = 0.015f;
constexpr int AI_VIEW_CLEARED = 101;       // entries 0..100 of the CPU view
constexpr int OUTSIDE_CODE = 1;            // what unfilled neighbourhood entries hold
constexpr int SEED_DISCARDS = 11;          // draws thrown away after seeding from the clock
constexpr int CLEARING_ARM = 2;            // the plus cleared around a start cell

// Highest column and row index per "Arena Size".
struct ArenaSizeRow {
    int w, h;
};
constexpr ArenaSizeRow ARENA_SIZES[] = {{16, 8}, {24, 12}, {32, 16}, {48, 24}};
static_assert(sizeof ARENA_SIZES / sizeof ARENA_SIZES[0] == SIZE_VALUES, "one size per \"Arena Size\" value");

constexpr float SOFT_DRAW = 10.0f, SOFT_BELOW = 4.0f;    // about 37% soft blocks
constexpr float TOUGH_DRAW = 30.0f, TOUGH_BELOW = 2.0f;  // about 7% tough blocks
constexpr float PILLAR_DRAW = 2.0f, PILLAR_BELOW = 1.0f; // "Random" grid: half the pillars
constexpr float THEME_DRAW = 5.99f;

bool IsEven(int v) { return v % 2 == 0; }
bool IsOdd(int v) { return v % 2 != 0; }
}  // namespace

// A new arena and the round's players, in a fixed order of draws: the start
// cells and themes from one clock seed, the cells from a second.
void c_MyApp::p_LoadGame() {
    p_TapeBuildStarts();
    p_SeedFromClock();
    m_AppState = APP_ROUND;
    m_Paused = 0;
    m_Score = 0;
    m_GameOver = 0;
    m_GameOverTimer = 0;
    p_ResetParticles(PARTICLE_TOP);
    p_ResetPlayers();
    p_SetArenaSize();
    p_PlacePlayers();
    p_SeedFromClock();
    p_FillCells();
    p_TapeBuildEnds();
}

void c_MyApp::p_SeedFromClock() {
    bb_random_Seed = uint32_t(p_TapeClock(bb_app_Millisecs()));
    for (int i = 0; i < SEED_DISCARDS; ++i) bb_random_Next();
}

// An "Arena Size" outside the list keeps the size in use; with none in use
// yet (or a broken one) the arena is "Small".
void c_MyApp::p_SetArenaSize() {
    const int size = m_Opt[OPT_ARENA_SIZE];
    if (size >= SIZE_SMALL && size < SIZE_VALUES) {
        m_ArenaW = ARENA_SIZES[size].w;
        m_ArenaH = ARENA_SIZES[size].h;
    } else if (m_ArenaW < ARENA_SIZES[SIZE_SMALL].w || m_ArenaH < ARENA_SIZES[SIZE_SMALL].h ||
               m_ArenaW > ARENA_SIZES[SIZE_EPIC].w || m_ArenaH > ARENA_SIZES[SIZE_EPIC].h) {
        m_ArenaW = ARENA_SIZES[SIZE_SMALL].w;
        m_ArenaH = ARENA_SIZES[SIZE_SMALL].h;
    }
}

// Every slot that takes part gets a row: the four corners first, then random
// odd/odd cells; each slot draws the random theme anew.
void c_MyApp::p_PlacePlayers() {
    const int w = m_ArenaW, h = m_ArenaH;
    const int corners[4][2] = {{1, 1}, {w - 1, h - 1}, {w - 1, 1}, {1, h - 1}};
    int placed = 0;
    for (int slot = 1; slot <= PLAYER_ROWS; ++slot) {
        const int* profile = p_Profile(slot);
        if (profile[PF_ACTIVE] != 1) continue;
        int x, y;
        if (placed < 4) {
            x = corners[placed][0];
            y = corners[placed][1];
        } else {
            do {
                x = int(bb_random_Rnd2(1.0f, float(w)));
                y = int(bb_random_Rnd2(1.0f, float(h)));
            } while (!IsOdd(x) || !IsOdd(y));
        }
        ++placed;
        int control = slot <= HUMAN_SLOTS ? slot - 2 : CONTROL_CPU;
        if (IsAddedSeatSlot(slot) && profile[PF_KEY_SEAT] == 1) control = SeatControlOfSlot(slot);
        if (m_HideHud == 1) control = CONTROL_CPU;
        m_RandomTheme = int(bb_random_Rnd3(THEME_DRAW));
        if (m_RandomTheme < 0) m_RandomTheme = 0;
        if (m_RandomTheme > THEME_COUNT - 1) m_RandomTheme = THEME_COUNT - 1;
        p_AddPlayer(x, y, profile[PF_CHARACTER], control, slot);
    }
}

// Every layer of every cell is cleared first, so nothing of the last round
// (slide offsets, fuses, items under flames) survives. Then, x outer and y
// inner: random blocks (both draws always made), the clearing around the
// start cells, the pillars, the border.
void c_MyApp::p_FillCells() {
    std::memset(m_Arena, 0, sizeof(m_Arena));
    int grid = m_Opt[OPT_GRID];
    if (grid < GRID_ON) grid = GRID_ON;
    if (grid > GRID_RANDOM) grid = GRID_RANDOM;
    for (int x = 0; x <= m_ArenaW; ++x) {
        for (int y = 0; y <= m_ArenaH; ++y) {
            int kind = CELL_EMPTY;
            if (bb_random_Rnd3(SOFT_DRAW) < SOFT_BELOW) kind = CELL_SOFT;
            if (bb_random_Rnd3(TOUGH_DRAW) < TOUGH_BELOW) kind = CELL_TOUGH;
            if (p_NearStart(x, y)) kind = CELL_EMPTY;
            if (IsEven(x) && IsEven(y)) {
                if (grid == GRID_ON) kind = CELL_HARD;
                if (grid == GRID_RANDOM && bb_random_Rnd3(PILLAR_DRAW) < PILLAR_BELOW) kind = CELL_HARD;
            }
            if (x == 0 || y == 0 || x == m_ArenaW || y == m_ArenaH) kind = CELL_HARD;
            p_Cell(x, y)[C_KIND] = float(kind);
        }
    }
}

bool c_MyApp::p_NearStart(int x, int y) {
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const float* p = p_Player(row);
        if (p[P_STATE] != PSTATE_ALIVE) continue;
        const int dx = x - int(p[P_CELLX]), dy = y - int(p[P_CELLY]);
        if ((dy == 0 && dx >= -CLEARING_ARM && dx <= CLEARING_ARM) || (dx == 0 && dy >= -CLEARING_ARM && dy <= CLEARING_ARM)) {
            return true;
        }
    }
    return false;
}

int c_MyApp::p_PlayerCell(const float* player) const {
    return p_CellBase(int(player[P_CELLX]), int(player[P_CELLY]));
}

void c_MyApp::p_ResetPlayers() {
    std::memset(m_Players, 0, sizeof(float) * PLAYER_CLEAR_FLOATS);
}

void c_MyApp::p_AddPlayer(int x, int y, int character, int control, int slot) {
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        float* p = p_Player(row);
        if (p[P_STATE] != PSTATE_OUT) continue;
        const int* profile = p_Profile(slot);
        p[P_STATE] = PSTATE_ALIVE;
        p[P_CELLX] = float(x);
        p[P_CELLY] = float(y);
        p[P_CHARACTER] = float(character < 1 ? 1 : character > CHARACTERS ? CHARACTERS : character);
        p[P_CONTROL] = float(control);
        p[P_SPEED] = START_SPEED + SPEED_PER_BUY * float(profile[PF_BOUGHT_SPEED]);
        p[P_BOMBMAX] = float(profile[PF_BOUGHT_BOMBS] + 1);
        p[P_FUSERATE] = BOMB_FUSE_RATE;
        p[P_RANGE] = float(profile[PF_BOUGHT_RANGE] + 1);
        if (profile[PF_BOUGHT_RAPID] > 0) p[P_POWER] = POWER_RAPID;
        if (profile[PF_BOUGHT_SHIELD] > 0) p[P_SHIELD] = SHIELD_UNUSED;
        const int skill = m_Opt[OPT_CPU_SKILL];
        p[P_AISKILL] = float(skill > SKILL_CLASSIC && skill < SKILL_VALUES ? skill : SKILL_CLASSIC);
        p[P_AIHEADING] = p[P_AIOLDER] = p[P_AILAST] = DIR_NONE;
        p[P_TARGETX] = 0;
        p[P_SLOT] = float(slot);
        return;
    }
}

// Codes 1..6 and bombs block; a ghost passes soft and tough blocks; asked
// for no player (-1) every non-zero code blocks.
int c_MyApp::p_isSolid(int code, int who) {
    if (who == NO_PLAYER) return code != CELL_EMPTY ? 1 : 0;
    if (code == CELL_BOMB || code == CELL_HARD) return 1;
    if (code >= CELL_SOFT && code <= CELL_TOUGH) {
        return p_Player(who / PLAYER_STRIDE)[P_POWER] == POWER_GHOST ? 0 : 1;
    }
    return 0;
}

int c_MyApp::p_WrapX(int x) const {
    const int columns = m_ArenaW + 1;
    return ((x % columns) + columns) % columns;
}

int c_MyApp::p_WrapY(int y) const {
    const int rows = m_ArenaH + 1;
    return ((y % rows) + rows) % rows;
}

int c_MyApp::p_CellBase(int x, int y) const {
    return p_WrapX(x) * CELL_STRIDE + p_WrapY(y) * ARENA_ROW_STRIDE;
}

int c_MyApp::p_CodeAt(int x, int y) const {
    return CodeOf(m_Arena[p_CellBase(x, y)]);
}

// m_Near in keypad order and the CPU's 7 x 7 view, wrapping round the edges.
// The wrapped columns and rows are worked out once per call.
void c_MyApp::p_GetMatrix(int x, int y) {
    for (int& entry : m_Near) entry = OUTSIDE_CODE;
    for (int i = 0; i < AI_VIEW_CLEARED; ++i) m_AIView[i] = OUTSIDE_CODE;
    constexpr int SPAN = 2 * AI_VIEW_RADIUS + 1;
    int column[SPAN], row[SPAN];
    for (int d = -AI_VIEW_RADIUS; d <= AI_VIEW_RADIUS; ++d) {
        column[d + AI_VIEW_RADIUS] = p_WrapX(x + d) * CELL_STRIDE;
        row[d + AI_VIEW_RADIUS] = p_WrapY(y + d) * ARENA_ROW_STRIDE;
    }
    auto code = [&](int dx, int dy) {
        return CodeOf(m_Arena[column[dx + AI_VIEW_RADIUS] + row[dy + AI_VIEW_RADIUS]]);
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) m_Near[NEAR_CENTRE + dx + 3 * dy] = code(dx, dy);
    }
    for (int dy = -AI_VIEW_RADIUS; dy <= AI_VIEW_RADIUS; ++dy) {
        for (int dx = -AI_VIEW_RADIUS; dx <= AI_VIEW_RADIUS; ++dx) m_AIView[AiViewIndex(dx, dy)] = code(dx, dy);
    }
}

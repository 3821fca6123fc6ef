// The arena builder, the round's player table, solidity and the
// neighbourhoods around a cell.
#include <cstring>

#include "game/arena/arena.h"

namespace {
constexpr int PLAYER_CLEAR_FLOATS = 2001;  // entries 0..2000 of the player table
constexpr float START_SPEED = 0.05f;
constexpr float SPEED_PER_BUY = 0.015f;
constexpr float START_FUSE_RATE = 0.5f;
constexpr int AI_VIEW_CLEARED = 101;       // entries 0..100 of the CPU view
constexpr int OUTSIDE_CODE = 1;            // what unfilled neighbourhood entries hold
}  // namespace

void c_MyApp::p_LoadGame() {}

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
        p[P_CHARACTER] = float(character);
        p[P_CONTROL] = float(control);
        p[P_SPEED] = START_SPEED + SPEED_PER_BUY * float(profile[PF_BOUGHT_SPEED]);
        p[P_BOMBMAX] = float(profile[PF_BOUGHT_BOMBS] + 1);
        p[P_FUSERATE] = START_FUSE_RATE;
        p[P_RANGE] = float(profile[PF_BOUGHT_RANGE] + 1);
        if (profile[PF_BOUGHT_RAPID] > 0) p[P_POWER] = POWER_RAPID;
        if (profile[PF_BOUGHT_SHIELD] > 0) p[P_SHIELD] = SHIELD_UNUSED;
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
void c_MyApp::p_GetMatrix(int x, int y) {
    for (int& entry : m_Near) entry = OUTSIDE_CODE;
    for (int i = 0; i < AI_VIEW_CLEARED; ++i) m_AIView[i] = OUTSIDE_CODE;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) m_Near[NEAR_CENTRE + dx + 3 * dy] = p_CodeAt(x + dx, y + dy);
    }
    for (int dy = -AI_VIEW_RADIUS; dy <= AI_VIEW_RADIUS; ++dy) {
        for (int dx = -AI_VIEW_RADIUS; dx <= AI_VIEW_RADIUS; ++dx) m_AIView[AiViewIndex(dx, dy)] = p_CodeAt(x + dx, y + dy);
    }
}

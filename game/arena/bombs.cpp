// Bombs, blasts and flames: laying a bomb, the kind-specific steps of the
// arena pass (burning cell, flame, explosion centre, bomb), p_BlowUp, the
// flame kill test and dying.
#include <cmath>

#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr float SPARK_CHANCE_DRAW = 3.0f, SPARK_CHANCE_BELOW = 1.5f;  // a spark every other tick
constexpr float SPARK_LIFT = 0.45f;                                  // cells above the bomb's centre
constexpr int SPARK_KIND = 2, SPARK_COLOUR = 3;
constexpr float SPARK_ANGLE_DRAW = 90.0f, SPARK_ANGLE_BASE = 45.0f;
constexpr float SPARK_SPEED_DRAW = 3.0f, SPARK_SPEED_BASE = 3.0f;
constexpr int DEBRIS = 17;                  // particles of one explosion
constexpr float BLAST_TAG_DRAW = 7.9f;
constexpr float FLAME_ROW_DRAW = 7.99f;
constexpr float FLAME_ANGLE_DRAW = 360.0f;
constexpr float EXPLODE_SOUNDS = 4.99f;     // slots 6..10
constexpr float EXPLODE_RATE_BASE = 0.8f, EXPLODE_RATE_DRAW = 0.4f;
constexpr float SPREAD_PER_TICK = 0.5f;     // cells the front travels per tick
constexpr int COIN_REACH = 5;               // cells around a killed player that may get a coin
constexpr int COIN_ODDS = 6;                // p_Rand(0, 6) < 1: one in seven
constexpr int SHIELD_HIT = SHIELD_UNUSED - 1;

enum BlastWay { WAY_LEFT, WAY_RIGHT, WAY_UP, WAY_DOWN, WAYS };
constexpr int WAY_STEP[WAYS][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
}  // namespace

// One bomb per press of the bomb key (the latch), only on plain floor, within
// the player's limit; the push and detonate powers allow one bomb out.
void c_MyApp::p_LayBomb(float* p, int* profile) {
    const float power = p[P_POWER];
    const bool oneOnly = (power == POWER_PUSH || power == POWER_DETONATE) && p[P_BOMBSOUT] > 0;
    const bool mayLay = m_Near[NEAR_CENTRE] == CELL_EMPTY && p[P_BOMBSOUT] < p[P_BOMBMAX] && !oneOnly;
    if (m_InBomb == 0) profile[PF_LATCH] = 0;
    if (!mayLay || m_InBomb == 0 || profile[PF_LATCH] != 0) return;
    profile[PF_LATCH] = 1;
    if (power == POWER_RAPID) profile[PF_LATCH] = 0;
    if (power == POWER_GHOST) p[P_POWER] = POWER_NONE;
    float* cell = p_CellAt(int(p[P_CELLINDEX]));
    cell[C_KIND] = CELL_BOMB;
    cell[C_TAG] = float(m_CurBase);
    cell[C_TIMER] = BOMB_FUSE;
    cell[C_RATE] = p[P_FUSERATE];
    cell[C_RANGE] = p[P_RANGE];
    cell[C_SPREAD] = 0;
    m_ThreatsMoved = 1;
    p_PlaySFX(SFX_LAY_BOMB, 1.0f);
    p[P_LASTBOMBX] = p[P_CELLX];
    p[P_LASTBOMBY] = p[P_CELLY];
}

// A burning block or item: never kills; when its life runs out the cell
// becomes what lies under it.
void c_MyApp::p_BurningStep(float* cell) {
    if (p_Halted()) return;
    cell[C_TIMER] -= FLAME_DECAY;
    if (cell[C_TIMER] < 0) {
        cell[C_KIND] = cell[C_UNDER];
        cell[C_UNDER] = 0;
    }
}

// A flame kills (or uses up a shield) while its life is above 20; it stands
// at (ruleX, ruleY) on the reference screen.
void c_MyApp::p_FlameStep(float* cell, float ruleX, float ruleY) {
    if (cell[C_TIMER] > FLAME_KILLS_ABOVE) p_FlameHits(ruleX, ruleY);
    if (p_Halted()) return;
    cell[C_TIMER] -= FLAME_DECAY;
    if (cell[C_TIMER] < 0) {
        cell[C_KIND] = cell[C_UNDER];
        cell[C_UNDER] = 0;
    }
}

// Rows 1..32 in order, of those alive when the pass began (a flame cannot
// bring anyone back; one killed earlier in the pass is skipped by its state).
// Both positions are on the reference screen, never the window's.
void c_MyApp::p_FlameHits(float x, float y) {
    const float reach = m_RuleCell / 2;
    for (int i = 0; i < m_LiveRowCount; ++i) {
        const int row = m_LiveRows[i];
        float* p = p_Player(row);
        if (p[P_STATE] != PSTATE_ALIVE) continue;
        if (std::fabs(p[P_SCREENX] - x) >= reach || std::fabs(p[P_SCREENY] - y) >= reach) continue;
        if (p[P_SHIELD] < 1) {
            p[P_STATE] = PSTATE_DYING;
            p_PlaySFX(SFX_DEATH, 1.0f);
            p_AddScore(SCORE_PLAYER_DOWN, row);
            if (m_Opt[OPT_SHOP] == SHOP_ON) p_ScatterCoins(p);
        }
        if (p[P_SHIELD] == SHIELD_UNUSED) {
            p[P_SHIELD] = SHIELD_HIT;
            p_PlaySFX(SFX_SHIELD_HIT, 1.0f);
        }
    }
}

// Coins on empty floor around a killed player, one draw per such cell.
void c_MyApp::p_ScatterCoins(const float* p) {
    const float cx = p[P_CELLX], cy = p[P_CELLY];
    for (int gx = int(cx - COIN_REACH); float(gx) <= cx + COIN_REACH; ++gx) {
        for (int gy = int(cy - COIN_REACH); float(gy) <= cy + COIN_REACH; ++gy) {
            if (gx <= 0 || gx >= m_ArenaW || gy <= 0 || gy >= m_ArenaH) continue;
            float* cell = p_Cell(gx, gy);
            if (cell[C_KIND] != CELL_EMPTY) continue;
            if (p_Rand(0, COIN_ODDS) < 1) cell[C_KIND] = float(ItemCell(ITEM_COIN));
        }
    }
}

// The front of a blast travels half a cell per tick, from distance 1 again
// every tick; it stops at anything but floor and flames. After twice its
// range in ticks the centre becomes a flame.
void c_MyApp::p_BlastStep(int cx, int cy, float* cell, float x, float y) {
    cell[C_SPREAD] += 1;
    const int radius = int(cell[C_SPREAD] * SPREAD_PER_TICK);
    bool open[WAYS] = {true, true, true, true};
    for (int d = 1; d <= radius; ++d) {
        for (int way = 0; way < WAYS; ++way) {
            if (!open[way]) continue;
            const int tx = cx + WAY_STEP[way][0] * d, ty = cy + WAY_STEP[way][1] * d;
            if (tx < 0 || ty < 0 || tx > m_ArenaW || ty > m_ArenaH) continue;
            const int kind = CodeOf(p_Cell(tx, ty)[C_KIND]);
            if (kind != CELL_EMPTY && kind != CELL_FLAME) open[way] = false;
            p_BlowUp(tx, ty);
        }
    }
    p_DrawImg(IMG_ITEMS, x, y, FRAME_BLAST_CENTRE);
    if (cell[C_SPREAD] >= 2 * cell[C_RANGE]) cell[C_KIND] = CELL_FLAME;
}

// A ticking bomb: sparks, its owner's count, the fuse, the explosion, and
// its picture with the fuse it had before exploding.
void c_MyApp::p_BombStep(float* cell, float x, float y) {
    if (bb_random_Rnd3(SPARK_CHANCE_DRAW) < SPARK_CHANCE_BELOW) {
        const float speed = SPARK_SPEED_BASE + bb_random_Rnd3(SPARK_SPEED_DRAW);
        const float angle = bb_random_Rnd3(SPARK_ANGLE_DRAW) - SPARK_ANGLE_BASE;
        p_ThrowParticle(x, y - SPARK_LIFT * m_CellSize, SPARK_KIND, SPARK_COLOUR, angle, speed);
    }
    m_Players[int(cell[C_TAG]) + P_BOMBSOUT] += 1;
    if (!p_Halted()) cell[C_TIMER] -= cell[C_RATE];
    const float fuse = cell[C_TIMER];
    if (fuse < 0) p_Explode(cell, x, y);
    p_DrawImg(IMG_ITEMS, x, y, float(int(fuse / 10)));
}

void c_MyApp::p_Explode(float* cell, float x, float y) {
    cell[C_TAG] = bb_random_Rnd3(BLAST_TAG_DRAW);
    for (int i = 0; i < DEBRIS; ++i) {
        const int colour = int(1 + 2 * bb_random_Rnd());
        const int kind = int(1 + bb_random_Rnd());
        p_ThrowParticle(x, y, kind, colour);
    }
    cell[C_KIND] = CELL_BLAST;
    cell[C_SPREAD] = 0;
    cell[C_TIMER] = BOMB_FUSE;
    const float u1 = bb_random_Rnd(), u2 = bb_random_Rnd();
    if (m_Opt[OPT_SOUND] == SOUND_ALL || m_Opt[OPT_SOUND] == SOUND_EFFECTS) {
        p_PlaySFX(SFX_EXPLODE_FIRST + int(EXPLODE_SOUNDS * u2), EXPLODE_RATE_BASE + EXPLODE_RATE_DRAW * u1, 1.0f, 0.0f);
    }
}

// A blast reaching one cell: floor catches fire, blocks burn down a layer
// (a soft block leaving its item), items burn away, bombs go off soon. The
// item draws are made on every call.
void c_MyApp::p_BlowUp(int x, int y) {
    const int item = p_GiveItem();
    float* cell = p_Cell(x, y);
    const int kind = CodeOf(cell[C_KIND]);
    float under;
    if (kind == CELL_EMPTY) {
        cell[C_KIND] = CELL_FLAME;
        under = 0;
    } else if (kind == CELL_BOMB) {
        if (cell[C_TIMER] > CHAIN_FUSE) cell[C_TIMER] = CHAIN_FUSE;
        return;
    } else if (kind == CELL_TOUGH) {
        under = CELL_TOUGH_HIT;
    } else if (kind == CELL_TOUGH_HIT) {
        under = CELL_SOFT_LAST;
    } else if (kind == CELL_SOFT_LAST || kind == CELL_SOFT) {
        under = item == ITEM_NONE ? 0.0f : float(ItemCell(item));
    } else if (IsItem(kind)) {
        under = 0;
    } else {
        return;
    }
    if (kind != CELL_EMPTY) cell[C_KIND] = CELL_BURNING;
    cell[C_UNDER] = under;
    cell[C_TIMER] = FLAME_LIFE;
    cell[C_TAG] = std::floor(bb_random_Rnd3(FLAME_ROW_DRAW));
    cell[C_ANGLE] = bb_random_Rnd3(FLAME_ANGLE_DRAW);
}

// The dying countdown: 58 ticks, the first 30 of which still count as alive.
// Returns the state to draw (before a finished countdown clears it).
float c_MyApp::p_Dying(int row) {
    float* p = p_Player(row);
    if (p[P_STATE] > PSTATE_COUNTS_ALIVE) {
        ++m_AliveCount;
        m_WinnerRow = row;
    }
    p[P_STATE] -= 1;
    const float shown = p[P_STATE];
    if (p[P_STATE] <= PSTATE_LAST_DYING) p[P_STATE] = PSTATE_OUT;
    return shown;
}

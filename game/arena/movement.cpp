// A live player's update (actions, moving, re-centring) and the on-screen
// stick overlay.
#include <cmath>

#include "game/arena/arena.h"

namespace {
constexpr float ALLOWANCE = 0.1f;      // off-centre enough to move back toward a blocked side
constexpr float WALK_STEP = 0.15f;     // walking animation per moving tick
constexpr float HALF_CELL = 0.5f;
constexpr int HUMAN_ABOVE = -2;        // controls above this read devices
constexpr int CPU_BELOW = -9;          // controls below this are CPU players

constexpr int Way(int direction) { return 1 << direction; }

// The stick overlay.
constexpr float STICK_RANGE = 72.0f;   // pointer distance for a full deflection
constexpr float STICK_DEAD = 0.1f;
constexpr float ANCHOR_LEASH = 64.0f;  // the anchor follows a pointer further away than this
constexpr float ANCHOR_STEP = 4.0f;
constexpr float JOY_DEAD = 0.2f;
constexpr float RAMP_UP = 0.15f, RAMP_DOWN = 0.2f;
constexpr float NO_ANCHOR = -1.0f;
constexpr int STICK_JOY = 0;
constexpr float OUTER_RING = 12.0f, INNER_RING = 8.0f;
constexpr float DEBUG_STICK_INSET = 64.0f, DEBUG_STICK_REACH = 52.0f, DEBUG_STICK_SHOWN = 0.05f;

float Limit(float v) { return v < -1 ? -1 : v > 1 ? 1 : v; }
}  // namespace

// The player's update in its fixed order: pickup, actions (devices or the CPU),
// moving, bomb laying, power actions, re-centring.
void c_MyApp::p_UpdateLivePlayer(int row) {
    float* p = p_Player(row);
    const int slot = int(p[P_SLOT]);
    m_CurBase = row * PLAYER_STRIDE;
    m_CurProfile = slot * PROFILE_STRIDE;
    p[P_CELLINDEX] = float(p_PlayerCell(p));
    p_PickUp();
    p_GetMatrix(int(p[P_CELLX]), int(p[P_CELLY]));
    const int freeWays = p_FreeWays(p);
    p_ReadActions(p);
    p_MovePlayer(p, freeWays);
    p_LayBomb(p, p_Profile(slot));
    if (m_InBomb == 1) p_UsePowers();
    p[P_BOMBSOUT] = 0;
    p_Recentre(p);
}

// Each direction against the player's own row (a ghost passes soft blocks),
// with the allowance for moving back toward the centre line.
int c_MyApp::p_FreeWays(const float* p) {
    const int who = m_CurBase;
    int ways = 0;
    if (!p_isSolid(m_Near[NEAR_UP], who) || p[P_OFFY] >= ALLOWANCE) ways |= Way(DIR_UP);
    if (!p_isSolid(m_Near[NEAR_DOWN], who) || p[P_OFFY] <= -ALLOWANCE) ways |= Way(DIR_DOWN);
    if (!p_isSolid(m_Near[NEAR_LEFT], who) || p[P_OFFX] >= ALLOWANCE) ways |= Way(DIR_LEFT);
    if (!p_isSolid(m_Near[NEAR_RIGHT], who) || p[P_OFFX] <= -ALLOWANCE) ways |= Way(DIR_RIGHT);
    return ways;
}

void c_MyApp::p_ReadActions(const float* p) {
    m_InUp = m_InDown = m_InLeft = m_InRight = m_InBomb = m_InAction = 0;
    const int control = int(p[P_CONTROL]);
    if (control > HUMAN_ABOVE) {
        m_InUp = p_PlayKey(ACT_UP, PLAY_WITH_STICK, control);
        m_InDown = p_PlayKey(ACT_DOWN, PLAY_WITH_STICK, control);
        m_InLeft = p_PlayKey(ACT_LEFT, PLAY_WITH_STICK, control);
        m_InRight = p_PlayKey(ACT_RIGHT, PLAY_WITH_STICK, control);
        m_InBomb = p_PlayKey(ACT_BUTTON1, PLAY_WITH_STICK, control);
        m_InAction = p_PlayKey(ACT_BUTTON2, PLAY_WITH_STICK, control);
    }
    if (control < CPU_BELOW) {
        p_DoAI();
        p_WanderTarget();
    }
    if (m_ReadyTicks != 0 || m_Paused != 0 || m_GameOver != 0) {
        m_InUp = m_InDown = m_InLeft = m_InRight = m_InBomb = m_InAction = 0;
    }
}

// The first of up, down, left, right that is asked for and free moves the
// player; a vertical move slides it off a blocked corner sideways, and the
// other way round. Returns whether it moved.
bool c_MyApp::p_MovePlayer(float* p, int freeWays) {
    const int who = m_CurBase;
    const float speed = p[P_SPEED];
    const bool allowed = !(p[P_POWER] == POWER_PUSH && m_InBomb != 0);
    bool vertical = false, moved = allowed;
    if (!allowed) {
    } else if (m_InUp && (freeWays & Way(DIR_UP))) {
        p[P_FACING] = DIR_UP;
        p[P_OFFY] -= speed;
        vertical = true;
    } else if (m_InDown && (freeWays & Way(DIR_DOWN))) {
        p[P_FACING] = DIR_DOWN;
        p[P_OFFY] += speed;
        vertical = true;
    } else if (m_InLeft && (freeWays & Way(DIR_LEFT))) {
        p[P_FACING] = DIR_LEFT;
        p[P_OFFX] -= speed;
    } else if (m_InRight && (freeWays & Way(DIR_RIGHT))) {
        p[P_FACING] = DIR_RIGHT;
        p[P_OFFX] += speed;
    } else {
        moved = false;
    }
    if (moved) {
        // Slide along the axis across the move, toward the centre line, past a blocked corner.
        const int lowSide = vertical ? NEAR_LEFT : NEAR_UP, highSide = vertical ? NEAR_RIGHT : NEAR_DOWN;
        float& across = p[vertical ? P_OFFX : P_OFFY];
        if (p_isSolid(m_Near[lowSide], who) && across < 0) across = std::fmin(0.0f, across + speed);
        if (p_isSolid(m_Near[highSide], who) && across > 0) across = std::fmax(0.0f, across - speed);
        p[P_WALK] = std::fmod(p[P_WALK] + WALK_STEP, WALK_PHASES);
    } else {
        p[P_WALK] = 0;
    }
    return moved;
}

// A player more than half a cell off centre belongs to the next cell.
void c_MyApp::p_Recentre(float* p) {
    const int axes[2][2] = {{P_OFFX, P_CELLX}, {P_OFFY, P_CELLY}};
    for (const auto& axis : axes) {
        float& off = p[axis[0]];
        float& cell = p[axis[1]];
        if (off < -HALF_CELL) {
            off += 1;
            cell -= 1;
        }
        if (off > HALF_CELL) {
            off -= 1;
            cell += 1;
        }
    }
}

// The on-screen stick: an anchor where the pointer went down and the pointer
// itself, with the vector they span (or joystick 0's stick, or the digital
// ramps). It steers nothing; only the drawings show.
void c_MyApp::p_AnalogueControl() {
    float vx = 0, vy = 0;
    if (m_PtrDown == 0) {
        m_StickAnchorX = NO_ANCHOR;
    } else {
        const float px = float(m_PtrX), py = float(m_PtrY);
        if (m_StickAnchorX == NO_ANCHOR) {
            m_StickAnchorX = px;
            m_StickAnchorY = py;
        } else {
            vx = (px - m_StickAnchorX) / STICK_RANGE;
            vy = (py - m_StickAnchorY) / STICK_RANGE;
            if (std::fabs(vx) < STICK_DEAD && std::fabs(vy) < STICK_DEAD) vx = vy = 0;
            if (px - m_StickAnchorX > ANCHOR_LEASH) m_StickAnchorX += ANCHOR_STEP;
            if (m_StickAnchorX - px > ANCHOR_LEASH) m_StickAnchorX -= ANCHOR_STEP;
            if (py - m_StickAnchorY > ANCHOR_LEASH) m_StickAnchorY += ANCHOR_STEP;
            if (m_StickAnchorY - py > ANCHOR_LEASH) m_StickAnchorY -= ANCHOR_STEP;
        }
        p_SetCol(0, 100, 250, 0.25f);
        p_Oval(m_StickAnchorX, m_StickAnchorY, OUTER_RING, OUTER_RING);
        p_Oval(px, py, INNER_RING, INNER_RING);
    }
    float jx, jy;
    p_JoyStick(STICK_JOY, jx, jy);
    if (std::fabs(jx) > JOY_DEAD || std::fabs(jy) > JOY_DEAD) {
        vx = jx;
        vy = -jy;
    }
    // Digital ramps from joystick 0 without its stick.
    struct Ramp {
        float& ramp;
        float& v;
        int less, more;
    };
    Ramp ramps[2] = {{m_StickRampY, vy, ACT_UP, ACT_DOWN}, {m_StickRampX, vx, ACT_LEFT, ACT_RIGHT}};
    for (Ramp& r : ramps) {
        if (p_PlayKey(r.less, PLAY_NO_STICK, STICK_JOY)) {
            r.ramp -= RAMP_UP;
            r.v = r.ramp;
        } else if (r.ramp < 0) {
            r.ramp = std::fmin(0.0f, r.ramp + RAMP_DOWN);
            r.v = r.ramp;
        }
        if (p_PlayKey(r.more, PLAY_NO_STICK, STICK_JOY)) {
            r.ramp += RAMP_UP;
            r.v = r.ramp;
        } else if (r.ramp > 0) {
            r.ramp = std::fmax(0.0f, r.ramp - RAMP_DOWN);
            r.v = r.ramp;
        }
        r.ramp = Limit(r.ramp);
    }
    m_StickVX = vx = Limit(vx);
    m_StickVY = vy = Limit(vy);
    if (bb_Fuzebrix_DebugMode == 1 && (std::fabs(vx) > DEBUG_STICK_SHOWN || std::fabs(vy) > DEBUG_STICK_SHOWN)) {
        const float cx = bb_Fuzebrix_jscrw - DEBUG_STICK_INSET, cy = bb_Fuzebrix_jscrh - DEBUG_STICK_INSET;
        p_SetCol(0, 180, 250, 0.5f);
        p_Oval(cx, cy, OUTER_RING, OUTER_RING);
        p_Oval(cx + DEBUG_STICK_REACH * vx, cy + DEBUG_STICK_REACH * vy, INNER_RING, INNER_RING);
    }
    p_ResetDraw();
}

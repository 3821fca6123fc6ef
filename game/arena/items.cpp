// Items: the item a destroyed block leaves, pickup and the special powers.
#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr float CLASSIC_DRAW = 3.99f;  // items 1..4, one in four each
constexpr float MODERN_CHANCE_DRAW = 5.0f;
constexpr float MODERN_DRAW = 4.99f;   // items 5..9, one in five each

constexpr float MAX_BOMBS = 16.0f;
constexpr float MAX_RANGE = 8.0f;
constexpr float MAX_SPEED = 0.15f;
constexpr float SPEED_PER_ITEM = 0.015f;
constexpr int MAX_MONEY = 99;
constexpr float RAPID_MIN_BOMBS = 3.0f;  // a rapid item tops bombMax up to this
constexpr float SFX_VOLUME = 1.0f;
constexpr int SFX_SHIELD_RENEWED = SFX_SPEED;  // a shield taken while one is held

// A push: the direction flag it needs and the step to the target cell.
struct PushWay {
    int c_MyApp::*flag;
    int dx, dy;
};
// Tried in this order; the first whose flag is set and whose target is plain
// floor moves the bomb.
constexpr PushWay PUSH_WAYS[] = {
    {&c_MyApp::m_InLeft, -1, 0},
    {&c_MyApp::m_InRight, 1, 0},
    {&c_MyApp::m_InUp, 0, -1},
    {&c_MyApp::m_InDown, 0, 1},
};
// The layers a pushed bomb takes with it (its code is written separately;
// the slide offsets start afresh).
constexpr int BOMB_LAYERS[] = {C_TAG, C_ANGLE, C_TIMER, C_RATE, C_RANGE, C_SPREAD, C_UNDER};
}  // namespace

// One to three draws on every call: the classic item, then with modern items
// the chance of a modern one and which. A shopless match drops no coins.
int c_MyApp::p_GiveItem() {
    int item = int(bb_random_Rnd3(CLASSIC_DRAW) + ITEM_EXTRA_BOMB);
    if (m_Opt[OPT_ITEMS] > ITEMS_CLASSIC && bb_random_Rnd3(MODERN_CHANCE_DRAW) < 1.0f) {
        item = int(bb_random_Rnd3(MODERN_DRAW) + ITEM_PUSH);
    }
    if (m_Opt[OPT_SHOP] == SHOP_OFF && item == ITEM_COIN) item = ITEM_NONE;
    return item;
}

// The current player takes the item in its cell, then its numbers are held
// to their limits. A coin stays on the floor while the purse is full.
void c_MyApp::p_PickUp() {
    float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    const int base = p_CellBase(int(p[P_CELLX]), int(p[P_CELLY]));
    p[P_CELLINDEX] = float(base);
    float* cell = p_CellAt(base);
    const int code = CodeOf(cell[C_KIND]);
    if (code >= CELL_ITEM_FIRST && code <= CELL_ITEM_LAST && p_TakeItem(ItemOf(code))) {
        cell[C_KIND] = CELL_EMPTY;
        p_AddScore(SCORE_ITEM_TAKEN, m_CurBase / PLAYER_STRIDE);
    }
    if (p[P_BOMBMAX] > MAX_BOMBS) p[P_BOMBMAX] = MAX_BOMBS;
    if (p[P_RANGE] > MAX_RANGE) p[P_RANGE] = MAX_RANGE;
    if (p[P_SPEED] > MAX_SPEED) p[P_SPEED] = MAX_SPEED;
}

// The effect of item k on the current player, with its sounds; false when
// the item cannot be taken (a coin with money full).
bool c_MyApp::p_TakeItem(int item) {
    float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    switch (item) {
        case ITEM_EXTRA_BOMB:
            p[P_BOMBMAX] += 1;
            p_PlaySFX(SFX_EXTRA_BOMB, SFX_VOLUME);
            break;
        case ITEM_RANGE:
            p[P_RANGE] += 1;
            p_PlaySFX(SFX_RANGE, SFX_VOLUME);
            break;
        case ITEM_SPEED:
            p[P_SPEED] += SPEED_PER_ITEM;
            p_PlaySFX(SFX_SPEED, SFX_VOLUME);
            break;
        case ITEM_COIN: {
            int& money = p_Profile(m_CurProfile / PROFILE_STRIDE)[PF_MONEY];
            if (money >= MAX_MONEY) return false;
            money += 1;
            p_PlaySFX(SFX_COIN, SFX_VOLUME);
            break;
        }
        case ITEM_PUSH:
        case ITEM_DETONATOR:
        case ITEM_GHOST:
            p[P_POWER] = item == ITEM_PUSH ? POWER_PUSH : item == ITEM_DETONATOR ? POWER_DETONATE : POWER_GHOST;
            p_PlaySFX(item == ITEM_GHOST ? SFX_GHOST : SFX_POWER_UP, SFX_VOLUME);
            break;
        case ITEM_RAPID:
            p[P_POWER] = POWER_RAPID;
            p_PlaySFX(SFX_POWER_UP, SFX_VOLUME);
            if (p[P_BOMBMAX] < RAPID_MIN_BOMBS) {
                p[P_BOMBMAX] = RAPID_MIN_BOMBS;
                p_PlaySFX(SFX_EXTRA_BOMB, SFX_VOLUME);
            }
            break;
        case ITEM_SHIELD:
            // A new shield over a running one sounds both; over a held one
            // only the second.
            if (p[P_SHIELD] < SHIELD_UNUSED) p_PlaySFX(SFX_SHIELD, SFX_VOLUME);
            if (p[P_SHIELD] > 0) p_PlaySFX(SFX_SHIELD_RENEWED, SFX_VOLUME);
            p[P_SHIELD] = SHIELD_UNUSED;
            break;
        default:
            return false;
    }
    return true;
}

// Power actions of a player holding the bomb key: push the last bomb or set
// it off. "Classic" CPU players never use either.
void c_MyApp::p_UsePowers() {
    const float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    if (!m_InBomb || (p[P_CONTROL] <= CONTROL_CPU && p[P_AISKILL] == SKILL_CLASSIC)) return;
    const int power = int(p[P_POWER]);
    if (power == POWER_PUSH) p_PushBomb();
    if (power == POWER_DETONATE) p_Detonate();
}

// The player's last bomb, when it lies strictly inside the border; none
// otherwise.
float* c_MyApp::p_LastBomb() {
    const float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    const int bx = int(p[P_LASTBOMBX]), by = int(p[P_LASTBOMBY]);
    if (bx <= 0 || bx >= m_ArenaW || by <= 0 || by >= m_ArenaH) return nullptr;
    float* cell = p_Cell(bx, by);
    return CodeOf(cell[C_KIND]) == CELL_BOMB ? cell : nullptr;
}

// Moves the last bomb, once it is at rest, one cell along the first held
// direction whose target is plain floor; it glides in from where it was.
void c_MyApp::p_PushBomb() {
    float* bomb = p_LastBomb();
    if (!bomb || bomb[C_SLIDEX] != 0 || bomb[C_SLIDEY] != 0) return;
    float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    const int bx = int(p[P_LASTBOMBX]), by = int(p[P_LASTBOMBY]);
    for (const PushWay& way : PUSH_WAYS) {
        float* target = p_Cell(bx + way.dx, by + way.dy);
        if (!(this->*way.flag) || p_isSolid(CodeOf(target[C_KIND]), NO_PLAYER)) continue;
        for (int layer : BOMB_LAYERS) {
            target[layer] = bomb[layer];
            bomb[layer] = 0;
        }
        bomb[C_KIND] = CELL_EMPTY;
        target[C_KIND] = CELL_BOMB;
        target[C_SLIDEX] = float(-way.dx);
        target[C_SLIDEY] = float(-way.dy);
        p[P_LASTBOMBX] = float(bx + way.dx);
        p[P_LASTBOMBY] = float(by + way.dy);
        m_InLeft = m_InRight = m_InUp = m_InDown = 0;
        m_ThreatsMoved = 1;
        return;
    }
}

// A fresh press with a bomb out cuts the last bomb's fuse to one tick's
// worth. The press that laid the bomb already set the latch.
void c_MyApp::p_Detonate() {
    int& latch = p_Profile(m_CurProfile / PROFILE_STRIDE)[PF_LATCH];
    const float* p = p_Player(m_CurBase / PLAYER_STRIDE);
    if (latch != 0 || p[P_BOMBSOUT] <= 0) return;
    latch = 1;
    float* bomb = p_LastBomb();
    if (bomb && bomb[C_TIMER] > 1) bomb[C_TIMER] = 1;
    m_ThreatsMoved = 1;
}

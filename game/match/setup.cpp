// Match setup: players join, leave and pick characters per control (the
// keyboard's three seats and four joysticks); the leader scrolls through the
// option rows and starts the match.
#include "game/match/match.h"

namespace {

constexpr float BAR_HEIGHT = 64;
constexpr float ICON_INSET = 32;
constexpr float PICTURE_Y = 36, PICTURE_HALF = 32, PICTURE_TOP = 4, PICTURE_BOTTOM = 68;
constexpr float PICTURE_BACK = 72;  // the dark-green square behind a picture
constexpr float NUMBER_OFFSET_X = 24, NUMBER_Y = 64;  // a human's number at the picture's lower right
constexpr int ANIM_LAST = 31, ANIM_TICKS_PER_FRAME = 8;
constexpr float SPREAD = 0.8f;      // share of the width the pictures use
constexpr float HUD_OFF_MARK = 32;  // the green corner square while F2 has the CPU play for everybody

// Scrolling rows: first row at 160 with no row selected, 26 up per row.
constexpr int SCROLL_HOME = 160, SCROLL_PER_ROW = 26;
constexpr float SCROLL_EASE = 0.125f;
constexpr int ROW_TEXT_DROP = 14, ROW_GAP = 30;  // rows are 44 apart
constexpr float FADE_TOP = 118, FADE_RANGE = 40, FADE_BOTTOM_MARGIN = 60, VISIBLE_TOP = 20;
constexpr float VALUES_LEFT = 0.2f, VALUE_STEP = 0.12f, VALUE_HIT_HEIGHT = 24;
constexpr float KEY_QUIET = 0.3f, RATE_DOWN = 0.9f, RATE_UP = 1.1f;

const int SETUP_ACTIONS[] = {ACT_UP,      ACT_LEFT,    ACT_RIGHT,   ACT_DOWN,    ACT_BUTTON1,
                             ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6};

int WrapCharacter(int c) { return c < 1 ? CHARACTERS : c > CHARACTERS ? 1 : c; }

}  // namespace

void c_MyApp::p_Game_Fight_Load() {
    for (int s = 0; s < PROFILE_ROWS; ++s) {
        int* p = p_Profile(s);
        p[PF_CHARACTER] = (s - 1) % CHARACTERS + 1;  // the remainder toward zero: record 0 gets 0
        for (int f = PF_CHARACTER + 1; f < PROFILE_STRIDE; ++f) p[f] = 0;
    }
    p_Profile(SlotOfControl(m_Leader))[PF_ACTIVE] = 1;
    p_Profile(0)[M_SETUP_CURSOR] = 0;
    p_Profile(0)[M_SETUP_ROWS] = 0;
    m_MatchScore = 0;
}

void c_MyApp::p_Game_Fight_Setup() {
    p_SetupBackdrop();
    p_SeedFromClock();  // the coming match's random choices depend on when it is started
    if (m_HideHud == 1) {
        p_ResetDraw();
        p_SetCol(0, 255, 0);
        p_Rect(0, bb_Fuzebrix_jscrh - HUD_OFF_MARK, HUD_OFF_MARK, HUD_OFF_MARK);
    }
    int count = 0;
    for (int s = 1; s <= SETUP_SLOTS; ++s) count += p_Profile(s)[PF_ACTIVE] == 1;
    if (count == 0) {
        m_AppState = APP_TITLE;  // everybody left; the rest of the tick still runs
        m_KeyLock = m_PtrLock = LOCK_TAKEN;
    }
    p_SetupPlayers(count);

    int* match = p_Profile(0);
    match[M_SETUP_SCROLL_TARGET] = SCROLL_HOME - SCROLL_PER_ROW * match[M_SETUP_CURSOR];
    const int scroll = match[M_SETUP_SCROLL];
    match[M_SETUP_SCROLL] = int(float(scroll) - float(scroll - match[M_SETUP_SCROLL_TARGET]) * SCROLL_EASE);
    m_RowY = match[M_SETUP_SCROLL];
    match[M_SETUP_ROWS] = 1;

    for (const OptionSpec& option : OPTION_TABLE) {
        if (option.title) p_Fight_Option(option.index, option.title, option.labels, option.values);
    }
    p_Fight_Option(OPT_START_ROW, u"Start Game", nullptr, 0);
    p_SetupLeaderKeys();
    p_ResetDraw();
}

void c_MyApp::p_SetupBackdrop() {
    p_Clear(80, 0, 0);
    p_ResetDraw();
    p_SetCol(0, 80, 160);
    p_Rect(0, 0, bb_Fuzebrix_jscrw, BAR_HEIGHT);
    p_ResetDraw();
    p_DrawImg(IMG_ITEMS, ICON_INSET, 24, FRAME_LEAVE);
    p_DrawImg(IMG_ITEMS, bb_Fuzebrix_jscrw - ICON_INSET, 24, FRAME_JOIN);
    p_Text(ICON_INSET, 48, u"LEAVE", ALIGN_CENTRE, ALIGN_MIDDLE);
    p_Text(bb_Fuzebrix_jscrw - ICON_INSET, 48, u"JOIN", ALIGN_CENTRE, ALIGN_MIDDLE);
}

// The pictures of the players taking part, and every control's keys.
void c_MyApp::p_SetupPlayers(int count) {
    const int d = count > 0 ? int(bb_Fuzebrix_jscrw * SPREAD / float(count)) : 0;
    const int o = int(bb_Fuzebrix_jscrw * 0.5f - float(count * d) * 0.5f - float(d) * 0.5f);
    if (++m_SetupAnim > ANIM_LAST) m_SetupAnim = 0;
    const int leaderSlot = SlotOfControl(m_Leader);
    const int cursor = p_Profile(0)[M_SETUP_CURSOR];
    int k = 0;
    for (int r = 1; r <= SETUP_SLOTS; ++r) {
        int* p = p_Profile(r);
        if (p[PF_ACTIVE] == 1) {
            const float x = float(++k * d + o);
            p_ResetDraw();
            if (r != leaderSlot || cursor == 0) {
                p_SetCol(0, 80, 40);
                p_Rect(x - 34, 2, PICTURE_BACK, PICTURE_BACK);
                p_ResetDraw();
            }
            if (m_PtrDown && m_PtrLock == LOCK_FREE &&
                p_MouseIn_Centered(x, PICTURE_Y, 2 * PICTURE_HALF, PICTURE_BOTTOM - PICTURE_TOP)) {
                m_PtrLock = LOCK_TAKEN;
                p_PlaySFX(SFX_MOVE, 1.0f, KEY_QUIET, 0);
                ++p[PF_CHARACTER];
            }
            p_DrawImg(IMG_CHR_BASE + p[PF_CHARACTER], x, PICTURE_Y, float(m_SetupAnim / ANIM_TICKS_PER_FRAME));
            p_DrawHumanNumber(x + NUMBER_OFFSET_X, NUMBER_Y, p_HumanNumber(r), 1.0f);
        }
        if (r <= HUMAN_SLOTS || IsAddedSeatSlot(r)) p_SetupControl(r);
    }
}

// Joining, leaving and the character of one control's record.
void c_MyApp::p_SetupControl(int slot) {
    const int control = ControlOfSlot(slot);
    int* p = p_Profile(slot);
    auto held = [&](int action) { return p_PlayKey(action, PLAY_WITH_STICK, control) != 0; };
    auto freeHeld = [&](int action) { return p[PF_LATCH] == 0 && held(action); };
    bool any = false;
    for (int action : SETUP_ACTIONS) any = any || held(action);
    if (!any) p[PF_LATCH] = 0;
    if ((held(ACT_BUTTON1) || held(ACT_BUTTON2)) && p[PF_ACTIVE] == 0 && p[PF_LATCH] == 0) {
        p[PF_ACTIVE] = 1;
        p[PF_LATCH] = 1;
    }
    if (freeHeld(ACT_BUTTON3) && p[PF_ACTIVE] == 1) {
        p[PF_ACTIVE] = 0;
        p[PF_LATCH] = 1;
    }
    if (freeHeld(ACT_BUTTON5)) {
        --p[PF_CHARACTER];
        p[PF_LATCH] = 1;
    }
    if (freeHeld(ACT_BUTTON6)) {
        ++p[PF_CHARACTER];
        p[PF_LATCH] = 1;
    }
    if (control != m_Leader || p_Profile(0)[M_SETUP_CURSOR] == 0) {
        if (freeHeld(ACT_LEFT)) p_SetupStep(p[PF_CHARACTER], -1, slot);
        if (freeHeld(ACT_RIGHT)) p_SetupStep(p[PF_CHARACTER], 1, slot);
    }
    p[PF_CHARACTER] = WrapCharacter(p[PF_CHARACTER]);
    if (IsAddedSeatSlot(slot)) p[PF_KEY_SEAT] = p[PF_ACTIVE];
}

bool c_MyApp::p_LeaderHolds(int action) {
    return p_Profile(SlotOfControl(m_Leader))[PF_LATCH] == 0 && p_PlayKey(action, PLAY_WITH_STICK, m_Leader) != 0;
}

// A step of a value by a control's key: the control's latch is taken and
// a click sounds, lower for a step down.
void c_MyApp::p_SetupStep(int& value, int delta, int slot) {
    value += delta;
    p_Profile(slot)[PF_LATCH] = 1;
    p_PlaySFX(SFX_MOVE, delta < 0 ? RATE_DOWN : RATE_UP, KEY_QUIET, 0);
}

// The leader moves the row cursor; it wraps through "no row selected".
void c_MyApp::p_SetupLeaderKeys() {
    const int leader = SlotOfControl(m_Leader);
    int* match = p_Profile(0);
    if (p_LeaderHolds(ACT_UP)) p_SetupStep(match[M_SETUP_CURSOR], -1, leader);
    if (p_LeaderHolds(ACT_DOWN)) p_SetupStep(match[M_SETUP_CURSOR], 1, leader);
    if (match[M_SETUP_CURSOR] < 0) match[M_SETUP_CURSOR] = match[M_SETUP_ROWS] - 1;
    if (match[M_SETUP_CURSOR] >= match[M_SETUP_ROWS]) match[M_SETUP_CURSOR] = 0;
}

// One option row at m_RowY: its bar, title and values (or "START!"), picked
// by pointer or by the leader's left and right.
void c_MyApp::p_Fight_Option(int index, const String& title, const char16_t* const* labels, int values) {
    int* match = p_Profile(0);
    const int n = match[M_SETUP_ROWS];
    const float y = float(m_RowY);
    const float h = bb_Fuzebrix_jscrh;
    float a = y >= FADE_TOP ? 1 : 1 - (FADE_TOP - y) / FADE_RANGE;
    if (y + 2 > h - FADE_BOTTOM_MARGIN) a -= ((y + 2) - (h - FADE_BOTTOM_MARGIN)) / FADE_RANGE;
    if (a < 0) a = 0;
    const bool selected = match[M_SETUP_CURSOR] == n;

    p_ResetDraw();
    if (selected) {
        p_SetCol(40, 140, 40, a);
    } else {
        p_SetCol(0, 40, 120, a);
    }
    p_Rect(0, y + 6, bb_Fuzebrix_jscrw, 16);

    const float yt = y + ROW_TEXT_DROP;
    const float step = float(int(bb_Fuzebrix_jscrw * VALUE_STEP));
    if (yt > VISIBLE_TOP && yt < h) {
        p_SetSize(1.5f);
        p_SetCol(150, 255, 150, a);
        p_Text(32, y, title, ALIGN_LEFT, ALIGN_MIDDLE);
        if (index != OPT_START_ROW) {
            float x = float(int(bb_Fuzebrix_jscrw * VALUES_LEFT));
            const int last = values - 1;
            for (int j = 0; j < values; ++j) {
                if (j == m_Opt[index]) {
                    p_SetSize(1.5f);
                    p_SetCol(255, 255, 100, a);
                } else {
                    p_SetSize(1);
                    p_SetCol(100, 255, 255, a * 0.4f);
                }
                p_Text(x, yt, labels[j], ALIGN_CENTRE, ALIGN_MIDDLE);
                if (m_PtrDown && m_PtrLock == LOCK_FREE && p_MouseIn_Centered(x, yt, step, VALUE_HIT_HEIGHT)) {
                    p_PlaySFX(SFX_MOVE, 1.0f, KEY_QUIET, 0);
                    match[M_SETUP_CURSOR] = n;
                    m_Opt[index] = j;
                    m_PtrLock = LOCK_TAKEN;
                }
                x += step;
            }
            if (m_Opt[index] < 0) m_Opt[index] = last;
            if (m_Opt[index] > last) m_Opt[index] = 0;
            if (match[M_SETUP_CURSOR] == n) {
                // A value stepped out of the list wraps on the next tick, before it is used.
                const int leader = SlotOfControl(m_Leader);
                if (p_LeaderHolds(ACT_LEFT)) p_SetupStep(m_Opt[index], -1, leader);
                if (p_LeaderHolds(ACT_RIGHT)) p_SetupStep(m_Opt[index], 1, leader);
            }
        } else {
            p_Text(bb_Fuzebrix_jscrw * 0.5f, yt, u"START!", ALIGN_CENTRE, ALIGN_MIDDLE);
            if (m_PtrDown && m_PtrLock == LOCK_FREE &&
                p_MouseIn_Centered(bb_Fuzebrix_jscrw * 0.5f, yt, step, VALUE_HIT_HEIGHT)) {
                m_PtrLock = LOCK_TAKEN;
                p_PlaySFX(SFX_MOVE, 1.0f, KEY_QUIET, 0);
                if (match[M_SETUP_CURSOR] == n) p_StartMatch();  // a first click only selects
                match[M_SETUP_CURSOR] = n;
            } else if (match[M_SETUP_CURSOR] == n &&
                       (p_LeaderHolds(ACT_BUTTON1) || p_LeaderHolds(ACT_BUTTON2))) {
                p_StartMatch();
            }
        }
    }
    match[M_SETUP_ROWS] = n + 1;
    m_RowY = int(yt) + ROW_GAP;
}

void c_MyApp::p_StartMatch() {
    p_Profile(SlotOfControl(m_Leader))[PF_LATCH] = 1;
    p_PlaySFX(SFX_CONFIRM, 1.0f);
    m_AppState = APP_INTERLUDE;
    p_Profile(0)[M_INTERLUDE_TIMER] = 0;
    m_NewMatch = 1;
}

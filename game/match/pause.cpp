// Pausing a round or the shop: the pause button and the back key open a
// panel that slides down with quit (left), resume (centre) and options
// (right), chosen by keys or pointer.
#include <cmath>

#include "game/match/match.h"

namespace {

constexpr float PAUSE_BUTTON_XY = 16;
constexpr float SHADE_SPREAD = 0.8f;
constexpr float BUTTON_SIZE = 2, RING_SIZE = 2.5f;
constexpr float GEAR_SPIN = 0.2f;
constexpr float RATE_LOW = 0.8f, RATE_HIGH = 1.2f, RATE_QUIT = 0.5f, QUIET = 0.5f;
constexpr int CLOSED_BELOW = -32;  // a closing panel above this has gone
constexpr int LOGO_SLIDE_FROM = -32;  // the title's logo slides in afresh after a match

// The panel and the two side buttons, landscape and portrait.
struct PanelLayout {
    float barHalf, bodyHalf, bodyTop, bodyHeight, bottomBar;  // bars and body around the centre y
    float sideX, sideY;                                        // side buttons, from the centre
};
constexpr PanelLayout LANDSCAPE = {128, 140, -52, 104, 56, 140, -64};
constexpr PanelLayout PORTRAIT = {96, 128, -80, 160, 84, 96, -96};

const PanelLayout& Layout() { return bb_Fuzebrix_jscrw >= bb_Fuzebrix_jscrh ? LANDSCAPE : PORTRAIT; }

// The three buttons in the order they are drawn and asked.
constexpr PauseButton PAUSE_BUTTONS[] = {
    // Resume, in the middle: left or up to quit, right to the options.
    {PAUSE_SEL_RESUME, 0, false, false, ICON_PLAY, 50, 50, 250, false,
     {{ACT_LEFT, ACT_UP, PAUSE_SEL_QUIT, RATE_LOW}, {ACT_RIGHT, NO_ACTION, PAUSE_SEL_OPTIONS, RATE_HIGH}}},
    // Quit, on the left at a whole x; a click ends the match at once.
    {PAUSE_SEL_QUIT, -1, true, false, ICON_QUIT, 255, 50, 50, true,
     {{ACT_RIGHT, ACT_DOWN, PAUSE_SEL_RESUME, RATE_LOW}, {}}},
    // Options, the gear on the right.
    {PAUSE_SEL_OPTIONS, 1, false, true, 0, 0, 0, 0, false, {{ACT_LEFT, ACT_DOWN, PAUSE_SEL_RESUME, RATE_LOW}, {}}},
};

}  // namespace

void c_MyApp::p_InGame() {
    p_ResetDraw();
    m_LogoSlide = LOGO_SLIDE_FROM;
    if (p_AnyHeld(ACT_BACK) && m_Paused == 0 && m_KeyLock == LOCK_FREE) p_OpenPause(m_KeyLock);
    // The pause button takes the pointer lock whatever it was.
    if (m_HideHud == 0 && p_Button(IMG_ICONS, PAUSE_BUTTON_XY, PAUSE_BUTTON_XY, ICON_PAUSE) && m_Paused == 0)
        p_OpenPause(m_PtrLock);
    if (m_Paused == 1) p_PauseMenu();
}

// The panel comes down with resume selected; `lock` is the input lock of
// the press that opened it.
void c_MyApp::p_OpenPause(int& lock) {
    lock = LOCK_TAKEN;
    m_Paused = 1;
    m_PauseDir = 1;
    m_PauseSel = PAUSE_SEL_RESUME;
    p_PlaySFX(SFX_CONFIRM, 1.0f, QUIET, 0);
}

void c_MyApp::p_PauseMenu() {
    // A key held in the menu must not act in the game afterwards.
    for (int s = 1; s <= PLAYER_ROWS; ++s) p_Profile(s)[PF_LATCH] = 1;
    p_TapeLatchesSet();
    const float h = bb_Fuzebrix_jscrh, cx = bb_Fuzebrix_jscrw * 0.5f;
    int& y = m_PausePanelY;
    p_ResetDraw();
    p_SetCol(0, 0, 0, float(std::abs(y)) / (h * SHADE_SPREAD));
    p_Rect(0, 0, bb_Fuzebrix_jscrw, h);
    if (m_PauseDir == 1) {
        if (float(y) < h * 0.5f) y += PAUSE_SLIDE;
    } else if (y < PAUSE_PANEL_HIDDEN + 1) {
        m_Paused = 0;
    } else {
        y -= PAUSE_SLIDE;
        if (y < CLOSED_BELOW) m_Paused = 0;
    }
    const float fy = float(y);
    p_PausePanel(cx, fy);
    for (const PauseButton& button : PAUSE_BUTTONS) p_PauseButton(button, cx, fy);
    if (m_KeyLock == LOCK_FREE && p_AnyHeld(ACT_BACK)) {
        m_KeyLock = LOCK_TAKEN;
        p_ClosePause();
    }
    p_ResetDraw();
}

void c_MyApp::p_PausePanel(float cx, float y) {
    const PanelLayout& l = Layout();
    p_ResetDraw();
    p_SetCol(255, 255, 10, 0.6f);
    p_Rect(cx - l.barHalf, y + l.bodyTop - 12, 2 * l.barHalf, 8);
    p_SetCol(255, 150, 10, 0.7f);
    p_Rect(cx - l.bodyHalf, y + l.bodyTop, 2 * l.bodyHalf, l.bodyHeight);
    p_SetCol(10, 150, 255, 0.6f);
    p_Rect(cx - l.barHalf, y + l.bottomBar, 2 * l.barHalf, 8);
}

void c_MyApp::p_PauseRing(float x, float y) {
    p_ResetDraw();
    p_SetSize(RING_SIZE);
    p_SetCol(255, 255, 100);
    p_DrawImg(IMG_ICONS, x, y, ICON_RING);
}

// The ring moves to another button by a key.
void c_MyApp::p_PauseSelect(int selection, float rate) {
    m_PauseSel = selection;
    m_KeyLock = LOCK_TAKEN;
    p_PlaySFX(SFX_CONFIRM, rate, QUIET, 0);
}

void c_MyApp::p_ClosePause() {
    m_PauseDir = -1;
    p_PlaySFX(SFX_CONFIRM, 1.0f, QUIET, 0);
}

// One button of the panel: drawn, chosen by the pointer, and while it holds
// the ring chosen by fire or left for another button by a direction key.
void c_MyApp::p_PauseButton(const PauseButton& b, float cx, float y) {
    const PanelLayout& l = Layout();
    const float sideX = cx + float(b.side) * l.sideX;
    const float x = b.side == 0 ? cx : b.wholeX ? float(int(sideX)) : sideX;
    const float by = b.side == 0 ? y : y + l.sideY;
    bool pointed;
    if (b.gear) {
        if (m_OptionsOpen == 0) m_GearAngle += GEAR_SPIN;
        p_ResetDraw();
        p_DrawGear(x, by);
        pointed = p_PointerOn(IMG_BUTTONS, x, by);
    } else {
        p_ResetDraw();
        p_SetSize(BUTTON_SIZE);
        p_SetCol(b.red, b.green, b.blue);
        pointed = p_Button(IMG_ICONS, x, by, b.icon) != 0;
    }
    if (pointed && m_PtrLock == LOCK_FREE) {
        m_PtrLock = LOCK_TAKEN;
        p_PauseActivate(b.selection, false);
        if (b.endsOnPointer) return;
    }
    if (m_PauseSel != b.selection) return;
    p_PauseRing(x, by);
    if (m_KeyLock != LOCK_FREE) return;
    if (p_AnyHeld(ACT_BUTTON1)) {
        m_KeyLock = LOCK_TAKEN;
        p_PauseActivate(b.selection, true);
        return;
    }
    for (const PauseMove& move : b.moves) {
        if (move.rate == 0) break;
        if (p_AnyHeld(move.action) || (move.orAction != NO_ACTION && p_AnyHeld(move.orAction))) {
            p_PauseSelect(move.to, move.rate);
            return;
        }
    }
}

void c_MyApp::p_PauseActivate(int selection, bool byKey) {
    switch (selection) {
    case PAUSE_SEL_RESUME: p_ClosePause(); break;
    case PAUSE_SEL_QUIT: p_QuitMatch(); break;
    case PAUSE_SEL_OPTIONS:
        m_OptionsOpen = 1;
        m_OptCursor = 0;
        if (byKey) {
            p_PlaySFX(SFX_CONFIRM, 1.0f, QUIET, 0);
        } else {
            p_PlaySFX(SFX_MOVE, 1.0f);
        }
        break;
    default: break;
    }
}

// Quitting a round leaves the game-over overlay to end it (and record the
// match score); quitting the shop records it and returns to the title at once.
void c_MyApp::p_QuitMatch() {
    m_Paused = 0;
    m_PauseDir = -1;
    m_PausePanelY = PAUSE_PANEL_HIDDEN;
    m_GameOver = 1;
    m_PtrLock = LOCK_TAKEN;
    p_PlaySFX(SFX_CONFIRM, RATE_QUIT, QUIET, 0);
    p_StopTune();
    if (m_AppState == APP_SHOP) {
        m_AppState = APP_TITLE;
        p_LoadMenu();
    }
}

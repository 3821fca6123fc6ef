// The title menu: the logo, the translucent right panel with the highscore
// lists, the two-item carousel (play, options) stepped by keys, clicks and
// drags, and "Last Round" in the corner once a round has been recorded.
#include <cmath>

#include "game/frontend/frontend.h"
#include "game/replay/replay.h"
#include "host/replay_store.h"

namespace {

constexpr float PANEL_WIDTH = 140;
constexpr float ITEM_STEP = 88;          // carousel distance between the two items
constexpr float RUBBER_BAND = 8;
constexpr float OFFSET_EASE = 0.125f;
constexpr float VELOCITY_DAMPING = 0.2f;
constexpr float VELOCITY_STOP = 3;
constexpr float DRAG_GAIN = 1.5f;
constexpr float DRAG_THRESHOLD = 2;
constexpr float PICK_SETTLED = 32;
constexpr float GEAR_SPIN = 0.5f;
constexpr float SELECTED_SIZE = 1.75f;
constexpr float FADE_DISTANCE = 480;
constexpr float GEAR_OUTER_TURN = -0.66f, GEAR_MIDDLE_TURN = 0.33f;
constexpr int ITEM_PLAY = 1, ITEM_OPTIONS = 2;

const int FIRE_ACTIONS[] = {ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4, PAD_BACK_A, PAD_BACK_B};

constexpr int LIST_TOP = 84;
// From the first title's middle to the foot of the last score the lists
// take two lines per row and two more (the second title, the half-line gap
// and the lower half of the last line).
constexpr float LIST_EXTRA_LINES = 2;
constexpr float PLAY_BUTTON_Y = 48;  // the play button's centre above the screen's foot
constexpr float PLAY_BUTTON_HALF_HEIGHT = 40;  // 32-unit icon at size 2.5
constexpr float LIST_MARGIN = 20;  // between the scores' last digit and the panel's edge
constexpr float LIST_TEXT_SIZE = 1.5f;

// "Last Round" in the top left corner, sliding in with the credits logo.
constexpr float LAST_ROUND_X = 8, LAST_ROUND_Y = 10;
constexpr float LAST_ROUND_WIDTH = 124, LAST_ROUND_HEIGHT = 28;
constexpr float LAST_ROUND_SHADE = 0.4f;

}  // namespace

void c_MyApp::p_Menu() {
    p_Clear(0, 0, 80);
    if (m_LogoSlide < 0) ++m_LogoSlide;
    m_Leader = CONTROL_KEYBOARD;
    p_Alpha(0);  // draws nothing, but keeps the arena's sheets in use
    p_DrawImg(IMG_WORLD, 0, 0, 0);
    p_DrawImg(IMG_ITEMS, 0, 0, 0);
    p_DrawImg(IMG_EXPLODE, 0, 0, 0);
    p_Alpha(1);

    const bool locksFree = m_KeyLock == LOCK_FREE && m_PtrLock == LOCK_FREE;
    if (locksFree && p_AnyHeld(ACT_BACK)) bb_app_EndApp();

    p_ResetDraw();
    p_SetSize(1.5f);
    p_DrawImg(IMG_LOGO, bb_Fuzebrix_jscrw * 0.4f, float(m_LogoSlide * 12 + 116), 0);
    p_ResetDraw();
    p_SetCol(0, 0, 0, 0.4f);
    const float panelX = bb_Fuzebrix_jscrw - PANEL_WIDTH - 4 * float(m_LogoSlide);
    p_Rect(panelX, 0, PANEL_WIDTH, bb_Fuzebrix_jscrh);
    p_ResetDraw();

    if (m_MenuCursor == ITEM_OPTIONS) m_GearAngle += GEAR_SPIN;
    if (m_MenuCursor != ITEM_PLAY && m_MenuCursor != ITEM_OPTIONS) {
        m_MenuCursor = ITEM_PLAY;
        m_ScoreTable = 1;
    }
    // After the list pair is chosen, so the first frame shows the right
    // lists; not behind the Controls screen, whose table reaches under the
    // panel and would show the lists through the translucent box.
    if (m_ControlsOpen == 0) p_MenuScores(panelX);
    if (!m_PtrDown) m_MenuDrag = 0;
    m_MenuTarget += m_MenuVelocity;
    m_MenuOffset -= (m_MenuOffset - m_MenuTarget) * OFFSET_EASE;
    if (m_MenuVelocity != 0) {
        m_MenuVelocity *= VELOCITY_DAMPING;
        if (std::fabs(m_MenuVelocity) < VELOCITY_STOP) m_MenuVelocity = 0;
    }

    const bool boxOpen = m_CreditsOpen || m_OptionsOpen;
    if (!boxOpen) p_MenuCarousel();
    if (m_KeyLock == LOCK_FREE && !boxOpen) p_MenuKeys();

    p_ResetDraw();
    p_SetSize(0.35f);
    const float logoX = bb_Fuzebrix_jscrw - 70, logoY = float(4 * m_LogoSlide + 32);
    p_DrawImg(IMG_MAKER_LOGO, logoX, logoY, 0);
    if (p_PointerOn(IMG_MAKER_LOGO, logoX, logoY) && m_PtrLock == LOCK_FREE && !boxOpen) {
        m_PtrLock = LOCK_TAKEN;
        p_PlaySFX(SFX_MOVE, 1.0f);
        m_CreditsOpen = 1;
    }
    p_ResetDraw();
    p_MenuLastRound(boxOpen);

    if (!boxOpen && m_PtrDown && (m_PtrLock == LOCK_FREE || m_PtrLock == PTR_LOCK_DRAG)) {
        const int moved = bb_Fuzebrix_jscrw >= bb_Fuzebrix_jscrh ? m_PtrX - m_PtrPrevX : m_PtrY - m_PtrPrevY;
        m_MenuDrag = DRAG_GAIN * float(moved);
        if (std::fabs(m_MenuDrag) > DRAG_THRESHOLD) {
            m_PtrLock = PTR_LOCK_DRAG;
            m_MenuVelocity += m_MenuDrag;
        }
    }
}

void c_MyApp::p_MenuCarousel() {
    const bool landscape = bb_Fuzebrix_jscrw >= bb_Fuzebrix_jscrh;
    const float centreX = (bb_Fuzebrix_jscrw - PANEL_WIDTH) * 0.5f;
    const float centreY = landscape ? bb_Fuzebrix_jscrh - 96 : bb_Fuzebrix_jscrh * 0.6f;
    float itemX[3], itemY[3];
    if (landscape) {
        itemX[ITEM_PLAY] = std::trunc(centreX + m_MenuOffset);
        itemX[ITEM_OPTIONS] = std::trunc(centreX + m_MenuOffset + ITEM_STEP);
        itemY[ITEM_PLAY] = itemY[ITEM_OPTIONS] = std::trunc(bb_Fuzebrix_jscrh - 96);
    } else {
        itemX[ITEM_PLAY] = itemX[ITEM_OPTIONS] = std::trunc(centreX);
        itemY[ITEM_PLAY] = std::trunc(bb_Fuzebrix_jscrh - 128 + m_MenuOffset);
        itemY[ITEM_OPTIONS] = std::trunc(bb_Fuzebrix_jscrh - 128 + m_MenuOffset + ITEM_STEP);
    }

    int nearest = ITEM_PLAY;
    float nearestDistance = 0;
    for (int i = ITEM_PLAY; i <= ITEM_OPTIONS; ++i) {
        if (landscape) {
            if (i == ITEM_PLAY && itemX[i] > (bb_Fuzebrix_jscrw - PANEL_WIDTH) * 0.75f) p_RubberBand(ITEM_PLAY);
            if (i == ITEM_OPTIONS && itemX[i] < bb_Fuzebrix_jscrw * 0.25f) p_RubberBand(ITEM_OPTIONS);
        } else {
            if (i == ITEM_PLAY && itemY[i] > bb_Fuzebrix_jscrh * 0.75f) p_RubberBand(ITEM_PLAY);
            if (i == ITEM_OPTIONS && itemY[i] < bb_Fuzebrix_jscrh * 0.45f) p_RubberBand(ITEM_OPTIONS);
        }
        const float d = std::hypot(itemX[i] - centreX, itemY[i] - centreY);
        if (i == ITEM_PLAY || d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
        const bool selected = i == m_MenuCursor;
        p_ResetDraw();
        p_SetSize(selected ? SELECTED_SIZE : 1);
        p_Alpha(selected ? 1 : std::fmax(0.5f, 1 - d / FADE_DISTANCE));
        if (i == ITEM_PLAY) {
            p_DrawImg(IMG_BUTTONS, itemX[i], itemY[i], BUTTON_PLAY);
        } else {
            p_DrawGear(itemX[i], itemY[i]);
        }
        bool hit = p_PointerOn(IMG_BUTTONS, itemX[i], itemY[i]);
        const bool locksFree = m_KeyLock == LOCK_FREE && m_PtrLock == LOCK_FREE;
        if (hit && locksFree && !selected) {
            m_MenuCursor = i;
            m_MenuTarget = float(1 - i) * ITEM_STEP;
            m_MenuVelocity = m_MenuDrag = 0;
            m_MenuPicked = i;
            m_KeyLock = m_PtrLock = LOCK_TAKEN;
            p_PlaySFX(SFX_MOVE, 1.0f);
        }
        if (i == ITEM_PLAY && m_MenuCursor == ITEM_PLAY) {
            p_ResetDraw();
            p_SetSize(3, 2.5f);
            p_SetCol(100, 255, 100, 0.3f);
            if (p_Button(bb_Fuzebrix_jscrw - 70, bb_Fuzebrix_jscrh - PLAY_BUTTON_Y - 4 * float(m_LogoSlide), ICON_PLAY)) {
                hit = true;
            }
            p_ResetDraw();
        }
        if (hit && m_KeyLock == LOCK_FREE && m_PtrLock == LOCK_FREE && i == m_MenuCursor) p_MenuActivate(false);
    }
    if (nearest != m_MenuCursor && m_MenuPicked == 0) {
        m_MenuCursor = nearest;
        p_PlaySFX(SFX_MOVE, 1.0f);
    }
    if (std::fabs(m_MenuOffset - m_MenuTarget) < PICK_SETTLED) m_MenuPicked = 0;
}

void c_MyApp::p_RubberBand(int item) {
    m_MenuCursor = item;
    m_MenuTarget += item == ITEM_PLAY ? -RUBBER_BAND : RUBBER_BAND;
}

// The options gear: three parts turning against each other.
void c_MyApp::p_DrawGear(float x, float y) {
    const float rot = m_DrawRot;
    p_SetRot(GEAR_OUTER_TURN * m_GearAngle);
    p_DrawImg(IMG_BUTTONS, x, y, BUTTON_GEAR_OUTER);
    p_SetRot(GEAR_MIDDLE_TURN * m_GearAngle);
    p_DrawImg(IMG_BUTTONS, x, y, BUTTON_GEAR_MIDDLE);
    p_SetRot(m_GearAngle);
    p_DrawImg(IMG_BUTTONS, x, y, BUTTON_GEAR_INNER);
    m_DrawRot = rot;
}

void c_MyApp::p_MenuKeys() {
    const bool back = p_AnyHeld(ACT_UP) || p_AnyHeld(ACT_LEFT);
    const bool forward = p_AnyHeld(ACT_DOWN) || p_AnyHeld(ACT_RIGHT);
    if ((back && m_MenuCursor >= 2) || (forward && m_MenuCursor <= 1)) {
        m_MenuCursor += back && m_MenuCursor >= 2 ? -1 : 1;
        m_KeyLock = LOCK_TAKEN;
        m_MenuPicked = m_MenuCursor;
        p_PlaySFX(SFX_MOVE, 1.0f);
        m_MenuTarget = float(1 - m_MenuCursor) * ITEM_STEP;
        m_MenuVelocity = m_MenuDrag = 0;
        return;
    }
    for (int action : FIRE_ACTIONS) {
        if (p_AnyHeld(action)) {
            p_MenuActivate(true);
            return;
        }
    }
    if (p_AnyHeld(ACT_BUTTON6)) {
        m_KeyLock = LOCK_TAKEN;
        p_PlaySFX(SFX_MOVE, 1.0f);
        m_CreditsOpen = 1;
    }
}

void c_MyApp::p_MenuActivate(bool byKey) {
    m_KeyLock = m_PtrLock = LOCK_TAKEN;
    p_PlaySFX(SFX_CONFIRM, 1.0f);
    if (m_MenuCursor == ITEM_OPTIONS) {
        m_OptionsOpen = 1;
        m_OptCursor = 0;
        return;
    }
    m_ScoreTable = 1;
    m_AppState = APP_ENTER_SETUP;
    m_Leader = CONTROL_KEYBOARD;
    if (!byKey) return;
    for (int joy = CONTROL_JOY_FIRST; joy <= CONTROL_JOY_LAST; ++joy) {
        for (int action : FIRE_ACTIONS) {
            if (p_PlayKey(action, PLAY_WITH_STICK, joy)) m_Leader = joy;
        }
    }
}

// The Top and Last highscore lists in the right panel.
void c_MyApp::p_MenuScores(float panelX) {
    const float lineHeight = LIST_TEXT_SIZE * float(m_ImageInfo[m_FontSlot * IMAGE_INFO_STRIDE + II_CELL_H]);
    int rows = lineHeight > 0 ? int((bb_Fuzebrix_jscrh * 0.5f - 90) / lineHeight) : 1;
    // Both lists end above the translucent play button in the panel's foot.
    const float buttonTop = bb_Fuzebrix_jscrh - PLAY_BUTTON_Y - PLAY_BUTTON_HALF_HEIGHT;
    const float listRoom = buttonTop - float(LIST_TOP) - lineHeight * LIST_EXTRA_LINES;
    const int fitting = lineHeight > 0 ? int(listRoom / (2 * lineHeight)) : rows;
    if (rows > fitting) rows = fitting;
    rows = rows < 1 ? 1 : rows > HISCORE_LIST ? HISCORE_LIST : rows;
    const int top = (m_ScoreTable - 1) * HISCORE_LIST;
    const String topTitle = rows == 1 ? String(u"Highscore") : u"Top " + bbStringFromInt(rows);
    const String lastTitle = rows == 1 ? String(u"Last") : u"Last " + bbStringFromInt(rows);
    float y = float(LIST_TOP);
    p_ResetDraw();
    p_SetSize(LIST_TEXT_SIZE);
    p_SetCol(255, 200, 100);
    y = p_MenuScoreList(panelX, y, topTitle, top, rows, lineHeight);
    p_SetCol(200, 255, 100);
    p_MenuScoreList(panelX, y + lineHeight * 0.5f, lastTitle, top + HISCORE_LIST, rows, lineHeight);
}

float c_MyApp::p_MenuScoreList(float panelX, float y, const String& title, int first, int rows, float lineHeight) {
    p_Text(panelX + PANEL_WIDTH * 0.5f, y, title, ALIGN_CENTRE, ALIGN_MIDDLE);
    y += lineHeight;
    const float right = panelX + PANEL_WIDTH - LIST_MARGIN;
    for (int k = 0; k < rows; ++k) {
        const int index = first + k;
        const int score = index >= 0 && index < HISCORE_ENTRIES ? m_HiScores[index] : 0;
        p_Text(right, y, p_rstr(score, u" "), ALIGN_RIGHT, ALIGN_MIDDLE);
        y += lineHeight;
    }
    return y;
}

// "Last Round" plays the newest replay in the viewer, from the next update:
// a click on it, or button 5 (the left shoulder, B on the keyboard). Neither
// drawn nor answering while replays/ holds no replay or a box is open (the
// options box would show it half covered under its gear).
void c_MyApp::p_MenuLastRound(bool boxOpen) {
    if (!m_LastRoundKnown) {
        m_LastRound = bbNewestReplayFile(REPLAY_EXTENSION);
        m_LastRoundKnown = 1;
    }
    if (m_LastRound.empty() || boxOpen) return;
    const float y = LAST_ROUND_Y + 4 * float(m_LogoSlide);
    p_ResetDraw();
    p_SetCol(0, 0, 0, LAST_ROUND_SHADE);
    const bool touched = p_Touch(LAST_ROUND_X, y, LAST_ROUND_WIDTH, LAST_ROUND_HEIGHT) && m_PtrDown;
    p_ResetDraw();
    p_SetCol(200, 255, 100);
    p_SetSize(LIST_TEXT_SIZE);
    p_Text(LAST_ROUND_X + LAST_ROUND_WIDTH * 0.5f, y + LAST_ROUND_HEIGHT * 0.5f, u"Last Round", ALIGN_CENTRE,
           ALIGN_MIDDLE);
    p_ResetDraw();
    const bool clicked = touched && m_PtrLock == LOCK_FREE;
    const bool pressed = m_KeyLock == LOCK_FREE && p_AnyHeld(ACT_BUTTON5);
    if (!clicked && !pressed) return;
    m_KeyLock = m_PtrLock = LOCK_TAKEN;
    p_PlaySFX(SFX_CONFIRM, 1.0f);
    m_ReplayRequest = m_LastRound;
}

// The Controls screen, opened from the options box ("Controls"): for each
// keyboard seat the eleven actions with their keys by name. Fire (or a
// click) on an entry waits for a key; the key is given to the entry, and a
// key that another entry holds swaps places with the entry's old key.
// Escape (or a click) cancels the wait. "Defaults" restores the three sets.
// It runs inside the options box, with the box's latches; leaving it saves.
#include "game/frontend/frontend.h"
#include "host/keycodes.h"
#include "input/input_api.h"

namespace {

constexpr float GEAR_Y = 60;
constexpr float TITLE_SHIFT = 96;        // the title's centre right of the screen's centre
constexpr float TABLE_LEFT = 180, TABLE_RIGHT_MARGIN = 60;
constexpr float LABEL_X = 70;
constexpr float HEADER_Y = 100, FIRST_ROW_Y = 124, ROW_STEP = 22, CELL_HEIGHT = 20, CELL_GAP = 8;
constexpr float DEFAULTS_GAP = 12, DEFAULTS_WIDTH = 140;
constexpr float HINT_GAP = 34, HINT_LINE = 14;
constexpr float TEXT_SIZE = 1.5f, HINT_SIZE = 1.0f;
constexpr float ICADE_ALPHA = 0.35f;     // a key the iCade device takes while it is on

// Rows of the cursor: the back button above the actions, "Defaults" below.
constexpr int ROW_BACK = -1;
constexpr int ROW_DEFAULTS = SEAT_ACTIONS;

const char16_t* const ACTION_LABELS[SEAT_ACTIONS] = {u"Up",       u"Down",     u"Left",     u"Right",
                                                     u"Button 1", u"Button 2", u"Button 3", u"Button 4",
                                                     u"Button 5", u"Button 6", u"Back"};
const int FIRE_ACTIONS[] = {ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON6};

String SeatLabel(int seat) { return u"Seat " + bbStringFromInt(seat + 1); }

}  // namespace

void c_MyApp::p_OpenControls() {
    m_ControlsOpen = 1;
    m_CtrlSeat = SEAT_FIRST;
    m_CtrlRow = 0;
    m_CtrlWaiting = 0;
    m_OptKeyLatch = m_OptPtrLatch = 1;
    p_PlaySFX(SFX_MOVE, 1.0f);
}

void c_MyApp::p_CloseControls() {
    m_ControlsOpen = 0;
    m_CtrlWaiting = 0;
    m_OptKeyLatch = m_OptPtrLatch = 1;
    p_PlaySFX(SFX_MOVE, 1.0f);
    p_Save();
}

float c_MyApp::p_ControlsColumnX(int seat) const {
    const float width = (bb_Fuzebrix_jscrw - TABLE_RIGHT_MARGIN - TABLE_LEFT) / float(KEY_SEATS);
    return TABLE_LEFT + width * (float(seat) + 0.5f);
}

// One tick of the screen inside the options box, whose panel starts at `top`.
void c_MyApp::p_ControlsScreen(float top) {
    const float gearX = float(12 * m_OptionsSlide - 260);
    const float gearY = top + GEAR_Y;
    p_ResetDraw();
    p_SetSize(m_CtrlRow == ROW_BACK ? 2.0f : 1.5f);
    p_DrawGear(gearX, gearY);
    const bool backHit = p_PointerOn(IMG_BUTTONS, gearX, gearY);
    p_ResetDraw();
    p_SetSize(2);
    p_Text(gearX + 76, gearY, u"<[BACK]", ALIGN_LEFT, ALIGN_MIDDLE);
    p_Text(bb_Fuzebrix_jscrw * 0.5f + TITLE_SHIFT, gearY, u"Controls", ALIGN_CENTRE, ALIGN_MIDDLE);

    p_ControlsTable(top);
    const float defaultsY = top + FIRST_ROW_Y + ROW_STEP * float(SEAT_ACTIONS) + DEFAULTS_GAP;
    p_ResetDraw();
    p_SetCol(0, 0, 160, 0.5f);
    if (m_CtrlRow == ROW_DEFAULTS) p_SetCol(0, 180, 255, 0.5f);
    const float defaultsX = bb_Fuzebrix_jscrw * 0.5f;
    const bool defaultsHit =
        p_Touch(defaultsX - DEFAULTS_WIDTH / 2, defaultsY - CELL_HEIGHT / 2, DEFAULTS_WIDTH, CELL_HEIGHT) != 0;
    p_ResetDraw();
    p_SetSize(TEXT_SIZE);
    p_Text(defaultsX, defaultsY, u"Defaults", ALIGN_CENTRE, ALIGN_MIDDLE);
    p_ControlsHints(defaultsY + HINT_GAP);

    if (m_CtrlWaiting == 1) {
        p_ControlsWait();
    } else if (m_OptPtrLatch == 0 && (backHit || defaultsHit)) {
        m_OptPtrLatch = 1;
        if (backHit) {
            p_CloseControls();
        } else {
            m_CtrlRow = ROW_DEFAULTS;
            p_ControlsDefaults();
        }
    } else {
        p_ControlsKeys();
    }
    if (m_PtrDown == 0) m_OptPtrLatch = 0;
    if (!p_AnyActionHeld()) m_OptKeyLatch = 0;
    p_ResetDraw();
}

// The seats' columns: a bar per entry (also its touch area) with the key's
// name; a click on an entry starts the wait for its key.
void c_MyApp::p_ControlsTable(float top) {
    const float width = (bb_Fuzebrix_jscrw - TABLE_RIGHT_MARGIN - TABLE_LEFT) / float(KEY_SEATS);
    const bool icade = bb_Fuzebrix_iCadeControls == 1;
    p_ResetDraw();
    p_SetSize(TEXT_SIZE);
    for (int seat = 0; seat < KEY_SEATS; ++seat) {
        p_Text(p_ControlsColumnX(seat), top + HEADER_Y, SeatLabel(seat), ALIGN_CENTRE, ALIGN_MIDDLE);
    }
    for (int a = 0; a < SEAT_ACTIONS; ++a) {
        const float y = top + FIRST_ROW_Y + ROW_STEP * float(a);
        p_ResetDraw();
        p_SetSize(TEXT_SIZE);
        p_SetCol(150, 255, 150);
        p_Text(LABEL_X, y, ACTION_LABELS[a], ALIGN_LEFT, ALIGN_MIDDLE);
        for (int seat = 0; seat < KEY_SEATS; ++seat) {
            const float x = p_ControlsColumnX(seat);
            const bool selected = m_CtrlRow == a && m_CtrlSeat == seat;
            p_ResetDraw();
            if (selected) {
                p_SetCol(m_CtrlWaiting ? 255 : 0, 180, m_CtrlWaiting ? 0 : 255, 0.6f);
            } else {
                p_SetCol(0, 0, 160, 0.5f);
            }
            const float cellW = width - CELL_GAP;
            const bool hit = p_Touch(x - cellW / 2, y - CELL_HEIGHT / 2, cellW, CELL_HEIGHT) != 0;
            const int key = m_KeySets[seat * SEAT_ACTIONS + a];
            p_ResetDraw();
            p_SetSize(TEXT_SIZE);
            if (icade && IsLetterKey(key)) p_Alpha(ICADE_ALPHA);
            p_Text(x, y, selected && m_CtrlWaiting ? String(u"?") : KeyName(key), ALIGN_CENTRE, ALIGN_MIDDLE);
            if (hit && m_OptPtrLatch == 0 && m_CtrlWaiting == 0) {
                m_OptPtrLatch = 1;
                m_CtrlRow = a;
                m_CtrlSeat = seat;
                m_CtrlWaiting = 1;
                p_PlaySFX(SFX_MOVE, 1.0f);
            }
        }
    }
}

// What the keys do here, what Escape does, and which letters iCade takes.
void c_MyApp::p_ControlsHints(float y) {
    p_ResetDraw();
    p_SetSize(HINT_SIZE);
    const float x = bb_Fuzebrix_jscrw * 0.5f;
    if (m_CtrlWaiting == 1) {
        p_SetCol(255, 255, 100);
        p_Text(x, y,
               u"Press a key for " + SeatLabel(m_CtrlSeat) + u" " + ACTION_LABELS[m_CtrlRow] +
                   u" - Escape cancels",
               ALIGN_CENTRE, ALIGN_MIDDLE);
    } else {
        p_Text(x, y, u"Fire: change a key (a key in use swaps). Escape: back, any seat.", ALIGN_CENTRE, ALIGN_MIDDLE);
    }
    if (bb_Fuzebrix_iCadeControls == 1) {
        p_SetCol(255, 180, 120);
        p_Text(x, y + HINT_LINE, u"iCade is on: these letters belong to it and do nothing here:", ALIGN_CENTRE,
               ALIGN_MIDDLE);
        p_Text(x, y + 2 * HINT_LINE, p_ICadeLetters(), ALIGN_CENTRE, ALIGN_MIDDLE);
    }
    p_ResetDraw();
}

// Waiting for a key: the first keyboard key hit since the last tick goes to
// the selected entry; Escape or a click cancels; a key that may not go there
// is refused and the wait goes on.
void c_MyApp::p_ControlsWait() {
    if (bb_input_KeyHit(KEY_ESCAPE) || (m_PtrDown && m_OptPtrLatch == 0)) {
        m_CtrlWaiting = 0;
        m_OptKeyLatch = m_OptPtrLatch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
        return;
    }
    for (int key = KEY_BACKSPACE; key < KEY_JOY0; ++key) {
        if (bb_input_KeyHit(key) == 0 || KeyName(key).empty()) continue;
        if (AssignKey(m_KeySets, m_CtrlSeat, m_CtrlRow, key)) {
            m_CtrlWaiting = 0;
            m_OptKeyLatch = 1;
            p_PlaySFX(SFX_CONFIRM, 1.0f);
        } else {
            p_PlaySFX(SFX_REFUSED, 1.0f);
        }
        return;
    }
}

void c_MyApp::p_ControlsDefaults() {
    ResetKeySets(m_KeySets);
    p_PlaySFX(SFX_CONFIRM, 1.0f);
}

// Menu keys of every control: up and down through the rows, left and right
// through the seats, fire on an entry, on "Defaults" or on the back button;
// back leaves. One step per press.
void c_MyApp::p_ControlsKeys() {
    if (m_OptKeyLatch != 0) return;
    bool fire = false;
    for (int action : FIRE_ACTIONS) fire = fire || p_AnyHeld(action);
    if (p_AnyHeld(ACT_BACK) || (fire && m_CtrlRow == ROW_BACK)) {
        m_OptKeyLatch = 1;
        p_CloseControls();
    } else if (fire) {
        m_OptKeyLatch = 1;
        if (m_CtrlRow == ROW_DEFAULTS) {
            p_ControlsDefaults();
        } else {
            m_CtrlWaiting = 1;
            p_PlaySFX(SFX_MOVE, 1.0f);
        }
    } else if (p_AnyHeld(ACT_UP) && m_CtrlRow > ROW_BACK) {
        p_ControlsStep(m_CtrlRow, -1);
    } else if (p_AnyHeld(ACT_DOWN) && m_CtrlRow < ROW_DEFAULTS) {
        p_ControlsStep(m_CtrlRow, 1);
    } else if (p_AnyHeld(ACT_LEFT) && m_CtrlSeat > SEAT_FIRST) {
        p_ControlsStep(m_CtrlSeat, -1);
    } else if (p_AnyHeld(ACT_RIGHT) && m_CtrlSeat < KEY_SEATS - 1) {
        p_ControlsStep(m_CtrlSeat, 1);
    }
}

void c_MyApp::p_ControlsStep(int& value, int delta) {
    value += delta;
    m_OptKeyLatch = 1;
    p_PlaySFX(SFX_MOVE, 1.0f);
}

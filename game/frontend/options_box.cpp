// The options box: a panel that slides up over the title or pause menu with
// the sound, iCade, display and Controls rows (and the credits from the
// title menu); the Controls screen runs inside it. It keeps its own
// latches; closing it saves the settings.
#include "audio/sound_api.h"
#include "game/frontend/frontend.h"

namespace {

constexpr float SLIDE_STEP = 24;        // units per slide tick
constexpr float GEAR_SPIN = 0.2f;
constexpr float GEAR_Y = 60;
constexpr float ROW_GAP = 40, CREDITS_GAP = 50;

// The values are also the cursor's positions, so m_OptCursor steps through the rows in this order.
// Credits has to stay last: it drops out while paused by lowering m_OptRows by one.
enum OptionRow { ROW_BACK = 0, ROW_SOUND = 1, ROW_ICADE = 2, ROW_DISPLAY = 3, ROW_CONTROLS = 4, ROW_CREDITS = 5 };

const char16_t* const SOUND_LABELS[] = {u"Sound : Off", u"Sound : SFX + Music", u"Sound : SFX", u"Sound : Music"};
static_assert(sizeof SOUND_LABELS / sizeof SOUND_LABELS[0] == SOUND_OPTIONS, "one label per sound value");
const int FIRE_ACTIONS[] = {ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6};

}  // namespace

void c_MyApp::p_OptionBox() {
    const int s = m_OptionsSlide;
    p_ResetDraw();
    // Taken again on every tick, which keeps code that waits for LOCK_FREE, such as the credits
    // box, from acting on the same press.
    m_KeyLock = m_PtrLock = LOCK_TAKEN;
    // Until the panel has fully arrived both latches are set anew each tick, so nothing can fire
    // on a moving row.
    if (s != BOX_SLIDE_IN) m_OptKeyLatch = m_OptPtrLatch = 1;

    const float top = float(BOX_SLIDE_IN - s) * SLIDE_STEP;
    p_SetCol(150, 75, 0, 0.85f);
    p_Rect(50, top, bb_Fuzebrix_jscrw - 100, bb_Fuzebrix_jscrh);
    // The Controls screen shares the latches and releases them itself, hence the return before the
    // rows can react to the same input.
    if (m_ControlsOpen == 1) {
        m_GearAngle += GEAR_SPIN;
        p_ControlsScreen(top);
        return;
    }

    m_GearAngle += GEAR_SPIN;
    const float gearX = float(12 * s - 260);
    p_ResetDraw();
    p_SetSize(m_OptCursor == ROW_BACK ? 2.0f : 1.5f);
    p_DrawGear(gearX, GEAR_Y);
    const bool backHit = p_PointerOn(IMG_BUTTONS, gearX, GEAR_Y);
    if ((backHit || p_AnyHeld(ACT_BACK)) && m_OptKeyLatch == 0 && m_OptPtrLatch == 0) {
        m_OptionsOpen = 0;
        p_PlaySFX(SFX_MOVE, 1.0f);
        p_Save();
    }
    p_ResetDraw();
    p_SetSize(2);
    p_Text(gearX + 76, GEAR_Y, u"<[BACK]", ALIGN_LEFT, ALIGN_MIDDLE);

    float y = top + 130;
    // The unsigned remainder keeps the index inside the table for any stored value: -1 becomes
    // 4294967295, and % 4 gives 3, "Sound : Music".
    p_OptionRow(ROW_SOUND, y, SOUND_LABELS[unsigned(m_Opt[OPT_SOUND]) % SOUND_OPTIONS]);
    y += ROW_GAP;
    p_OptionRow(ROW_ICADE, y, bb_Fuzebrix_iCadeControls == 1 ? u"iCade : On" : u"iCade : Off");
    y += ROW_GAP;
    // Names the mode a press switches to, whereas the iCade row names the present state.
    p_OptionRow(ROW_DISPLAY, y, m_Fullscreen ? u"Windowed" : u"Fullscreen");
    y += ROW_GAP;
    p_OptionRow(ROW_CONTROLS, y, u"Controls");
    m_OptRows = ROW_CONTROLS;
    if (m_Paused == 0) {
        p_OptionRow(ROW_CREDITS, y + CREDITS_GAP, u"Credits");
        m_OptRows = ROW_CREDITS;
    }

    // Runs after the rows, so a press that has just changed a setting finds the latch set and
    // cannot move the cursor too. The cursor stops at both ends.
    if (m_OptKeyLatch == 0) {
        const bool fire = p_AnyHeld(ACT_BUTTON6) || p_AnyHeld(ACT_BUTTON1) || p_AnyHeld(ACT_BUTTON2);
        if (fire && m_OptCursor == ROW_BACK) {
            m_OptKeyLatch = 1;
            m_OptionsOpen = 0;
            p_PlaySFX(SFX_MOVE, 1.0f);
            p_Save();
        } else if ((p_AnyHeld(ACT_UP) || p_AnyHeld(ACT_LEFT)) && m_OptCursor > ROW_BACK) {
            --m_OptCursor;
            m_OptKeyLatch = 1;
            p_PlaySFX(SFX_MOVE, 1.0f);
        } else if ((p_AnyHeld(ACT_DOWN) || p_AnyHeld(ACT_RIGHT)) && m_OptCursor < m_OptRows) {
            ++m_OptCursor;
            m_OptKeyLatch = 1;
            p_PlaySFX(SFX_MOVE, 1.0f);
        }
    }

    // Each latch opens only once its input is fully let go; holding fire on the sound row
    // therefore advances it a single step.
    if (m_PtrDown == 0) m_OptPtrLatch = 0;
    if (!p_AnyActionHeld()) m_OptKeyLatch = 0;
    p_ResetDraw();
}

// One row: its bar (also its touch area), its label and its effect.
void c_MyApp::p_OptionRow(int row, float y, const String& label) {
    const bool credits = row == ROW_CREDITS;
    const float creditsX = float(int(bb_Fuzebrix_jscrw - 264));
    p_ResetDraw();
    if (m_OptCursor == row) {
        p_SetCol(0, 180, 255, 0.5f);
    } else {
        p_SetCol(0, 0, 160, 0.5f);
    }
    // The touch call draws the bar in the colour set above, so a newly touched row is highlighted
    // from the next tick.
    const int touched = credits ? p_Touch(creditsX - 16, y - 2, 180, 24) : p_Touch(84, y - 2, bb_Fuzebrix_jscrw - 168, 24);
    if (touched) m_OptCursor = row;
    bool fires = touched != 0;
    if (m_OptCursor == row) {
        for (int action : FIRE_ACTIONS) fires = fires || p_AnyHeld(action);
    }
    p_ResetDraw();
    p_SetSize(2);
    p_Text(credits ? creditsX : 100, y, label, ALIGN_LEFT, ALIGN_TOP);
    p_ResetDraw();
    // Either latch blocks both kinds of input, though a held pointer still drags the cursor from
    // row to row.
    if (!fires || m_OptKeyLatch != 0 || m_OptPtrLatch != 0) return;

    switch (row) {
    case ROW_SOUND:
        // Past the last setting it wraps: (3 + 1) % 4 is 0, "Sound : Off".
        m_Opt[OPT_SOUND] = (m_Opt[OPT_SOUND] + 1) % SOUND_OPTIONS;
        if (m_Opt[OPT_SOUND] == SOUND_OFF || m_Opt[OPT_SOUND] == SOUND_EFFECTS) {
            bb_audio_StopMusic();
            m_MusicOn = 0;
        }
        m_OptKeyLatch = m_OptPtrLatch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
        break;
    case ROW_ICADE:
        // Flips between 0 and 1, and relies on the value being one of those two.
        bb_Fuzebrix_iCadeControls = 1 - bb_Fuzebrix_iCadeControls;
        p_iCade(bb_Fuzebrix_iCadeControls);
        m_OptKeyLatch = m_OptPtrLatch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
        // Pad entries held at the moment of the switch would otherwise carry over into the new
        // mode.
        for (int& entry : m_Pad) entry = PAD_RELEASED;
        break;
    case ROW_DISPLAY:
        m_OptKeyLatch = m_OptPtrLatch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
        p_FullscreenFlip();
        break;
    case ROW_CONTROLS:
        p_OpenControls();
        break;
    case ROW_CREDITS:
        m_CreditsOpen = 1;
        // The latches can be cleared here because the locks taken in p_OptionBox already keep this
        // press from closing the credits.
        m_OptKeyLatch = m_OptPtrLatch = 0;
        m_OptionsOpen = 0;
        break;
    }
}

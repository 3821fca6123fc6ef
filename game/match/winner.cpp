// The match winner: the winner's picture and the match score on a background
// whose colour cycles, until a key is pressed after the screen has settled;
// while the CPU plays for everybody (F2) it returns to the title by itself
// then.
#include <cmath>

#include "game/match/match.h"
#include "graphics/drawing.h"

namespace {

constexpr int ANGLE_STEP = 2, FULL_TURN = 360;
constexpr float COLOUR_MID = 90;
constexpr float TROPHY_SWAY = 4, TROPHY_TILT = 20, TROPHY_RAISE = 64;
constexpr float PICTURE_SWAY = 3, PICTURE_TILT = -20, PICTURE_LEFT = 96, PICTURE_DROP = 32;
constexpr float BIG = 4;
constexpr float TEXT_RAISE = 64, MATCH_SCORE_RAISE = 24, MATCH_SCORE_SIZE = 1.5f;

const int LEAVE_ACTIONS[] = {ACT_BUTTON1, ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6, ACT_BACK};

}  // namespace

void c_MyApp::p_Game_Fight_Winner() {
    // The round clock is free once the round is over: it turns the colours.
    m_RoundTimer = (m_RoundTimer + ANGLE_STEP) % FULL_TURN;
    const float a = float(m_RoundTimer) * D2R;
    const float s = std::sin(a), c = std::cos(a);
    p_Clear(int(s * COLOUR_MID + COLOUR_MID), int(c * COLOUR_MID + COLOUR_MID), int(COLOUR_MID - c * COLOUR_MID));
    const float w = bb_Fuzebrix_jscrw, h = bb_Fuzebrix_jscrh;
    p_ResetDraw();
    p_SetRot(s * TROPHY_SWAY + TROPHY_TILT);
    p_DrawImg(IMG_MENU, w * 0.5f, h * 0.5f - TROPHY_RAISE, MENU_TROPHY);
    p_SetSize(BIG);
    p_SetRot(c * PICTURE_SWAY + PICTURE_TILT);
    p_DrawImg(p_Profile(0)[M_WINNER_IMAGE], w * 0.5f - PICTURE_LEFT, h * 0.5f + PICTURE_DROP, 0);
    p_SetRot(0);
    p_Text(w * 0.5f, h - TEXT_RAISE, u"WINNER!", ALIGN_CENTRE, ALIGN_MIDDLE);
    if (m_HideHud == 0) {  // the CPU's play for everybody scores nothing
        p_SetSize(MATCH_SCORE_SIZE);
        p_SetCol(255, 230, 120);
        p_Text(w * 0.5f, h - MATCH_SCORE_RAISE, u"Match score " + bbStringFromInt(m_MatchScore), ALIGN_CENTRE,
               ALIGN_MIDDLE);
    }
    p_ResetDraw();

    int& t = p_Profile(0)[M_INTERLUDE_TIMER];
    --t;
    if (t >= WINNER_KEYS_FROM) return;  // a click never leaves this screen
    bool leave = m_HideHud == 1;
    for (int action : LEAVE_ACTIONS) leave = leave || p_AnyHeld(action);
    if (leave) {
        m_AppState = APP_TITLE;
        m_KeyLock = m_PtrLock = LOCK_TAKEN;
    }
}

// The score of the human players' play in a round: points for every item a
// human picks up, for every CPU player that goes down while a human is still
// standing, and for a human winning the round. The round reports the events;
// the score is shown under the pause button while the HUD is shown. A
// finished game's score is entered into the highscore lists.
#include "game/match/match.h"

namespace {

constexpr float SCORE_X = 6, SCORE_Y = 53, SCORE_SIZE = 1.5f;
constexpr float BACK_TOP = 43, BACK_HEIGHT = 20, BACK_PAD = 6;

}  // namespace

bool c_MyApp::p_HumanStanding() {
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const float* p = p_Player(row);
        if (p[P_STATE] == PSTATE_ALIVE && IsHumanControl(int(p[P_CONTROL]))) return true;
    }
    return false;
}

void c_MyApp::p_AddScore(int event, int row) {
    if (row < 1 || row > PLAYER_ROWS) return;
    const bool human = IsHumanControl(int(p_Player(row)[P_CONTROL]));
    switch (event) {
    case SCORE_ITEM_TAKEN:
        if (human) m_Score += SCORE_POINTS_ITEM;
        break;
    case SCORE_PLAYER_DOWN:
        if (!human && p_HumanStanding()) m_Score += SCORE_POINTS_CPU_DOWN;
        break;
    case SCORE_ROUND_WON:
        if (human) m_Score += SCORE_POINTS_WIN;
        break;
    default:
        break;
    }
}

// Top left, under the pause button: clear of the player strip in the middle
// and the clock on the right.
void c_MyApp::p_DrawScore() {
    // Rewritten within its storage: a round tick allocates nothing.
    String& text = m_ScoreText;
    text.assign(u"Score ");
    text += bbStringFromInt(m_Score);
    const float width = float(text.size() + 1) * float(FONT_ADVANCE) * SCORE_SIZE;
    const float rot = m_DrawRot;
    const float sx = m_DrawSizeX, sy = m_DrawSizeY;
    const float r = m_DrawRed, g = m_DrawGreen, b = m_DrawBlue, a = m_DrawAlpha;
    p_ResetDraw();
    p_SetCol(0, 0, 0, 0.5f);
    p_Rect(0, BACK_TOP, width + BACK_PAD, BACK_HEIGHT);
    p_SetCol(255, 230, 120, 1);
    p_SetSize(SCORE_SIZE);
    p_Text(SCORE_X, SCORE_Y, text, ALIGN_LEFT, ALIGN_MIDDLE);
    // The round's own draw state goes on after the HUD.
    m_DrawRot = rot;
    m_DrawSizeX = sx;
    m_DrawSizeY = sy;
    p_SetCol(r, g, b, a);
}

// RecordScore: the score goes into the current Top list at its place (the
// entries below move down one) and at the head of the Last list; then saved.
void c_MyApp::p_LoadMenu() {
    const int top = (m_ScoreTable - 1) * HISCORE_LIST;
    const int last = top + HISCORE_LIST;
    for (int p = 0; p < HISCORE_LIST; ++p) {
        if (m_HiScores[top + p] < m_Score) {
            for (int i = HISCORE_LIST - 1; i > p; --i) m_HiScores[top + i] = m_HiScores[top + i - 1];
            m_HiScores[top + p] = m_Score;
            break;
        }
    }
    for (int i = HISCORE_LIST - 1; i > 0; --i) m_HiScores[last + i] = m_HiScores[last + i - 1];
    m_HiScores[last] = m_Score;
    p_Save();
}

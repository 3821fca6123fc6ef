// The game-over overlay of an abandoned round: it darkens the screen, slides
// "GAME" and "OVER" in, tells a new highscore's place, and after 90 ticks
// hands over to the score recording; on the title it fades out.
#include <algorithm>

#include "game/match/match.h"

namespace {

constexpr float SHADE_TICKS = 40, SHADE_MOST = 0.7f;
constexpr float SLIDE_PER_TICK = 12;
constexpr float BAR_HEIGHT = 16;
constexpr float WORD_SIZE = 4;
constexpr float BOX_RISE = 1.5f, BOX_HEIGHT = 32;
constexpr int FADE_STEP = 2;
constexpr float QUARTER_LEFT = ALIGN_CENTRE / 2;  // a horizontal alignment

const char16_t* const ORDINALS[HISCORE_LIST] = {u"1st!", u"2nd", u"3rd", u"4th", u"5th",
                                                 u"6th",  u"7th", u"8th", u"9th", u"10th"};

}  // namespace

void c_MyApp::p_GameOver() {
    int& t = m_GameOverTimer;
    if (t >= 1) {
        const float w = bb_Fuzebrix_jscrw, h = bb_Fuzebrix_jscrh;
        p_ResetDraw();
        p_SetCol(0, 0, 0, std::min(float(t) / SHADE_TICKS, SHADE_MOST));
        p_Rect(-1, -1, w + 2, h + 2);
        const float y = std::min(float(t) * SLIDE_PER_TICK, float(int(h * 0.45f)));
        p_SetCol(255, 255, 0, 0.5f);
        p_Rect(-1, h * 0.45f - BAR_HEIGHT / 2, 2 * y, BAR_HEIGHT);
        p_SetCol(255, 128, 0, 0.5f);
        p_Rect(w - 2 * y, h * 0.55f - BAR_HEIGHT / 2, 2 * y + 1, BAR_HEIGHT);
        p_SetCol(255, 180, 180, 1);
        p_SetSize(WORD_SIZE);
        p_Text(w * 0.35f, y, u"GAME", ALIGN_CENTRE, ALIGN_MIDDLE);
        p_Text(w * 0.65f, h - y, u"OVER", ALIGN_CENTRE, ALIGN_MIDDLE);
        int place = 0;
        const String ordinal = p_MyNth(&place);
        if (place > 0) {
            p_SetCol(0, 125, 255, 0.5f);
            p_SetSize(1);
            p_Rect(w * 0.35f, h - y / BOX_RISE - BOX_HEIGHT / 2, w * 0.3f, BOX_HEIGHT);
            p_SetCol(100, 255, 100);
            p_SetSize(2);
            // Shifted left by a quarter of its width, above y; the ordinal
            // stands on the second line, eleven spaces in.
            p_Text(w * 0.5f, h - y / BOX_RISE, u"New Highscore\\n           " + ordinal, QUARTER_LEFT, ALIGN_BOTTOM);
        }
        p_ResetDraw();
    }
    if (m_AppState == APP_ROUND) {
        if (++t == GAME_OVER_TICKS) {
            m_AppState = APP_RECORD_SCORE;
            t = GAME_OVER_FADE_FROM;
            p_StopTune();
        }
    } else if (m_AppState < APP_FIRST_MATCH_STATE) {
        t = std::max(t - FADE_STEP, 0);
    }
}

// The place the match score will take in the Top list when it is recorded,
// 0 for none, and its ordinal text: only a place the list really gives.
String c_MyApp::p_MyNth(int* place) {
    const int found = p_ScoreKept() ? p_TopPlace(m_MatchScore) : 0;
    if (place) *place = found;
    return found > 0 ? String(ORDINALS[found - 1]) : String();
}

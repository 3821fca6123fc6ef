// The heads-up display of the round: the clock with its second dot, and the
// strip of players with their numbers, wins and money.
#include <cmath>

#include "game/arena/arena.h"
#include "graphics/drawing.h"

namespace {
constexpr float CLOCK_INSET = 32.0f;        // the clock's centre from the right edge
constexpr float HUD_MID_Y = 24.0f;
constexpr float DOT_ORBIT = 20.0f;
constexpr float DOT_DEGREES_PER_TICK = 6.0f;
constexpr int DOT_BIG_TICKS = 10;           // the dot starts big each second and shrinks
constexpr float DOT_START = 13.0f, DOT_SMALL = 3.0f;
constexpr int CLOCK_WARNING = 300;          // the last five seconds
constexpr float CLOCK_TEXT_SIZE = 1.5f;
constexpr float STRIP_MARGIN = 64.0f;
constexpr float FACE_SIZE = 0.75f;
constexpr int TEXT_OFFSET = 24, TEXT_OFFSET_NARROW = 12, NARROW_SPACING = 64;
constexpr float WINS_Y = 16.0f, MONEY_Y = 32.0f;
constexpr float NUMBER_Y = 10.0f;  // a human's number, at the face's upper left
constexpr float WINS_SIZE = 2.0f, MONEY_SIZE = 1.5f, WINS_ONLY_SIZE = 3.0f;

int CharacterImage(int character) {
    return IMG_CHR_BASE + (character < 1 ? 1 : character > CHARACTERS ? CHARACTERS : character);
}
}  // namespace

void c_MyApp::p_DrawHud() {
    if (m_Opt[OPT_TIMER] >= 1) p_DrawClock();
    p_DrawPlayerStrip();
    p_ResetDraw();
    p_DrawScore();
    p_ResetDraw();
}

void c_MyApp::p_DrawClock() {
    const int t = m_RoundTimer;
    const float cx = bb_Fuzebrix_jscrw - CLOCK_INSET;
    p_ResetDraw();
    if (t > 0) {
        const int q = t % TICKS_PER_SECOND;
        const float r = q < DOT_BIG_TICKS ? DOT_START - float(q) : DOT_SMALL;
        const double a = double(DOT_DEGREES_PER_TICK * float(q) * D2R);
        p_SetCol(100, 255, 100, 0.5f);
        p_Oval(cx + DOT_ORBIT * float(std::sin(a)), HUD_MID_Y - DOT_ORBIT * float(std::cos(a)), r, r);
        p_SetCol(255, 255, 255, 1);
        if (t < CLOCK_WARNING) p_SetCol(255, 180, 180);
    } else {
        p_SetCol(255, 50, 50);
    }
    p_SetSize(CLOCK_TEXT_SIZE);
    const int seconds = t / TICKS_PER_SECOND;
    static String text;  // kept, so that its storage is reused tick after tick
    text = bbStringFromInt(seconds / 60);
    text += u':';
    text += p_rstr(seconds % 60, 2, u"0");
    p_Text(cx, HUD_MID_Y, text, ALIGN_CENTRE, ALIGN_MIDDLE);
}

// One face per player of the match, dead or alive, spread evenly.
void c_MyApp::p_DrawPlayerStrip() {
    int k = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const int slot = int(p_Player(row)[P_SLOT]);
        if (slot > 0 && p_Profile(slot)[PF_ACTIVE] == 1) ++k;
    }
    if (k == 0) return;
    const int g = int((bb_Fuzebrix_jscrw - STRIP_MARGIN) / float(k) * 0.5f);
    const int e = g < NARROW_SPACING ? TEXT_OFFSET_NARROW : TEXT_OFFSET;
    int x = int(bb_Fuzebrix_jscrw / 2 - float(k * g - g / 2));
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const int slot = int(p_Player(row)[P_SLOT]);
        if (slot <= 0 || slot > PLAYER_ROWS) continue;
        const int* profile = p_Profile(slot);
        if (profile[PF_ACTIVE] <= 0) continue;
        p_ResetDraw();
        p_SetSize(FACE_SIZE);
        p_DrawImg(CharacterImage(profile[PF_CHARACTER]), float(x), HUD_MID_Y, 0);
        p_DrawHumanNumber(float(x - e), NUMBER_Y, p_HumanNumber(slot), 1.0f);
        if (m_Opt[OPT_SHOP] == SHOP_ON) {
            p_SetSize(WINS_SIZE);
            p_SetCol(100, 180, 255);
            p_Text(float(x + e), WINS_Y, bbStringFromInt(profile[PF_WINS]), ALIGN_CENTRE, ALIGN_MIDDLE);
            p_SetSize(MONEY_SIZE);
            p_SetCol(255, 255, 100);
            p_Text(float(x + e), MONEY_Y, p_rstr(profile[PF_MONEY], 2, u"0"), ALIGN_CENTRE, ALIGN_MIDDLE);
        } else {
            p_SetSize(WINS_ONLY_SIZE);
            p_SetCol(100, 180, 255);
            p_Text(float(x + e), HUD_MID_Y, bbStringFromInt(profile[PF_WINS]), ALIGN_CENTRE, ALIGN_MIDDLE);
        }
        x += 2 * g;
    }
}

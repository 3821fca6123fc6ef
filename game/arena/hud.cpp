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
constexpr float WINS_Y = 16.0f, MONEY_Y = 32.0f;
constexpr float NUMBER_Y = 10.0f;  // a human's label, centred on the face's upper left corner
constexpr float WINS_SIZE = 2.0f, MONEY_SIZE = 1.5f, WINS_ONLY_SIZE = 3.0f;
constexpr int DIGITS = 2;  // wins up to 10, money up to 99
constexpr float PAUSE_BUTTON_RIGHT = 32.0f;  // the pause button fills the top left 32 x 32
constexpr float STRIP_GAP = 4.0f;            // clear space between two faces' numbers and the next face
// The clock's reach left of the right edge: its centre and the dot's orbit.
constexpr float CLOCK_REACH = CLOCK_INSET + DOT_ORBIT + DOT_START;

// A face and its numbers at scale 1, left and right of the face's x: the
// figure's half width, and the right end of the widest number (text is
// centred on its anchor with a leading space, so its last glyph ends half
// an advance short of the full width).
constexpr float FACE_REACH = CHARACTER_FIGURE_SHARE * float(PIC_CHARACTER.cellW) * STRIP_FACE_SIZE / 2;
// Left of the face's x: a human's label is centred on the figure's left edge.
constexpr float LEFT_REACH = FACE_REACH + HumanLabelWidth(1.0f) / 2;
constexpr float NumbersReach(bool shopOn) {
    return STRIP_TEXT_OFFSET + (float(DIGITS) - 0.5f) * float(FONT_ADVANCE) * (shopOn ? WINS_SIZE : WINS_ONLY_SIZE);
}

int CharacterImage(int character) {
    return IMG_CHR_BASE + (character < 1 ? 1 : character > CHARACTERS ? CHARACTERS : character);
}
}  // namespace

void c_MyApp::p_DrawHud() {
    if (m_DrawOff) return;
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

StripLayout PlayerStripLayout(int players, float screenWidth, bool shopOn) {
    const int k = players < 1 ? 1 : players;
    const float w = screenWidth, width = LEFT_REACH + NumbersReach(shopOn);
    const float lo = PAUSE_BUTTON_RIGHT + STRIP_GAP, hi = w - CLOCK_REACH - STRIP_GAP;
    // As designed: half-spacing g, faces 2g apart around the middle.
    const int g = int((w - STRIP_MARGIN) / float(k) * 0.5f);
    const StripLayout designed = {float(int(w / 2 - float(k * g - g / 2))), float(2 * g), 1};
    const float last = designed.firstX + float(k - 1) * designed.step;
    if (designed.step >= width + STRIP_GAP && designed.firstX - LEFT_REACH >= lo &&
        last + NumbersReach(shopOn) <= hi) {
        return designed;
    }
    // Shrunk to share the room between the pause button and the clock.
    const float step = (hi - lo) / float(k);
    const float scale = std::fmin(1.0f, (step - STRIP_GAP) / width);
    const float span = float(k - 1) * step + width * scale;
    return {lo + (hi - lo - span) / 2 + LEFT_REACH * scale, step, scale};
}

// One face per player of the match, dead or alive, spread evenly.
void c_MyApp::p_DrawPlayerStrip() {
    int k = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const int slot = int(p_Player(row)[P_SLOT]);
        if (slot > 0 && p_Profile(slot)[PF_ACTIVE] == 1) ++k;
    }
    if (k == 0) return;
    const bool shopOn = m_Opt[OPT_SHOP] == SHOP_ON;
    const StripLayout strip = PlayerStripLayout(k, bb_Fuzebrix_jscrw, shopOn);
    const float f = strip.scale;
    auto atScale = [f](float y) { return STRIP_Y + (y - STRIP_Y) * f; };
    float x = strip.firstX;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const int slot = int(p_Player(row)[P_SLOT]);
        if (slot <= 0 || slot > PLAYER_ROWS) continue;
        const int* profile = p_Profile(slot);
        if (profile[PF_ACTIVE] <= 0) continue;
        p_ResetDraw();
        p_SetSize(STRIP_FACE_SIZE * f);
        p_DrawImg(CharacterImage(profile[PF_CHARACTER]), x, STRIP_Y, 0);
        const float textX = x + STRIP_TEXT_OFFSET * f;
        if (shopOn) {
            p_SetSize(WINS_SIZE * f);
            p_SetCol(100, 180, 255);
            p_Text(textX, atScale(WINS_Y), bbStringFromInt(profile[PF_WINS]), ALIGN_CENTRE, ALIGN_MIDDLE);
            p_SetSize(MONEY_SIZE * f);
            p_SetCol(255, 255, 100);
            p_Text(textX, atScale(MONEY_Y), p_rstr(profile[PF_MONEY], DIGITS, u"0"), ALIGN_CENTRE, ALIGN_MIDDLE);
        } else {
            p_SetSize(WINS_ONLY_SIZE * f);
            p_SetCol(100, 180, 255);
            p_Text(textX, STRIP_Y, bbStringFromInt(profile[PF_WINS]), ALIGN_CENTRE, ALIGN_MIDDLE);
        }
        p_DrawHumanNumber(x - FACE_REACH * f, atScale(NUMBER_Y), p_HumanNumber(slot), f);
        x += strip.step;
    }
}

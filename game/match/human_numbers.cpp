// Every person at the keyboard or a pad gets a number for the match ("P1",
// "P2", ...), the keyboard's seats first, then the pads. It stands beside
// the character on the setup screen and in the shop, over the character
// during READY! and the first seconds of a round, and beside the face in
// the player strip: up to seven people among sixteen characters find
// themselves by a label, not by colour alone.
#include "game/arena/arena.h"
#include "game/match/match.h"

static_assert(SlotOfControl(CONTROL_SEAT2) == SEAT_SLOT_FIRST && SlotOfControl(CONTROL_SEAT3) == SEAT_SLOT_LAST,
              "the added seats' records follow their controls");
static_assert(SEAT_SLOT_LAST < CPU_FIRST_SLOT && SEAT_SLOT_LAST <= SHOPPER_LAST,
              "the added seats use records that have no control otherwise and may shop");

static_assert(HUMAN_ORDER_SLOTS < 10, "every label is P and one digit");

namespace {

constexpr int NUMBER_AFTER_READY = 150;  // ticks the numbers stay once READY! is over
constexpr int NUMBER_FADE = 30;          // ticks of fading out at the end
constexpr float BACKING_ALPHA = 0.7f;
constexpr float ABOVE_HEAD = 0.8f;       // cells above the character's centre
constexpr float CELL_FOR_SIZE_1 = 32.0f;  // cell size at which the label has text size 1
constexpr float SMALLEST_SIZE = 1.0f, LARGEST_SIZE = 2.0f;

// A colour per number as a second cue; the label itself is the first.
constexpr int NUMBER_COLOURS = 7;
constexpr float NUMBER_COLOUR[NUMBER_COLOURS][3] = {{255, 255, 100}, {100, 230, 255}, {255, 150, 220},
                                                    {150, 255, 120}, {255, 180, 80},  {200, 160, 255},
                                                    {255, 255, 255}};

}  // namespace

// Records 1..5 taking part, and records 6 and 7 while a keyboard seat plays
// them.
bool c_MyApp::p_IsHumanSlot(int slot) {
    const int* p = p_Profile(slot);
    if (p[PF_ACTIVE] != 1) return false;
    return slot <= HUMAN_SLOTS || (IsAddedSeatSlot(slot) && p[PF_KEY_SEAT] == 1);
}

int c_MyApp::p_HumanNumber(int slot) {
    int n = 0;
    for (int s : HUMAN_ORDER) {
        if (p_IsHumanSlot(s)) ++n;
        if (s == slot) return p_IsHumanSlot(s) ? n : 0;
    }
    return 0;
}

// "P" and the number on a dark backing, centred on (x, y), at the given text
// size and alpha; nothing for number 0 (no human).
void c_MyApp::p_DrawHumanNumber(float x, float y, int number, float size, float alpha) {
    if (number <= 0) return;
    static String label;  // kept, so that its storage is reused tick after tick
    label = bbStringFromInt(number);
    label.insert(label.begin(), u'P');
    const float w = HumanLabelWidth(size), h = HumanLabelHeight(size);
    p_ResetDraw();
    p_SetCol(0, 0, 0, BACKING_ALPHA * alpha);
    p_Rect(x - w / 2, y - h / 2, w, h);
    const float* colour = NUMBER_COLOUR[(number - 1) % NUMBER_COLOURS];
    p_SetCol(colour[0], colour[1], colour[2], alpha);
    p_SetSize(size);
    p_Text(x, y, label, ALIGN_CENTRE, ALIGN_MIDDLE);
    p_ResetDraw();
}

// Over every live human's character while READY! runs and for a while
// after, fading out; the clock of it stands still while the game is paused.
void c_MyApp::p_DrawRoundNumbers() {
    if (m_ReadyTicks > 0) {
        m_NumberTicks = NUMBER_AFTER_READY;
    } else if (m_NumberTicks > 0 && !p_Halted()) {
        --m_NumberTicks;
    }
    if (m_NumberTicks <= 0 || m_HideHud == 1) return;
    const float alpha = m_NumberTicks >= NUMBER_FADE ? 1.0f : float(m_NumberTicks) / float(NUMBER_FADE);
    float size = m_CellSize / CELL_FOR_SIZE_1;
    size = size < SMALLEST_SIZE ? SMALLEST_SIZE : size > LARGEST_SIZE ? LARGEST_SIZE : size;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const float* player = p_Player(row);
        if (player[P_STATE] != PSTATE_ALIVE || !IsHumanControl(int(player[P_CONTROL]))) continue;
        const int number = p_HumanNumber(int(player[P_SLOT]));
        p_DrawHumanNumber(player[P_SCREENX], player[P_SCREENY] - m_CellSize * ABOVE_HEAD, number, size, alpha);
    }
}

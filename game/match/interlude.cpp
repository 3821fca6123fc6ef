// The interlude between rounds: the round number (or "Winner") with the
// score of the round just played and of the match so far, every player's
// picture with the rounds won, and the timer that leads on to the shop or
// the winner screen, where the lists take the match score. The first
// interlude of a match chooses the CPU players.
#include <cstdlib>

#include "game/match/match.h"
#include "host/random.h"

namespace {

constexpr float BAR_SLIDE = 16;       // units per tick of distance from the middle
constexpr float TITLE_DROP = 8, TITLE_REST = 12;
constexpr float SCORE_DROP = 28, SCORE_TEXT_SIZE = 1.5f;
constexpr float PICTURE_DROP = 12, PICTURE_RAISE = 32;
constexpr int PICTURE_MARGIN = 96;    // share of the width the pictures leave free
constexpr int BIG_PICTURE_SPACING = 96;
constexpr float WINS_TEXT_DROP = 64, MARK_DROP = 34, MARK_STEP = 32;
constexpr int A_FEW_AT_LEAST = 3;
constexpr int LOTS_BASE = 12;
constexpr float LOTS_SPREAD = 4, CHARACTER_DRAW = 14.9f;

// Rounds a player must win, per "Wins Needed" value.
constexpr int WINS_NEEDED[] = {1, 2, 3, 5, 10};
static_assert(sizeof WINS_NEEDED / sizeof WINS_NEEDED[0] == WINS_VALUES, "one count per \"Wins Needed\" value");

}  // namespace

int c_MyApp::p_WinsNeeded() const {
    const int v = m_Opt[OPT_WINS];
    return v >= 0 && v < WINS_VALUES ? WINS_NEEDED[v] : WINS_NEEDED[0];
}

// Has a player won the rounds needed? The last such record's picture is
// the winner's.
bool c_MyApp::p_MatchDecided(int winsNeeded) {
    bool decided = false;
    for (int s = 1; s <= PLAYER_ROWS; ++s) {
        const int* p = p_Profile(s);
        if (p[PF_WINS] >= winsNeeded) {
            decided = true;
            p_Profile(0)[M_WINNER_IMAGE] = p[PF_CHARACTER] + IMG_CHR_BASE;
        }
    }
    return decided;
}

void c_MyApp::p_Game_Fight_Activity() {
    const int timer = p_Profile(0)[M_INTERLUDE_TIMER];
    p_Clear(0, 0, 80);
    m_ReadyTicks = READY_TICKS;
    const int wins = p_WinsNeeded();
    const bool decided = p_MatchDecided(wins);
    if (m_NewMatch == 1) p_ChooseCPUs();
    if (!decided) p_PrepareNextTune();
    p_DrawInterlude(timer, wins, decided);
    p_InterludeTimer(wins);
    p_ResetDraw();
}

// Fills the match with CPU players in records 10 upward. Their characters
// differ from those of the humans (and of record 10).
void c_MyApp::p_ChooseCPUs() {
    int humans = 0;
    for (int s = 1; s <= HUMAN_COUNT_LAST; ++s) humans += p_Profile(s)[PF_ACTIVE] == 1;
    if (humans == 0) m_AppState = APP_ENTER_SETUP;
    int cpus = 0;
    switch (m_Opt[OPT_CPU]) {
    case CPU_ONE: cpus = 1; break;
    case CPU_A_FEW: cpus = humans + 1 > A_FEW_AT_LEAST ? humans + 1 : A_FEW_AT_LEAST; break;
    case CPU_LOTS: cpus = LOTS_BASE + int(bb_random_Rnd() * LOTS_SPREAD); break;
    default: break;
    }
    if (cpus + humans > MATCH_PLAYERS_MAX) {
        cpus = MATCH_PLAYERS_MAX - humans;
    } else if (cpus + humans <= 1) {
        cpus = 1;
    }
    int made = 0;
    for (int s = CPU_FIRST_SLOT; s <= PLAYER_ROWS; ++s) {
        int c;
        bool taken;
        do {
            c = int(bb_random_Rnd() * CHARACTER_DRAW + 1);
            taken = false;
            for (int h = 1; h <= CPU_FIRST_SLOT; ++h) {
                const int* p = p_Profile(h);
                taken = taken || (p[PF_ACTIVE] == 1 && p[PF_CHARACTER] == c);
            }
        } while (taken);
        int* p = p_Profile(s);
        p[PF_CHARACTER] = c;
        p[PF_ACTIVE] = 0;
        if (made < cpus) {
            p[PF_ACTIVE] = 1;
            ++made;
        }
    }
    m_NewMatch = 0;
}

// Two bars slide together toward the middle of the interlude and apart
// after it; the title and the pictures follow them.
void c_MyApp::p_DrawInterlude(int timer, int winsNeeded, bool decided) {
    const float w = bb_Fuzebrix_jscrw, h = bb_Fuzebrix_jscrh;
    const int k = std::abs(INTERLUDE_MIDDLE - timer);
    p_ResetDraw();
    p_SetCol(255, 128, 0, 0.4f);
    p_Rect(-BAR_SLIDE * float(k), 0, w, h * 0.5f);
    p_SetCol(0, 128, 255, 0.4f);
    p_Rect(BAR_SLIDE * float(k), h * 0.5f, w, h * 0.5f);

    p_ResetDraw();
    p_SetSize(2);
    const String title = decided ? String(u"Winner") : u"Round " + bbStringFromInt(p_Profile(0)[M_ROUND]);
    const float titleY = (TITLE_REST - float(k)) * TITLE_DROP;
    p_Text(w * 0.5f, titleY, title, ALIGN_CENTRE, ALIGN_MIDDLE);
    // After a round, its score and the match's (the round number counts on
    // at the second tick).
    const bool afterRound = p_Profile(0)[M_ROUND] >= (timer < INTERLUDE_SAVE ? 1 : 2);
    if (afterRound && m_HideHud == 0) {
        p_SetSize(SCORE_TEXT_SIZE);
        p_SetCol(255, 230, 120);
        const String scores = u"Score " + bbStringFromInt(m_Score) + u"   Match " + bbStringFromInt(m_MatchScore);
        p_Text(w * 0.5f, titleY + SCORE_DROP, scores, ALIGN_CENTRE, ALIGN_MIDDLE);
    }

    int n = 0;
    for (int s = 1; s <= PLAYER_ROWS; ++s) n += p_Profile(s)[PF_ACTIVE] == 1;
    if (n == 0) return;
    const int d = int((w - float(PICTURE_MARGIN)) / float(n));
    const float y = float(int(PICTURE_DROP * float(k) + h * 0.5f - PICTURE_RAISE));
    int j = 0;
    for (int s = 1; s <= PLAYER_ROWS; ++s) {
        const int* p = p_Profile(s);
        if (p[PF_ACTIVE] != 1) continue;
        const float x = float(int(float(++j * d) + w * 0.5f - float((n + 1) * (d / 2))));
        p_ResetDraw();
        p_SetSize(d < BIG_PICTURE_SPACING ? 1.0f : 2.0f);
        p_DrawImg(IMG_CHR_BASE + p[PF_CHARACTER], x, y, 0);
        if (winsNeeded >= WINS_AS_NUMBER) {
            p_SetSize(2);
            p_Text(x, y + WINS_TEXT_DROP, bbStringFromInt(p[PF_WINS]), ALIGN_CENTRE, ALIGN_MIDDLE);
            continue;
        }
        p_SetSize(1);
        for (int mark = 1; mark <= winsNeeded; ++mark) {
            p_DrawImg(IMG_ITEMS, x, y + MARK_DROP + MARK_STEP * float(mark),
                      p[PF_WINS] >= mark ? FRAME_WIN : FRAME_WIN_MISSING);
        }
    }
}

// 45 ticks to the middle, a wait there until a fire key or 160 ticks, then
// on to the shop; a decided match leaves for the winner screen at 88.
void c_MyApp::p_InterludeTimer(int winsNeeded) {
    int* match = p_Profile(0);
    int& t = match[M_INTERLUDE_TIMER];
    if (t != INTERLUDE_MIDDLE) {
        ++t;
        m_InterludeWait = 0;
        if (t == INTERLUDE_SAVE) {
            p_PlaySFX(SFX_FANFARE, 1.0f);
            p_Save();
        }
    }
    if (t == INTERLUDE_MIDDLE) {
        // The last shop's purchases end here, before the wait can be skipped.
        for (int s = 1; s <= PLAYER_ROWS; ++s) {
            int* p = p_Profile(s);
            p[PF_SHOPPING] = 1;
            p[PF_SHOP_CURSOR] = 1;
            for (int f = PF_BOUGHT_BOMBS; f <= PF_CLEARED_LAST; ++f) p[f] = 0;
        }
        ++m_InterludeWait;
        if (m_InterludeWait > INTERLUDE_WAIT || p_AnyHeld(ACT_BUTTON1) || p_AnyHeld(ACT_BUTTON2)) {
            t = INTERLUDE_MIDDLE + 1;
        }
    }
    if (t > INTERLUDE_SHOP) m_AppState = APP_SHOP;
    if (t == INTERLUDE_SAVE) ++match[M_ROUND];
    if (p_MatchDecided(winsNeeded) && t == INTERLUDE_WINNER) {
        m_AppState = APP_MATCH_WINNER;
        p_LoadMenu();  // the match is over: the lists take its score
    }
}

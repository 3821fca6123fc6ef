// Watching a replay in the window, and the demo on the idle title. The round
// is played from the tape with its HUD; "REPLAY" (or "DEMO") and the speed are
// drawn over it. Keys while watching: Space pauses and resumes, Right steps
// one tick while paused, Up and Down choose the speed (1/2x to 8x), R starts
// again, Escape (or a pad's back) returns to the title. A replay's end prints
// one line on standard output, "Replay FILE: " and its outcome, in the words
// of fuzebrix-sim --verify. The demo ends at any key, button or click, which
// then does nothing else.
#include "game/game.h"
#include "game/replay/replay.h"
#include "host/error.h"
#include "host/replay_store.h"
#include "input/input_api.h"
#include "host/keycodes.h"

namespace {
// Ticks played per two updates at each speed: 1/2x, 1x, 2x, 4x, 8x.
constexpr int HALF_TICKS[] = {1, 2, 4, 8, 16};
const char16_t* const SPEED_NAMES[] = {u"1/2x", u"1x", u"2x", u"4x", u"8x"};
constexpr int WATCH_SPEEDS = int(sizeof HALF_TICKS / sizeof HALF_TICKS[0]);
constexpr int WATCH_NORMAL_SPEED = 1;
constexpr int UPDATES_PER_STEP = 2;
constexpr int DEMO_IDLE_TICKS = 60 * 60;  // a minute of the title left alone
constexpr int DEMO_CPU_PLAYERS = 4;
constexpr int DEMO_FIRST_CPU_SLOT = 10;
constexpr float LABEL_SIZE = 2.0f, LABEL_INSET = 20.0f;
constexpr float LABEL_SHADE_HEIGHT = 40.0f, LABEL_SHADE_ALPHA = 0.5f;
}  // namespace

// Loads the file and starts watching it; a bad file gives one line naming it
// and leaves the title as it is.
bool c_MyApp::p_WatchReplay(const std::string& path, int mode) {
    const ReplayError error = LoadReplayFile(path, p_Tape());
    if (error != REPLAY_OK) {
        bbPrint(bbFromUtf8(ReplayErrorMessage(path, error)));
        return false;
    }
    m_WatchFile = path;
    p_BeginWatching(mode);
    return true;
}

// A demo without any replay: a round of CPU players on the player's options.
void c_MyApp::p_WatchCpuRound() {
    ReplayTape& t = p_Tape();
    t.Clear();
    for (int i = 0; i < OPT_COUNT; ++i) t.options[i] = m_Opt[i] < 0 ? 0 : m_Opt[i];
    t.start[RS_SEED_CLOCK_1] = bb_app_Millisecs();
    t.start[RS_SEED_CLOCK_2] = bb_app_Millisecs() + 1;
    t.start[RS_READY_TICKS] = READY_TICKS;
    t.start[RS_RECORDS] = DEMO_CPU_PLAYERS;
    for (int i = 0; i < DEMO_CPU_PLAYERS; ++i) {
        int32_t* r = t.Record(i);
        r[RR_SLOT] = DEMO_FIRST_CPU_SLOT + i;
        r[RR_CHARACTER] = 1 + (bb_app_Millisecs() / 7 + 3 * i) % CHARACTERS;
        r[RR_CONTROL] = CONTROL_CPU;
    }
    t.ticks = TAPE_MAX_TICKS;  // until the round is decided; nothing to check
    p_BeginWatching(WATCH_DEMO);
}

void c_MyApp::p_BeginWatching(int mode) {
    if (m_Watching == WATCH_OFF) {
        for (int i = 0; i < OPT_COUNT; ++i) m_WatchSavedOpt[i] = m_Opt[i];
        m_WatchSavedHud = m_HideHud;
    }
    m_Watching = mode;
    m_WatchSpeed = WATCH_NORMAL_SPEED;
    m_WatchPaused = 0;
    m_WatchCredit = 0;
    m_WatchEnded = 0;
    m_KeyLock = m_PtrLock = LOCK_TAKEN;  // the key that started it acts no further
    p_StartPlayback();
    m_WatchPicture = m_DrawCount;
}

void c_MyApp::p_StopWatching() {
    p_StopPlayback();
    p_StopTune();
    for (int i = 0; i < OPT_COUNT; ++i) m_Opt[i] = m_WatchSavedOpt[i];
    m_HideHud = m_WatchSavedHud;
    m_Watching = WATCH_OFF;
    m_TitleIdleTicks = 0;
    m_KeyLock = m_PtrLock = LOCK_TAKEN;
    m_AppState = APP_TITLE;
    p_LoadMenu();
}

// Any key, button or click (held or hit) this update.
bool c_MyApp::p_AnyInput() {
    if (p_AnyActionHeld() || m_PtrDown || m_PtrHit) return true;
    for (int key = 1; key < KEY_CODES; ++key) {
        if (bb_input_KeyHit(key) || bb_input_KeyDown(key)) return true;
    }
    return false;
}

// The title counts the updates it is left alone; after a minute the newest
// replay (or a CPU round) plays as the demo.
void c_MyApp::p_TitleIdle() {
    if (m_AppState != APP_TITLE || m_LoadStep != 0 || m_OptionsOpen || m_CreditsOpen || p_AnyInput()) {
        m_TitleIdleTicks = 0;
        return;
    }
    if (++m_TitleIdleTicks < DEMO_IDLE_TICKS) return;
    m_TitleIdleTicks = 0;
    const std::string newest = bbNewestReplayFile(REPLAY_EXTENSION);
    if (newest.empty() || !p_WatchReplay(newest, WATCH_DEMO)) p_WatchCpuRound();
}

// One update while watching: the keys, the ticks the speed asks for, the
// label over the picture.
void c_MyApp::p_WatchScreen() {
    if (m_Watching == WATCH_DEMO ? p_AnyInput() : (bb_input_KeyHit(KEY_ESCAPE) || p_PlayKeyAll(ACT_BACK, PLAY_WITH_STICK))) {
        p_StopWatching();
        return;
    }
    int ticks = 0;
    if (m_Watching == WATCH_REPLAY) ticks = p_WatchKeys();
    if (!m_WatchPaused) {
        m_WatchCredit += HALF_TICKS[m_WatchSpeed];
        ticks = m_WatchCredit / UPDATES_PER_STEP;
        m_WatchCredit %= UPDATES_PER_STEP;
    }
    for (int i = 0; i < ticks && !m_WatchEnded; ++i) {
        if (p_PlaybackTick()) {
            m_WatchPicture = m_DrawCount;
            continue;
        }
        m_WatchEnded = 1;
        if (m_Watching == WATCH_REPLAY) bbPrint(bbFromUtf8("Replay " + m_WatchFile + ": " + p_PlaybackOutcome()));
    }
    if (m_WatchEnded && m_Watching == WATCH_DEMO) {
        p_StopWatching();
        return;
    }
    m_DrawCount = m_WatchPicture;  // the round's last picture, without last update's label
    p_WatchLabel();
}

// Returns the ticks to step while paused.
int c_MyApp::p_WatchKeys() {
    if (bb_input_KeyHit(KEY_SPACE) || bb_input_KeyHit(KEY_P)) m_WatchPaused = 1 - m_WatchPaused;
    if ((bb_input_KeyHit(KEY_UP) || bb_input_KeyHit(KEY_EQUALS) || bb_input_KeyHit(KEY_NUMADD)) &&
        m_WatchSpeed < WATCH_SPEEDS - 1) {
        ++m_WatchSpeed;
    }
    if ((bb_input_KeyHit(KEY_DOWN) || bb_input_KeyHit(KEY_MINUS) || bb_input_KeyHit(KEY_NUMSUBTRACT)) && m_WatchSpeed > 0) {
        --m_WatchSpeed;
    }
    if (bb_input_KeyHit(KEY_R) || bb_input_KeyHit(KEY_HOME)) {
        m_WatchEnded = 0;
        m_WatchCredit = 0;
        p_StartPlayback();
        m_WatchPicture = m_DrawCount;
    }
    const bool step = bb_input_KeyHit(KEY_RIGHT) || bb_input_KeyHit(KEY_PERIOD);
    return m_WatchPaused && step ? 1 : 0;
}

void c_MyApp::p_WatchLabel() {
    String text = m_Watching == WATCH_DEMO ? String(u"DEMO") : String(u"REPLAY ") + SPEED_NAMES[m_WatchSpeed];
    if (m_Watching == WATCH_REPLAY && m_WatchPaused) text += u" PAUSED";
    if (m_WatchEnded) text += u" END";
    const float y = bb_Fuzebrix_jscrh - LABEL_INSET;
    p_ResetDraw();
    p_SetCol(0, 0, 0, LABEL_SHADE_ALPHA);
    p_Rect(0, bb_Fuzebrix_jscrh - LABEL_SHADE_HEIGHT, bb_Fuzebrix_jscrw, LABEL_SHADE_HEIGHT);
    p_SetCol(255, 255, 100);
    p_SetSize(LABEL_SIZE);
    p_Text(bb_Fuzebrix_jscrw / 2, y, text, ALIGN_CENTRE, ALIGN_MIDDLE);
    p_ResetDraw();
}

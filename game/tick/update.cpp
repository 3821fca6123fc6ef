// One update tick of the game object, in its fixed order: function keys,
// events, music pause, rate measurement, pointer and touches, input locks,
// the current screen, the overlays, the loader, iCade letters, the pad and
// the debug line.
#include "game/tick/tick.h"

#include "audio/sound_api.h"
#include "graphics/drawing.h"
#include "input/input_api.h"
#include "host/keycodes.h"

namespace {

// iCade letters: a press letter holds a pad entry, its release letter frees it.
struct ICadeLetter {
    // Both letters are stored in upper case, because p_DecodeICade folds what it reads to upper
    // case before comparing.
    char press, release;
    int entry;
};
// No letter occurs twice, so one character changes at most one pad entry. The twelve pairs use
// every letter but B and S; a new pair that reused a letter would move two entries at once.
const ICadeLetter I_CADE_LETTERS[] = {
    {'W', 'E', ACT_UP},      {'X', 'Z', ACT_DOWN},    {'A', 'Q', ACT_LEFT},    {'D', 'C', ACT_RIGHT},
    {'Y', 'T', ACT_BUTTON4}, {'U', 'F', ACT_BUTTON5}, {'I', 'M', ACT_BUTTON6}, {'O', 'G', PAD_BACK_A},
    {'H', 'R', ACT_BUTTON1}, {'J', 'N', ACT_BUTTON2}, {'K', 'P', ACT_BUTTON3}, {'L', 'V', PAD_BACK_B},
};

constexpr char16_t LETTER_SEPARATOR = u' ';

// Takes the border offset off first and then divides by the scale: position 110 with offset 10 and
// scale 2 gives 50. The cast drops the fraction towards zero.
int ToVirtual(float windowPos, float offset, float scale) {
    if (scale <= 0) return 0;  // no render has measured the window yet
    return int((windowPos - offset) / scale);
}

}  // namespace

int c_MyApp::p_OnUpdate() {
    m_Pad[PAD_BACK_HITS] = bb_input_KeyHit(KEY_BACK);
    p_FunctionKeys();
    bb_asyncevent_UpdateAsyncEvents();
    // Pause or resume is called again on every tick while music is on, so m_Paused alone decides
    // and no change of it has to be tracked.
    if (bb_Fuzebrix_HasMusicStream == 1 && m_MusicOn == 1) {
        if (m_Paused) {
            bb_audio_PauseMusic();
        } else {
            bb_audio_ResumeMusic();
        }
    }
    p_MeasureUpdateRate();
    // The pointer is read before the locks are updated: a release frees m_PtrLock here, and
    // p_UpdateLocks can then see it free, or take it again, in the same tick.
    p_ReadPointer();
    p_UpdateLocks();
    if (m_LoadStep == 0) {
        p_DispatchScreen();
        p_DrawOverlays();
    }
    // m_LoadStep is tested afresh instead of in an else, so a screen that raises it above zero
    // gets its first loader step in this same tick.
    if (m_LoadStep > 0) p_Loader();
    // Letters are decoded after the screen has run, so what they change in the pad is seen by the
    // screens from the next tick.
    if (bb_Fuzebrix_iCadeControls == 1) p_DecodeICade();
    // Entries still marked PAD_PRESSED drop to PAD_RELEASED once the screen has had its tick with
    // them. Entries beyond PAD_LAST_PRESSABLE are left alone.
    for (int i = 0; i <= PAD_LAST_PRESSABLE; ++i) {
        if (m_Pad[i] == PAD_PRESSED) m_Pad[i] = PAD_RELEASED;
    }
    if (bb_Fuzebrix_DebugMode == 1) p_DebugLine();
    return 0;
}

void c_MyApp::p_FunctionKeys() {
    if (bb_input_KeyHit(KEY_F1)) bb_Fuzebrix_DebugMode = 1 - bb_Fuzebrix_DebugMode;
    if (bb_input_KeyHit(KEY_F2)) m_HideHud = 1 - m_HideHud;
    if (bb_input_KeyHit(KEY_F11)) p_FullscreenFlip();
    if (bb_input_KeyHit(KEY_F4) || bb_input_KeyHit(KEY_CLOSE)) bb_app_EndApp();
}

void c_MyApp::p_MeasureUpdateRate() {
    int now = bb_app_Millisecs();
    // Two ticks within one millisecond would divide by zero. Such a tick is skipped and keeps the
    // old time, so the next one measures the whole gap.
    if (now > m_LastUpdateMs) {
        m_UpdateFps = 1000 / (now - m_LastUpdateMs);
        // Nine parts old average to one part new rate, in whole numbers: a 16 ms gap gives 62, and
        // an average of 60 becomes 602 / 10 = 60.
        m_UpdateFpsAvg = (m_UpdateFpsAvg * 9 + m_UpdateFps) / 10;
        m_LastUpdateMs = now;
    }
}

void c_MyApp::p_ReadPointer() {
    m_PtrPrevX = m_PtrX;
    m_PtrPrevY = m_PtrY;
    const float w = float(bb_graphics_DeviceWidth()), h = float(bb_graphics_DeviceHeight());
    const float ox = bb_Fuzebrix_overscan;
    // The vertical border keeps the window's proportions: an overscan of 16 in a 1600 x 900 window
    // gives 9. A width of zero, as without a graphics device, must not reach the division.
    const float oy = w > 0 ? bb_Fuzebrix_overscan * h / w : 0;
    m_PtrX = ToVirtual(bb_input_MouseX(), ox, m_ScaleX);
    m_PtrY = ToVirtual(bb_input_MouseY(), oy, m_ScaleY);
    const int leftDown = bb_input_MouseDown(0) ? 1 : 0;
    // A new press starts with no movement; otherwise the distance from where the pointer last was
    // would look like a drag.
    if (leftDown && !m_PtrWasDown) {
        m_PtrPrevX = m_PtrX;
        m_PtrPrevY = m_PtrY;
    }
    m_PtrDown = leftDown;
    m_PtrHit = bb_input_MouseHit(0);
    for (int i = 0; i < TOUCH_POINTS; ++i) {
        m_TouchDown[i] = 0;
        // Points that are not touched carry NOT_GIVEN, so an old position cannot be taken for a
        // touch.
        m_TouchX[i] = m_TouchY[i] = int(NOT_GIVEN);
        if (bb_input_TouchDown(i)) {
            m_TouchDown[i] = 1;
            m_TouchX[i] = ToVirtual(bb_input_TouchX(i), ox, m_ScaleX);
            m_TouchY[i] = ToVirtual(bb_input_TouchY(i), oy, m_ScaleY);
            m_PtrDown = 1;
        }
    }
    m_PtrWasDown = leftDown;
    // Runs after the touch loop, because a finger counts as pointer down too: the lock is freed
    // once neither the button nor a touch remains.
    if (m_PtrDown == 0) m_PtrLock = LOCK_FREE;
}

void c_MyApp::p_UpdateLocks() {
    if (m_KeyLock != LOCK_FREE && !p_AnyActionHeld()) m_KeyLock = LOCK_FREE;
    // Taking the key lock makes one press of back count once: this branch needs the lock free, and
    // it stays taken until no action is held.
    if (m_KeyLock == LOCK_FREE && m_PtrLock == LOCK_FREE && m_AppState == APP_TITLE &&
        p_PlayKeyAll(ACT_BACK, PLAY_WITH_STICK) &&
        (m_CreditsOpen || m_OptionsOpen)) {
        m_CreditsOpen = 0;
        m_KeyLock = m_PtrLock = LOCK_TAKEN;
    }
    // Stands last so that it overrides the releases above: while the options are open, both locks
    // are taken again each tick.
    if (m_OptionsOpen == 1) m_KeyLock = m_PtrLock = LOCK_TAKEN;
}

// The work of the current state; a screen changes the state by writing it,
// and the new screen runs from the next tick (EnterSetup and RecordScore
// finish in the same tick).
void c_MyApp::p_DispatchScreen() {
    if (m_TapeSavePending) p_SaveReplay();
    if (!m_ReplayRequest.empty() && m_AppState == APP_TITLE) {
        // The path is copied and the request cleared before the replay starts, so a request that
        // fails is not tried again on the next tick.
        const std::string path = m_ReplayRequest;
        m_ReplayRequest.clear();
        if (!p_WatchReplay(path, WATCH_REPLAY)) m_LastRoundKnown = 0;  // the title looks again
    }
    if (m_Watching != WATCH_OFF) {
        p_WatchScreen();
        return;
    }
    switch (m_AppState) {
    case APP_TITLE:
        p_Menu();
        p_GameOver();
        p_TitleIdle();
        break;
    case APP_RECORD_SCORE:
        p_LoadMenu();
        p_PlaySFX(SFX_LOGO, 1.0f);
        // The state is written before p_GameOver, which therefore already runs with APP_TITLE.
        m_AppState = APP_TITLE;
        p_GameOver();
        break;
    case APP_ROUND:
        p_TapeTickStarts();
        p_Game();
        p_InGame();
        if (m_GameOver > 0) p_GameOver();
        p_TapeTickEnds();
        break;
    case APP_BUILD_ARENA: p_LoadGame(); break;
    case APP_SHOP:
        p_Game_Fight_Shop();
        p_InGame();
        break;
    case APP_INTERLUDE: p_Game_Fight_Activity(); break;
    case APP_SETUP: p_Game_Fight_Setup(); break;
    case APP_ENTER_SETUP:
        p_Game_Fight_Load();
        m_AppState = APP_SETUP;
        break;
    case APP_MATCH_WINNER: p_Game_Fight_Winner(); break;
    default:
        break;
    }
}

// The boxes over the screens, and their slides in and out.
void c_MyApp::p_DrawOverlays() {
    // The box is still drawn after closing until its slide is back at zero. The slide moves one
    // step per tick, so a full slide lasts BOX_SLIDE_IN ticks.
    if (m_AppState == APP_TITLE && (m_CreditsOpen == 1 || m_CreditsSlide > 0)) p_CreditBox();
    if (m_CreditsOpen == 1 && m_CreditsSlide < BOX_SLIDE_IN) ++m_CreditsSlide;
    if (m_CreditsOpen == 0 && m_CreditsSlide > 0) --m_CreditsSlide;
    if (m_OptionsOpen == 1 || m_OptionsSlide > 0) {
        p_OptionBox();
        if (m_OptionsOpen == 1 && m_OptionsSlide < BOX_SLIDE_IN) ++m_OptionsSlide;
        if (m_OptionsOpen == 0 && m_OptionsSlide > 0) --m_OptionsSlide;
    }
}

void c_MyApp::p_DecodeICade() {
    // Empties the character queue, since several letters can arrive within one tick; a character
    // of zero ends the loop.
    while (int c = bb_input_GetChar()) {
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        for (const ICadeLetter& l : I_CADE_LETTERS) {
            if (c == l.press) m_Pad[l.entry] = PAD_HELD;
            if (c == l.release) m_Pad[l.entry] = PAD_RELEASED;
        }
    }
}

// Walks the alphabet instead of the table, so the letters come out sorted and once each: "A C D E"
// and so on, without B and S.
String c_MyApp::p_ICadeLetters() {
    String letters;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        bool taken = false;
        for (const ICadeLetter& l : I_CADE_LETTERS) taken = taken || l.press == c || l.release == c;
        if (!taken) continue;
        if (!letters.empty()) letters += LETTER_SEPARATOR;
        letters += c;
    }
    return letters;
}

void c_MyApp::p_DebugLine() {
    p_ResetDraw();
    String text = bbStringFromInt(m_RenderFpsAvg) + u":" + bbStringFromFloat(m_ScaleX) + u"," +
                  bbStringFromFloat(m_ScaleY);
    p_Text(16, bb_Fuzebrix_jscrh - 16, text, ALIGN_LEFT, ALIGN_TOP);
}

// A recorded round played again: the tape's start put in place, the builder
// run on the tape's clock readings, then tick by tick the tape's pause state
// and action flags, with the fingerprints compared at every checkpoint.
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/replay/replay.h"

// Builds the tape's round: its options (the player's own sound setting
// stays), HUD switch, counters and records, then the arena builder.
void c_MyApp::p_StartPlayback() {
    ReplayTape& t = p_Tape();
    std::memset(m_Profiles, 0, sizeof m_Profiles);
    for (int i = 0; i < t.RecordCount(); ++i) p_Profile(t.Record(i)[RR_SLOT])[PF_ACTIVE] = 1;
    p_CarryTapeStart(false);
    t.Rewind();
    m_TapeMode = TAPE_PLAYING;
    p_LoadGame();
    m_PlaybackBadTick = m_TapeMismatch ? 0 : NO_BAD_TICK;
}

// One tick of the tape's round; false once the tape has no more ticks (or
// the round ended before it).
bool c_MyApp::p_PlaybackTick() {
    ReplayTape& t = *m_Tape;
    if (m_TapeMode != TAPE_PLAYING || t.PlayTick() >= t.ticks || m_AppState != APP_ROUND) return false;
    t.Apply();
    const int pause = t.Flags(PAUSE_CHANNEL);
    m_Paused = (pause & RP_HALTED) ? 1 : 0;
    m_GameOver = 0;
    p_Game();
    if (pause & RP_LATCHES_SET) {
        for (int slot = 1; slot <= PLAYER_ROWS; ++slot) p_Profile(slot)[PF_LATCH] = 1;
    }
    t.Advance();
    const uint32_t played = t.PlayTick();
    if (m_AppState != APP_ROUND && played < t.ticks && m_PlaybackBadTick < 0) m_PlaybackBadTick = int(played);
    if (played % CHECKPOINT_TICKS == 0 && m_PlaybackBadTick < 0) {
        const int index = int(played / CHECKPOINT_TICKS) - 1;
        if (index < t.checkpointCount && RoundRulesFingerprint(*this) != t.checkpoints[index]) {
            m_PlaybackBadTick = int(played);
        }
    }
    if (played == t.ticks && m_PlaybackBadTick < 0 && RoundRulesFingerprint(*this) != t.finalFingerprint) {
        m_PlaybackBadTick = int(played);
    }
    return true;
}

// The tape's round has been played to its end with every check met.
bool c_MyApp::p_PlaybackMatches() const {
    return m_Tape && m_Tape->PlayTick() == m_Tape->ticks && m_PlaybackBadTick < 0;
}

// How the tape's round came out, in the words both the window and the
// simulator print: the ticks played and the fingerprint after the last, or
// the first tick whose check failed and the last checkpoint that held.
std::string c_MyApp::p_PlaybackOutcome() const {
    const uint32_t played = m_Tape ? m_Tape->PlayTick() : 0;
    const unsigned long long fingerprint = RoundRulesFingerprint(*this);
    char line[160];
    if (p_PlaybackMatches()) {
        std::snprintf(line, sizeof line, "ok, %u ticks, fingerprint %016llx", played, fingerprint);
    } else if (m_PlaybackBadTick == 0) {
        std::snprintf(line, sizeof line, "DIFFERS at the start (the players built differ from the recording)");
    } else {
        const int bad = m_PlaybackBadTick > 0 ? m_PlaybackBadTick : int(played);
        const int agreed = (bad - 1) / CHECKPOINT_TICKS * CHECKPOINT_TICKS;
        std::snprintf(line, sizeof line, "DIFFERS at tick %d (the state agreed at tick %d), fingerprint %016llx after %u ticks",
                      bad, agreed, fingerprint, played);
    }
    return line;
}

void c_MyApp::p_StopPlayback() {
    m_TapeMode = TAPE_OFF;
    m_Paused = 0;
    m_GameOver = 0;
}

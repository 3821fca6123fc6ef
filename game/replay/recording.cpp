// The game's side of the tape: every round is recorded from the arena
// builder to its end and written to replays/ when it leaves the round.
#include "game/game.h"
#include "game/match/match.h"
#include "game/replay/replay.h"
#include "host/error.h"
#include "host/replay_store.h"

ReplayTape& c_MyApp::p_Tape() {
    if (!m_Tape) m_Tape = new ReplayTape();
    return *m_Tape;
}

// Recording: the options, the round's counters and the records taking part,
// as they are when the builder starts. Playing: the tape already holds them.
void c_MyApp::p_TapeBuildStarts() {
    ReplayTape& t = p_Tape();
    m_TapeSeeds = 0;
    m_TapeBuilding = 1;
    if (m_TapeMode == TAPE_PLAYING) return;
    m_TapeMode = TAPE_RECORDING;
    t.Clear();
    int n = 0;
    for (int slot = 1; slot <= PLAYER_ROWS; ++slot) {
        if (p_Profile(slot)[PF_ACTIVE] == 1) t.Record(n++)[RR_SLOT] = slot;
    }
    t.start[RS_RECORDS] = n;
    p_CarryTapeStart(true);
}

// The builder's two seeds: the clock's reading is noted, or the tape's used.
int c_MyApp::p_TapeClock(int ms) {
    if (!m_TapeBuilding || m_TapeSeeds > 1) return ms;
    const int field = RS_SEED_CLOCK_1 + m_TapeSeeds++;
    if (m_TapeMode == TAPE_PLAYING) return m_Tape->start[field];
    m_Tape->start[field] = ms;
    return ms;
}

// The rows just made, one per record in slot order: their controls and CPU
// levels, and a seat for each human in row order.
void c_MyApp::p_TapeBuildEnds() {
    ReplayTape& t = *m_Tape;
    m_TapeBuilding = 0;
    m_TapeMismatch = 0;
    int seat = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        float* p = p_Player(row);
        m_RowSeat[row] = NO_SEAT;
        if (p[P_STATE] != PSTATE_ALIVE) continue;
        const int control = int(p[P_CONTROL]);
        if (row <= t.RecordCount()) {
            int32_t* r = t.Record(row - 1);
            if (m_TapeMode == TAPE_RECORDING) {
                r[RR_CONTROL] = control;
                r[RR_SKILL] = int(p[P_AISKILL]);
            } else if (r[RR_CONTROL] != control || r[RR_SKILL] < SKILL_CLASSIC || r[RR_SKILL] >= SKILL_VALUES) {
                m_TapeMismatch = 1;
            } else {
                p[P_AISKILL] = float(r[RR_SKILL]);  // the level the row played, whatever the options say
            }
        }
        if (!IsHumanControl(control)) continue;
        if (seat < REPLAY_SEATS) {
            m_RowSeat[row] = seat++;
        } else {
            t.overflow = true;
        }
    }
    m_TapePause = 0;
}

// A human row's action flags: noted on the tape, or taken from it.
void c_MyApp::p_TapeActions(int row) {
    if (m_TapeMode == TAPE_OFF || row < 1 || row > PLAYER_ROWS || m_RowSeat[row] == NO_SEAT) return;
    const int seat = m_RowSeat[row];
    if (m_TapeMode == TAPE_PLAYING) {
        const int f = m_Tape->Flags(seat);
        m_InUp = (f & RA_UP) != 0;
        m_InDown = (f & RA_DOWN) != 0;
        m_InLeft = (f & RA_LEFT) != 0;
        m_InRight = (f & RA_RIGHT) != 0;
        m_InBomb = (f & RA_BOMB) != 0;
        m_InAction = (f & RA_ACTION) != 0;
        return;
    }
    const int f = (m_InUp ? RA_UP : 0) | (m_InDown ? RA_DOWN : 0) | (m_InLeft ? RA_LEFT : 0) |
                  (m_InRight ? RA_RIGHT : 0) | (m_InBomb ? RA_BOMB : 0) | (m_InAction ? RA_ACTION : 0);
    m_Tape->Note(seat, f);
}

void c_MyApp::p_TapeTickStarts() {
    if (m_TapeMode == TAPE_RECORDING) m_TapePause = p_Halted() ? RP_HALTED : 0;
}

void c_MyApp::p_TapeLatchesSet() {
    if (m_TapeMode == TAPE_RECORDING) m_TapePause |= RP_LATCHES_SET;
}

// The pause state of the tick, a checkpoint when one is due, and at the
// round's end the final fingerprint and the file.
void c_MyApp::p_TapeTickEnds() {
    if (m_TapeMode != TAPE_RECORDING) return;
    ReplayTape& t = *m_Tape;
    t.Note(PAUSE_CHANNEL, m_TapePause);
    t.EndTick(t.CheckpointDue() ? RoundRulesFingerprint(*this) : 0);
    if (m_AppState == APP_ROUND) return;
    t.finalFingerprint = RoundRulesFingerprint(*this);
    m_TapeMode = TAPE_OFF;
    m_TapeSavePending = bb_Fuzebrix_KeepReplays ? 1 : 0;
}

// Written by the update after the round's last tick, so that no round tick
// pays for the file.
void c_MyApp::p_SaveReplay() {
    m_TapeSavePending = 0;
    const ReplayTape& t = *m_Tape;
    if (t.overflow) {
        bbPrint(u"Replay not kept: the round was too long to record");
        return;
    }
    std::vector<uint8_t> bytes;
    EncodeReplay(t, bytes);
    const std::string path = bbSaveReplayFile(bytes, REPLAY_EXTENSION, REPLAY_KEEP);
    if (path.empty()) {
        bbPrint(u"Replay could not be written to " + bbFromUtf8(bbReplayDirectory()));
        return;
    }
    m_LastRound = path;
    m_LastRoundKnown = 1;
}

// The tape: the round's start, its events and checkpoints. Its event array
// is made once with the tape; recording and playing never allocate.
#include <cstring>

#include "game/replay/replay.h"

// Keeps a round as changes of each channel's flags. While recording, Note adds the changes and
// EndTick closes the tick; for playing, Rewind goes back to the start and Apply brings the flags
// up to the play tick. Both uses share current_, so Clear or Rewind must come between them.
ReplayTape::ReplayTape() : events(new TapeEvent[TAPE_MAX_EVENTS]) {}

void ReplayTape::Clear() {
    std::memset(options, 0, sizeof options);
    std::memset(start, 0, sizeof start);
    std::memset(records, 0, sizeof records);
    std::memset(current_, 0, sizeof current_);
    eventCount = 0;
    checkpointCount = 0;
    ticks = 0;
    finalFingerprint = 0;
    overflow = false;
    cursor_ = 0;
    playTick_ = 0;
}

void ReplayTape::Note(int channel, int flags) {
    // Unchanged flags add no event. Channels start at 0, so a first note of 0 adds nothing either.
    if (channel < 0 || channel >= TAPE_CHANNELS || current_[channel] == flags) return;
    if (eventCount >= TAPE_MAX_EVENTS) {
        overflow = true;
        return;
    }
    current_[channel] = uint8_t(flags);
    events[eventCount++] = TapeEvent{ticks, uint8_t(channel), uint8_t(flags)};
}

void ReplayTape::EndTick(uint64_t fingerprintIfCheckpoint) {
    if (CheckpointDue() && checkpointCount < TAPE_MAX_CHECKPOINTS) {
        checkpoints[checkpointCount++] = fingerprintIfCheckpoint;
    }
    if (ticks < TAPE_MAX_TICKS) {
        ++ticks;
    } else {
        overflow = true;
    }
}

void ReplayTape::Rewind() {
    std::memset(current_, 0, sizeof current_);
    cursor_ = 0;
    playTick_ = 0;
}

void ReplayTape::Apply() {
    // Takes all events of this tick. The match is exact, so skipping a tick that has events would
    // leave the cursor stuck there.
    while (cursor_ < eventCount && events[cursor_].tick == playTick_) {
        current_[events[cursor_].channel] = events[cursor_].flags;
        ++cursor_;
    }
}

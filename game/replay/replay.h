// Chief header of replays: every round is recorded from the arena builder to
// its end, and can be played back in the window, on the idle title, or
// headless by the simulator's --verify.
//
// A round repeats exactly from the clock readings that seeded its builder,
// the options, the starting values of the records taking part and, tick by
// tick, the action flags each human's devices gave the rules and the pause
// state. The tape keeps these in arrays made once (nothing is allocated per
// tick); the file packs them: a flag set is stored only when it changes.
//
// One file per concern:
//   fingerprint.cpp  the rules fingerprint of a round
//   tape.cpp         the tape: the round's start, its events and checkpoints
//   start_values.cpp the round's start copied to the tape or back from it
//   replay_file.cpp  the file format: encoding, and decoding with every check
//   recording.cpp    the game's hooks: build, seeds, actions, ticks, saving
//   playback.cpp     a recorded round played again, tick by tick, with checks
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/constants.h"

class c_MyApp;

// ---------------------------------------------------------------- format
constexpr char REPLAY_MAGIC[4] = {'F', 'Z', 'R', 'P'};
constexpr int REPLAY_FORMAT_VERSION = 1;
constexpr const char* REPLAY_EXTENSION = ".fzr";
constexpr int REPLAY_KEEP = 50;                    // newest files kept in replays/
constexpr size_t REPLAY_MAX_FILE_BYTES = 4u << 20;  // a larger file is refused unread
constexpr int CHECKPOINT_TICKS = 600;              // a fingerprint every ten seconds of play

// Human seats: the rows whose players read devices, in row order. The
// channel after them carries the pause state.
constexpr int REPLAY_SEATS = 7;
constexpr int PAUSE_CHANNEL = REPLAY_SEATS;
constexpr int TAPE_CHANNELS = REPLAY_SEATS + 1;
constexpr int NO_SEAT = -1;

// Action flags of a seat in one tick.
enum ReplayActionBit {
    RA_UP = 1 << 0,
    RA_DOWN = 1 << 1,
    RA_LEFT = 1 << 2,
    RA_RIGHT = 1 << 3,
    RA_BOMB = 1 << 4,
    RA_ACTION = 1 << 5,
    RA_ALL = (1 << 6) - 1,
};
// Pause state of one tick: the rules halted (pause menu or quit) while the
// tick ran; the pause menu ran after it (it sets every key latch).
enum ReplayPauseBit {
    RP_HALTED = 1 << 0,
    RP_LATCHES_SET = 1 << 1,
    RP_ALL = (1 << 2) - 1,
};

// Values of the round's start besides the options.
enum ReplayStartField {
    RS_SEED_CLOCK_1 = 0,  // milliseconds read for the first seed (start cells, theme)
    RS_SEED_CLOCK_2,      // and for the second (the cells)
    RS_HIDE_HUD,
    RS_READY_TICKS,
    RS_ROUND_TIMER,
    RS_ROUND_OVER_TICKS,
    RS_ARENA_W,           // the size in use before the builder ran
    RS_ARENA_H,
    RS_RECORDS,           // records taking part
    RS_COUNT,
};

// Starting values of one record taking part.
enum ReplayRecordField {
    RR_SLOT = 0,
    RR_CHARACTER,
    RR_CONTROL,
    RR_WINS,
    RR_MONEY,
    RR_LATCH,
    RR_BOUGHT_BOMBS,
    RR_BOUGHT_RANGE,
    RR_BOUGHT_SPEED,
    RR_BOUGHT_RAPID,
    RR_BOUGHT_SHIELD,
    RR_SKILL,             // the row's CPU level (CpuSkill), noted when the rows are made
    RR_STRIDE,
};
constexpr int REPLAY_MAX_RECORDS = PLAYER_ROWS;
static_assert(RR_STRIDE == 12 && RS_COUNT == 9, "replay header layout");

// One change of a channel's flags, taking effect in tick `tick`.
struct TapeEvent {
    uint32_t tick;
    uint8_t channel;
    uint8_t flags;
};

constexpr int TAPE_MAX_EVENTS = 1 << 18;    // about 4,000 s of seven humans changing every tick
constexpr int TAPE_MAX_CHECKPOINTS = 4096;  // rounds up to about eleven hours
constexpr uint32_t TAPE_MAX_TICKS = uint32_t(CHECKPOINT_TICKS) * TAPE_MAX_CHECKPOINTS;

// ---------------------------------------------------------------- the tape
class ReplayTape {
public:
    ReplayTape();

    // The round's start.
    int32_t options[OPT_COUNT] = {};
    int32_t start[RS_COUNT] = {};
    int32_t records[REPLAY_MAX_RECORDS * RR_STRIDE] = {};
    // The round's course: events sorted by tick, checkpoints after every
    // CHECKPOINT_TICKS ticks, the ticks played and the fingerprint after the last.
    std::unique_ptr<TapeEvent[]> events;
    int eventCount = 0;
    uint64_t checkpoints[TAPE_MAX_CHECKPOINTS] = {};
    int checkpointCount = 0;
    uint32_t ticks = 0;
    uint64_t finalFingerprint = 0;
    bool overflow = false;  // more events or ticks than the tape holds: not kept

    int32_t* Record(int i) { return records + i * RR_STRIDE; }
    const int32_t* Record(int i) const { return records + i * RR_STRIDE; }
    int RecordCount() const { return start[RS_RECORDS]; }

    // Recording: every channel starts at 0; a note that changes a channel
    // appends an event for the current tick.
    void Clear();
    void Note(int channel, int flags);
    void EndTick(uint64_t fingerprintIfCheckpoint);
    bool CheckpointDue() const { return (ticks + 1) % CHECKPOINT_TICKS == 0; }

    // Playing: Rewind, then per tick Apply (the tick's events), Flags, Advance.
    void Rewind();
    void Apply();
    int Flags(int channel) const { return current_[channel]; }
    void Advance() { ++playTick_; }
    uint32_t PlayTick() const { return playTick_; }

private:
    uint8_t current_[TAPE_CHANNELS] = {};
    int cursor_ = 0;
    uint32_t playTick_ = 0;
};

// ---------------------------------------------------------------- the file
enum ReplayError {
    REPLAY_OK = 0,
    REPLAY_NOT_A_REPLAY,    // no magic: some other file
    REPLAY_OTHER_VERSION,   // a format this program does not read
    REPLAY_TRUNCATED,       // ends before its parts do
    REPLAY_DAMAGED,         // the check value does not match, or a part is out of range
    REPLAY_TOO_LARGE,       // larger than any replay can be
    REPLAY_UNREADABLE,      // the file cannot be opened or read
};

// The file's bytes: magic, version, options, start values, records, ticks,
// events, checkpoints, the final fingerprint and a CRC-32 over all before it.
void EncodeReplay(const ReplayTape& tape, std::vector<uint8_t>& out);
// Fills `tape` from a file's bytes; anything but REPLAY_OK leaves it unusable.
ReplayError DecodeReplay(const uint8_t* data, size_t size, ReplayTape& tape);
// Reads and decodes a file.
ReplayError LoadReplayFile(const std::string& path, ReplayTape& tape);
// One line for the player: what is wrong with the named file.
std::string ReplayErrorMessage(const std::string& path, ReplayError error);
uint32_t Crc32(const uint8_t* data, size_t size);

// ---------------------------------------------------------------- the rules
// FNV-1a over everything that decides a round and nothing the window shapes:
// the arena's cells, the player table, the match fields of the records taking
// part, the particles' pool use (not where they fly), the random state and
// the round's counters.
// The 64-bit FNV-1a hash that every round fingerprint is made of.
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;
inline void FingerprintMix(uint64_t& h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * FNV_PRIME;
}

uint64_t RoundRulesFingerprint(const c_MyApp& app);

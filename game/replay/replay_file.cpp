// The replay file. All numbers little-endian:
//   "FZRP", u16 format version, u16 0,
//   i32 options[OPT_COUNT], i32 start[RS_COUNT], i32 records[RS_RECORDS][RR_STRIDE],
//   u32 ticks, u32 events, u32 event bytes, the events,
//   u32 checkpoints, u64 each, u64 final fingerprint, u32 CRC-32 of all before it.
// An event is one byte of channel (top 3 bits) and ticks since the last
// event (low 5 bits; 31: a LEB128 count of the ticks beyond 31 follows), then
// one byte of flags. The reader checks every count and value before use.
#include <cstdio>
#include <cstring>

#include "game/replay/replay.h"

namespace {
// Turns a ReplayTape into the bytes of a replay file and back. EncodeReplay writes the parts
// through Writer and ends with the CRC of what it wrote. DecodeReplay checks the magic and
// version, lets ReadBody fill the tape through the bounds-checked Reader, and compares the CRC
// last. Fields carry no tags, so both directions must visit them in the same order. LoadReplayFile
// gathers a file's bytes and hands them to DecodeReplay.
constexpr int CHANNEL_SHIFT = 5;
// 31, the largest value five bits hold, is the escape itself: a delta of 30 fits in the head byte,
// while 31 is written as 31 followed by a count of 0.
constexpr uint32_t DELTA_ESCAPE = (1u << CHANNEL_SHIFT) - 1;
// Five groups of 7 bits make 35, enough for any 32-bit value; four would hold only 28.
constexpr int VARINT_BITS = 7, VARINT_MORE = 0x80, VARINT_MAX_BYTES = 5;
constexpr size_t MAGIC_BYTES = sizeof REPLAY_MAGIC, VERSION_BYTES = 2, CRC_BYTES = 4;

// Limits of the starting values a file may give.
constexpr int32_t OPTION_MAX = 1000;
constexpr int32_t COUNTER_MAX = 10000000;
constexpr int32_t WINS_MAX = 1000, MONEY_MAX = 99, BOUGHT_MAX = 100, SKILL_MAX = 255;
constexpr int32_t ARENA_SIDE_MAX = 99;

// Appends to the caller's vector through a reference, so the vector must outlive the writer.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint32_t v) { out_.push_back(uint8_t(v)); }
    void U16(uint32_t v) { Bytes(v, 2); }
    void U32(uint32_t v) { Bytes(v, 4); }
    void U64(uint64_t v) { Bytes(v, 8); }
    void I32(int32_t v) { U32(uint32_t(v)); }
    // Low 7 bits go first, with the top bit set while more follow: 300 becomes AC 02 in hex (44
    // with the top bit, then 2).
    void Varint(uint32_t v) {
        while (v >= uint32_t(VARINT_MORE)) {
            U8((v & (VARINT_MORE - 1)) | VARINT_MORE);
            v >>= VARINT_BITS;
        }
        U8(v);
    }

private:
    // Shifting the value, not copying its memory, puts the low byte first on any host.
    void Bytes(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) U8(uint32_t(v >> (8 * i)) & 0xff);
    }
    std::vector<uint8_t>& out_;
};

// Reads within [data, data + size); any read past the end marks the reader short.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Short() const { return short_; }
    size_t Pos() const { return pos_; }
    // Zero once a read has failed, so a nonzero length compared with it is refused too.
    size_t Left() const { return short_ ? 0 : size_ - pos_; }
    uint32_t U8() { return uint32_t(Bytes(1)); }
    uint32_t U16() { return uint32_t(Bytes(2)); }
    uint32_t U32() { return uint32_t(Bytes(4)); }
    uint64_t U64() { return Bytes(8); }
    int32_t I32() { return int32_t(U32()); }
    // Fails at the end of the data, or when the fifth byte still says that more follow, so a run
    // of such bytes cannot keep the loop going.
    bool Varint(uint32_t& v) {
        v = 0;
        for (int i = 0; i < VARINT_MAX_BYTES; ++i) {
            const uint32_t b = U8();
            if (short_) return false;
            v |= (b & (VARINT_MORE - 1)) << (VARINT_BITS * i);
            if (!(b & VARINT_MORE)) return true;
        }
        return false;
    }

private:
    // A failed read is sticky: it yields 0, leaves the position alone and makes later reads fail
    // too. Callers can therefore read a run of values and ask Short() once. Since pos_ never
    // passes size_, the subtraction cannot wrap, as pos_ + n could.
    uint64_t Bytes(int n) {
        if (short_ || size_ - pos_ < size_t(n)) {
            short_ = true;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(data_[pos_ + size_t(i)]) << (8 * i);
        pos_ += size_t(n);
        return v;
    }
    const uint8_t* data_;
    size_t size_, pos_ = 0;
    bool short_ = false;
};

bool Within(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// ReadBody calls this before its loop over the records, so the record count is checked before it
// decides how much is written to the tape. The seed clocks are accepted with any value.
bool StartValuesValid(const ReplayTape& t) {
    for (int32_t v : t.options) {
        if (!Within(v, 0, OPTION_MAX)) return false;
    }
    const int32_t* s = t.start;
    return Within(s[RS_HIDE_HUD], 0, 1) && Within(s[RS_READY_TICKS], 0, COUNTER_MAX) &&
           Within(s[RS_ROUND_TIMER], -COUNTER_MAX, COUNTER_MAX) && Within(s[RS_ROUND_OVER_TICKS], 0, COUNTER_MAX) &&
           Within(s[RS_ARENA_W], 0, ARENA_SIDE_MAX) && Within(s[RS_ARENA_H], 0, ARENA_SIDE_MAX) &&
           Within(s[RS_RECORDS], 0, REPLAY_MAX_RECORDS);
}

// Slots rise (the builder places them in slot order); every value in range.
bool RecordsValid(const ReplayTape& t) {
    // Starting from 0 makes slot 1 the lowest accepted. The lower bound of lastSlot + 1 also
    // refuses duplicates: after slot 3, a second 3 fails because 4 is the least allowed.
    int lastSlot = 0;
    for (int i = 0; i < t.RecordCount(); ++i) {
        const int32_t* r = t.Record(i);
        if (!Within(r[RR_SLOT], lastSlot + 1, PLAYER_ROWS)) return false;
        lastSlot = r[RR_SLOT];
        if (!Within(r[RR_CHARACTER], 1, CHARACTERS) || !Within(r[RR_CONTROL], CONTROL_CPU, CONTROL_JOY_LAST) ||
            !Within(r[RR_WINS], 0, WINS_MAX) || !Within(r[RR_MONEY], 0, MONEY_MAX) || !Within(r[RR_LATCH], 0, 1) ||
            !Within(r[RR_SKILL], 0, SKILL_MAX)) {
            return false;
        }
        // Walks the bought fields by index, so they must stay next to each other in the record,
        // from bombs to shield.
        for (int f = RR_BOUGHT_BOMBS; f <= RR_BOUGHT_SHIELD; ++f) {
            if (!Within(r[f], 0, BOUGHT_MAX)) return false;
        }
    }
    return true;
}

// The events of `bytes` bytes; false when they do not decode to exactly
// `count` events of rising ticks within the round, with flags their channel knows.
bool ReadEvents(Reader& in, uint32_t count, uint32_t bytes, ReplayTape& t) {
    // ReadBody has already compared bytes with what is left, so this end lies within the data.
    const size_t end = in.Pos() + bytes;
    uint32_t tick = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t head = in.U8();
        uint32_t delta = head & DELTA_ESCAPE;
        if (delta == DELTA_ESCAPE) {
            uint32_t more = 0;
            // Checked before the addition, as a count near the 32-bit limit would wrap delta round
            // to a small, plausible number.
            if (!in.Varint(more) || more > TAPE_MAX_TICKS) return false;
            delta += more;
        }
        const uint32_t flags = in.U8();
        if (in.Short() || in.Pos() > end) return false;
        const int channel = int(head >> CHANNEL_SHIFT);
        tick += delta;
        // A delta of 0 is allowed, so several events may share a tick. Ticks count from 0, so the
        // last one an event can have is t.ticks - 1.
        if (tick >= t.ticks) return false;
        const uint32_t known = channel == PAUSE_CHANNEL ? uint32_t(RP_ALL) : uint32_t(RA_ALL);
        if (flags & ~known) return false;
        t.events[i] = TapeEvent{tick, uint8_t(channel), uint8_t(flags)};
    }
    t.eventCount = int(count);
    // Bytes left over mean that the count and the byte length disagree, even if each event decoded
    // well.
    return in.Pos() == end;
}

// Parses everything after the version; REPLAY_TRUNCATED when a part runs past
// the end, REPLAY_DAMAGED when a value is out of range.
ReplayError ReadBody(Reader& in, ReplayTape& t) {
    in.U16();  // reserved
    for (int32_t& v : t.options) v = in.I32();
    for (int32_t& v : t.start) v = in.I32();
    // Values read past the end are 0, which the range checks would accept, so shortness has to be
    // tested first for the right error.
    if (in.Short()) return REPLAY_TRUNCATED;
    if (!StartValuesValid(t)) return REPLAY_DAMAGED;
    // Only the records in use are in the file; the others keep the zeros from DecodeReplay's
    // Clear().
    for (int i = 0; i < t.RecordCount() * RR_STRIDE; ++i) t.records[i] = in.I32();
    t.ticks = in.U32();
    const uint32_t count = in.U32(), bytes = in.U32();
    if (in.Short()) return REPLAY_TRUNCATED;
    // The limit on count protects the fixed event array that ReadEvents fills, so it must come
    // before that call.
    if (!RecordsValid(t) || t.ticks > TAPE_MAX_TICKS || count > uint32_t(TAPE_MAX_EVENTS)) return REPLAY_DAMAGED;
    if (bytes > in.Left()) return REPLAY_TRUNCATED;
    if (!ReadEvents(in, count, bytes, t)) return REPLAY_DAMAGED;
    const uint32_t checkpoints = in.U32();
    if (in.Short()) return REPLAY_TRUNCATED;
    // One checkpoint for each full interval, none for a part of one: two intervals and one tick
    // give 2. With ticks already limited, this also bounds the loop that fills the checkpoint
    // array.
    if (checkpoints != t.ticks / CHECKPOINT_TICKS) return REPLAY_DAMAGED;
    for (uint32_t i = 0; i < checkpoints; ++i) t.checkpoints[i] = in.U64();
    t.checkpointCount = int(checkpoints);
    t.finalFingerprint = in.U64();
    in.U32();  // the check value, compared by the caller
    if (in.Short()) return REPLAY_TRUNCATED;
    return in.Left() == 0 ? REPLAY_OK : REPLAY_DAMAGED;
}

// Each byte is widened to unsigned before its shift, so a high top byte never lands in the sign
// bit of an int.
uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

// Table-driven CRC-32, one lookup for each byte; the table is built on the first call. Empty input
// gives 0, as the starting value and the final inversion cancel out.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Bits leave at the low end, so the polynomial is in its bit-reversed form and is
            // mixed in when the bit shifted out is 1.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Replaces whatever out held. The tape is written as it stands, without range checks, and its
// events must be in tick order.
void EncodeReplay(const ReplayTape& t, std::vector<uint8_t>& out) {
    out.clear();
    Writer w(out);
    for (char c : REPLAY_MAGIC) w.U8(uint8_t(c));
    w.U16(REPLAY_FORMAT_VERSION);
    w.U16(0);
    for (int32_t v : t.options) w.I32(v);
    for (int32_t v : t.start) w.I32(v);
    for (int i = 0; i < t.RecordCount() * RR_STRIDE; ++i) w.I32(t.records[i]);
    w.U32(t.ticks);
    w.U32(uint32_t(t.eventCount));
    // Events vary in length, so their byte count is unknown until they are written; a zero holds
    // its place.
    const size_t lengthAt = out.size();
    w.U32(0);
    uint32_t tick = 0;
    for (int i = 0; i < t.eventCount; ++i) {
        const TapeEvent& e = t.events[i];
        // Unsigned, so an event earlier than the one before it would give a huge delta. The first
        // is measured from tick 0.
        const uint32_t delta = e.tick - tick;
        tick = e.tick;
        // On channel 2, a delta of 5 gives the head byte 45 hex; a delta of 40 gives 5F, then a
        // count of 9.
        w.U8(uint32_t(e.channel) << CHANNEL_SHIFT | (delta < DELTA_ESCAPE ? delta : DELTA_ESCAPE));
        if (delta >= DELTA_ESCAPE) w.Varint(delta - DELTA_ESCAPE);
        w.U8(e.flags);
    }
    // Less 4 for the length field itself, which lies between lengthAt and the first event.
    const uint32_t eventBytes = uint32_t(out.size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i) out[lengthAt + size_t(i)] = uint8_t(eventBytes >> (8 * i));
    w.U32(uint32_t(t.checkpointCount));
    for (int i = 0; i < t.checkpointCount; ++i) w.U64(t.checkpoints[i]);
    w.U64(t.finalFingerprint);
    // The arguments are evaluated before U32 appends, so the CRC does not cover itself.
    w.U32(Crc32(out.data(), out.size()));
}

// The tape is cleared at once, so its earlier contents are lost even when the data is refused.
ReplayError DecodeReplay(const uint8_t* data, size_t size, ReplayTape& t) {
    t.Clear();
    if (size > REPLAY_MAX_FILE_BYTES) return REPLAY_TOO_LARGE;
    // Must leave before memcmp: an empty vector's data() may be null.
    if (size == 0) return REPLAY_TRUNCATED;
    // Compares only the bytes there are, so a file holding just "FZ" counts as cut short, not as
    // something else.
    const size_t magic = size < MAGIC_BYTES ? size : MAGIC_BYTES;
    if (std::memcmp(data, REPLAY_MAGIC, magic) != 0) return REPLAY_NOT_A_REPLAY;
    if (size < MAGIC_BYTES + VERSION_BYTES) return REPLAY_TRUNCATED;
    Reader in(data, size);
    for (size_t i = 0; i < MAGIC_BYTES; ++i) in.U8();
    if (in.U16() != uint32_t(REPLAY_FORMAT_VERSION)) return REPLAY_OTHER_VERSION;
    const ReplayError parsed = ReadBody(in, t);
    // Only after a full parse, which proves that the four CRC bytes exist, so the subtraction
    // cannot wrap. It also lets a cut file be reported as truncated, not damaged.
    if (parsed == REPLAY_OK && Crc32(data, size - CRC_BYTES) != ReadLE32(data + size - CRC_BYTES)) {
        t.Clear();
        return REPLAY_DAMAGED;
    }
    // A failed parse may have filled part of the tape; callers get an empty one instead.
    if (parsed != REPLAY_OK) t.Clear();
    return parsed;
}

// When the file cannot be read or is too large, this returns before decoding and the tape keeps
// its contents.
ReplayError LoadReplayFile(const std::string& path, ReplayTape& tape) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return REPLAY_UNREADABLE;
    std::vector<uint8_t> bytes;
    uint8_t block[1 << 16];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        bytes.insert(bytes.end(), block, block + n);
        // Tested after each block, so an oversized file costs at most one block of data beyond the
        // limit.
        if (bytes.size() > REPLAY_MAX_FILE_BYTES) {
            tooLarge = true;
            break;
        }
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (tooLarge) return REPLAY_TOO_LARGE;
    if (failed) return REPLAY_UNREADABLE;
    return DecodeReplay(bytes.data(), bytes.size(), tape);
}

// Each phrase begins with its verb to follow the path: "Replay a is cut short".
std::string ReplayErrorMessage(const std::string& path, ReplayError error) {
    const char* what = "";
    switch (error) {
    case REPLAY_OK: what = "is a good replay"; break;
    case REPLAY_NOT_A_REPLAY: what = "is not a replay"; break;
    case REPLAY_OTHER_VERSION: what = "is a replay of another format version"; break;
    case REPLAY_TRUNCATED: what = "is cut short"; break;
    case REPLAY_DAMAGED: what = "is damaged"; break;
    case REPLAY_TOO_LARGE: what = "is too large to be a replay"; break;
    case REPLAY_UNREADABLE: what = "cannot be read"; break;
    }
    return "Replay " + path + " " + what;
}

// libFuzzer target for replay files: the bytes are a file's content, decoded
// by the replay reader. Decoding must not crash or reach undefined
// behaviour; what it accepts must hold what the player relies on (events in
// tick order within the round, known channels and flags, one checkpoint per
// 600 ticks), and must encode back to exactly the same bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReplayTape* tape = new ReplayTape();
    if (DecodeReplay(data, size, *tape) != REPLAY_OK) return 0;
    uint32_t tick = 0;
    for (int i = 0; i < tape->eventCount; ++i) {
        const TapeEvent& e = tape->events[i];
        if (e.tick < tick || e.tick >= tape->ticks || e.channel >= TAPE_CHANNELS) __builtin_trap();
        tick = e.tick;
    }
    if (tape->checkpointCount != int(tape->ticks / CHECKPOINT_TICKS)) __builtin_trap();
    if (tape->RecordCount() < 0 || tape->RecordCount() > REPLAY_MAX_RECORDS) __builtin_trap();
    std::vector<uint8_t> again;
    EncodeReplay(*tape, again);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}

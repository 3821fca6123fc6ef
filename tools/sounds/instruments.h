// The instruments the tunes are played on: drums, basses, chords and leads.
#pragma once
#include "tools/sounds/synth.h"

namespace synth {

enum class Instrument {
    Kick,
    Snare,
    Clap,
    HatClosed,
    HatOpen,
    Crash,
    Tom,
    ChipSnare,
    ChipHat,
    BassPluck,
    BassFunk,
    BassChip,
    Stab,
    Brass,
    Pad,
    ArpPluck,
    ChipArp,
    SawLead,
    KeysLead,
    ChipLead,
    Bell,
};

// One note: gateSeconds is how long the key is held; the buffer also holds
// the release, fading to silence at its end. Drums ignore hz except the tom.
Mono PlayNote(Instrument instrument, double hz, double gateSeconds, double velocity, Rng& rng);

}  // namespace synth

// The game's sound effects, one recipe per sound slot.
#pragma once
#include <vector>

#include "tools/sounds/synth.h"

namespace synth {

struct Effect {
    int slot;      // written as sfx/<slot, three digits>.wav
    Mono samples;  // finished: click-free ends, common loudness
};

// Renders every effect slot the game loads.
std::vector<Effect> MakeEffects();

}  // namespace synth

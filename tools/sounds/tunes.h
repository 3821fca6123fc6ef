// The three background tunes of a match, as note data.
#pragma once
#include "tools/sounds/score.h"

namespace synth {

Tune TuneA();  // bright, driving, G major, 140 bpm
Tune TuneB();  // funky shuffle, A minor, 126 bpm
Tune TuneC();  // fast chiptune, D major, 150 bpm

}  // namespace synth

// Plays note data on the instruments and mixes a stereo loop whose end joins
// its start without a seam.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/sounds/instruments.h"

namespace synth {

struct Note {
    int step;    // 16th-note step from the start of the song
    int length;  // in steps
    int pitch;   // MIDI note number
    float velocity;
};

struct Track {
    Instrument instrument;
    double gain = 1.0;
    double pan = 0.0;        // -1 left .. 1 right
    double panSpread = 0.0;  // alternate notes lean this far left and right
    double delaySend = 0.0;
    double reverbSend = 0.0;
    std::vector<Note> notes;
};

struct Song {
    int samplesPerStep = 4725;
    int steps = 0;
    double swing = 0.0;  // off-beat 16ths are late by this fraction of a step
    int delaySteps = 3;
    double delayFeedback = 0.35;
    uint64_t seed = 1;
    std::vector<Track> tracks;
};

// Interleaved stereo, exactly steps * samplesPerStep frames. Tails of notes
// and echoes that run past the end are wrapped onto the start, so the sound
// repeats seamlessly.
std::vector<float> RenderLoop(const Song& song);

}  // namespace synth

// Writing tunes as sections of bars: a chord per bar (or part of a bar),
// one-bar rhythm patterns for the drums and the accompaniment, written-out
// melodies for the lead. Compose turns them into the sequencer's note data.
//
// Patterns have one character per 16th-note step and repeat through the
// section (their length is a multiple of 16):
// - drums:  X accent, x hit, o ghost note, . nothing
// - bass:   R root, r soft root, 3 5 7 chord tones, O octave, - hold, . rest
// - chords: X accent, x chord, - hold, . rest
// - arpeggio: 0-9 chord tone (counting up through the octaves), - hold, . rest
// - fill (last bar of a section): S s snare, h m l toms high, mid, low
// Melodies are tokens "E5:3" (note and length in steps), "r:4" (rest) or
// "E5" (the previous length); "|" checks that a bar ends there.
// Chords are tokens "Am", "F#m7", "G:8" (a chord for 8 steps; a bar by
// default) with qualities m, 7, m7, maj7, 6, m6, sus2, sus4, dim, add9.
#pragma once
#include <string>
#include <vector>

#include "tools/sounds/sequencer.h"

namespace synth {

constexpr int STEPS_PER_BAR = 16;

enum Role {
    ROLE_KICK,
    ROLE_SNARE,
    ROLE_CLAP,
    ROLE_HAT,
    ROLE_OPEN_HAT,
    ROLE_BASS,
    ROLE_COMP,
    ROLE_PAD,
    ROLE_ARP,
    ROLE_LEAD,
    ROLE_COUNTER,
    ROLE_CRASH,  // struck at the start of sections marked Crash()
    ROLE_TOM,    // played by fills
    ROLE_COUNT
};

// How a role sounds in a tune. base is the lowest note of the register the
// chord tones are placed in (bass, chords, arpeggio), the transposition in
// semitones of a melody, or the low tom's note.
struct Voice {
    Instrument instrument = Instrument::Kick;
    double gain = 0.0;
    double pan = 0.0;
    double panSpread = 0.0;
    double delaySend = 0.0;
    double reverbSend = 0.0;
    int base = 0;
};

class Section {
public:
    Section(int bars, const char* chords) : bars_(bars), chords_(chords) {}
    Section& Part(Role role, const char* text) {
        parts_[role] = text;
        return *this;
    }
    Section& Fill(const char* text) {
        fill_ = text;
        return *this;
    }
    Section& Crash() {
        crash_ = true;
        return *this;
    }

    int bars() const { return bars_; }
    const char* chords() const { return chords_; }
    const char* part(int role) const { return parts_[role]; }
    const char* fill() const { return fill_; }
    bool crash() const { return crash_; }

private:
    int bars_;
    const char* chords_;
    const char* parts_[ROLE_COUNT] = {};
    const char* fill_ = nullptr;
    bool crash_ = false;
};

struct Tune {
    int samplesPerStep = 4725;
    double swing = 0.0;
    int delaySteps = 3;
    double delayFeedback = 0.35;
    uint64_t seed = 1;
    Voice voices[ROLE_COUNT];
    std::vector<Section> sections;
};

// Throws std::invalid_argument (naming the section and part) when the note
// data are malformed or a part does not fill its section exactly.
Song Compose(const Tune& tune);

}  // namespace synth

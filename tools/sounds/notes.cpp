/*
 * Reads note text in layers: letter and accidental give a pitch class, one octave digit turns that
 * into a MIDI number, and the string versions also require that the whole name was used up.
 */
#include "tools/sounds/notes.h"

#include <cctype>
#include <stdexcept>

#include "tools/sounds/synth.h"

namespace synth {
namespace {

constexpr int SEMITONES_PER_OCTAVE = 12;
// MIDI number of C in octave -1; C4 is 60.
constexpr int MIDI_OF_OCTAVE_ZERO_C = 12;
// Semitones above C of the letters A to G.
constexpr int LETTER_SEMITONE[] = {9, 11, 0, 2, 4, 5, 7};

}  // namespace

int ParsePitchClass(const char* text, int* length) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int at = 1, semitone = LETTER_SEMITONE[letter - 'A'];
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    *length = at;
    // The added octave keeps the remainder positive: Cb is 0 - 1 = -1 and becomes 11, while B# is
    // 12 and wraps to 0.
    return (semitone + SEMITONES_PER_OCTAVE) % SEMITONES_PER_OCTAVE;
}

int ParseNote(const char* text, int* length) {
    int at = 0;
    const int pitchClass = ParsePitchClass(text, &at);
    if (pitchClass < 0 || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    const int octave = text[at] - '0';
    *length = at + 1;
    // Cb and B# belong to the octave of their letter.
    int semitone = pitchClass;
    // Undoes the wrap of the pitch class, so Cb4 is 12 + 48 - 1 = 59, just below C4, and B#4 is
    // 72.
    if (text[1] == 'b' && pitchClass == SEMITONES_PER_OCTAVE - 1) semitone = -1;
    if (text[1] == '#' && pitchClass == 0) semitone = SEMITONES_PER_OCTAVE;
    return MIDI_OF_OCTAVE_ZERO_C + octave * SEMITONES_PER_OCTAVE + semitone;
}

int Midi(const std::string& name) {
    int length = 0;
    const int midi = ParseNote(name.c_str(), &length);
    // Comparing lengths refuses trailing characters: "C4x" parses 2 of its 3.
    if (midi < 0 || length != static_cast<int>(name.size())) throw std::invalid_argument("bad note name: " + name);
    return midi;
}

double Hz(const std::string& name) { return NoteHz(Midi(name)); }

}  // namespace synth

#include "tools/sounds/notes.h"

#include <cctype>
#include <stdexcept>

#include "tools/sounds/synth.h"

namespace synth {
namespace {

constexpr int kSemitonesPerOctave = 12;
// MIDI number of C in octave -1; C4 is 60.
constexpr int kMidiOfOctaveZeroC = 12;
// Semitones above C of the letters A to G.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

}  // namespace

int ParsePitchClass(const char* text, int* length) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int at = 1, semitone = kLetterSemitone[letter - 'A'];
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    *length = at;
    return (semitone + kSemitonesPerOctave) % kSemitonesPerOctave;
}

int ParseNote(const char* text, int* length) {
    int at = 0;
    const int pitchClass = ParsePitchClass(text, &at);
    if (pitchClass < 0 || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    const int octave = text[at] - '0';
    *length = at + 1;
    // Cb and B# belong to the octave of their letter.
    int semitone = pitchClass;
    if (text[1] == 'b' && pitchClass == kSemitonesPerOctave - 1) semitone = -1;
    if (text[1] == '#' && pitchClass == 0) semitone = kSemitonesPerOctave;
    return kMidiOfOctaveZeroC + octave * kSemitonesPerOctave + semitone;
}

int Midi(const std::string& name) {
    int length = 0;
    const int midi = ParseNote(name.c_str(), &length);
    if (midi < 0 || length != static_cast<int>(name.size())) throw std::invalid_argument("bad note name: " + name);
    return midi;
}

double Hz(const std::string& name) { return NoteHz(Midi(name)); }

}  // namespace synth

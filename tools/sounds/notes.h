// Note names ("C4", "F#5", "Bb3") as MIDI numbers and frequencies.
#pragma once
#include <string>

namespace synth {

// Parses a note name at the start of text; returns the MIDI number (C4 = 60)
// and sets *length to the characters used, or returns -1 if there is none.
int ParseNote(const char* text, int* length);

// Parses a pitch class ("C", "F#", "Bb") at the start of text: 0 (C) to 11,
// setting *length; -1 if there is none.
int ParsePitchClass(const char* text, int* length);

// MIDI number of a whole note name; throws std::invalid_argument otherwise.
int Midi(const std::string& name);

// Frequency of a note name, e.g. Hz("A4") = 440.
double Hz(const std::string& name);

}  // namespace synth

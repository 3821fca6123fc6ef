/*
 * Turns the text of a tune into lists of timed notes. Compose makes one track per role, then gives
 * each section a Context holding its first step, its length and its chords. The chords are parsed
 * before the parts, because bass, chord and arpeggio patterns look up the chord under each step.
 * The part writers count steps from the start of the section, and AddNote shifts them to song
 * time. Malformed text ends in Fail, whose exception abandons the whole song.
 */
#include "tools/sounds/score.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "tools/sounds/notes.h"

namespace synth {
namespace {

constexpr int OCTAVE = 12;
constexpr float ACCENT_VELOCITY = 1.0f;
constexpr float HIT_VELOCITY = 0.8f;
constexpr float GHOST_VELOCITY = 0.45f;
constexpr float SOFT_ROOT_VELOCITY = 0.6f;
constexpr float MELODY_VELOCITY = 0.9f;
// Tom steps above the low tom.
constexpr int MID_TOM = 3;
constexpr int HIGH_TOM = 7;

// A chord suffix and its tones in semitones above the root. Bass reads intervals[1] and
// intervals[2] without a check, so each entry needs at least three.
struct Quality {
    const char* name;
    std::vector<int> intervals;
};

const Quality QUALITIES[] = {
    {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
    {"maj7", {0, 4, 7, 11}}, {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},     {"dim", {0, 3, 6}},       {"add9", {0, 4, 7, 14}},
};

// Chords of a section lie end to end from step 0, without gaps; ChordAt depends on that order.
struct Chord {
    int from = 0, length = 0;  // steps within the section
    int root = 0;              // pitch class
    std::vector<int> intervals;
};

// Where the notes of a section go and how errors name it.
struct Context {
    const Tune& tune;
    Song& song;
    int firstStep;
    int steps;
    std::vector<Chord> chords;
    std::string where;
};

// Being noreturn lets functions that return a value end in a call to Fail without a return
// statement.
[[noreturn]] void Fail(const Context& c, const std::string& what) { throw std::invalid_argument(c.where + ": " + what); }

// Whitespace-separated tokens; a bar line is a token of its own even when
// it touches a note.
std::vector<std::string> Tokens(const char* text) {
    // Padding each bar line with spaces lets the stream split "C4|D4" into "C4", "|" and "D4".
    std::string spaced;
    for (const char* p = text; *p; ++p) {
        if (*p == '|') spaced += " | ";
        else spaced += *p;
    }
    std::istringstream in(spaced);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// "Sym" or "Sym:steps".
Chord ParseChord(const Context& c, const std::string& token, int from) {
    const size_t colon = token.find(':');
    // Without a colon, find gives npos and substr returns the whole token.
    const std::string symbol = token.substr(0, colon);
    Chord chord;
    chord.from = from;
    // "G:8" lasts 8 steps and "Am" a full bar of 16. atoi yields 0 for text that is not a number,
    // which the length check below refuses.
    chord.length = colon == std::string::npos ? STEPS_PER_BAR : std::atoi(token.c_str() + colon + 1);
    int used = 0;
    chord.root = ParsePitchClass(symbol.c_str(), &used);
    if (chord.root < 0 || chord.length <= 0) Fail(c, "bad chord " + token);
    // Compares everything after the root, so "F#m7", with 2 characters used, matches "m7" but not
    // "m". A bare root matches the empty name, the major triad.
    for (const Quality& q : QUALITIES)
        if (symbol.compare(used, std::string::npos, q.name) == 0) chord.intervals = q.intervals;
    if (chord.intervals.empty()) Fail(c, "unknown chord quality " + token);
    return chord;
}

std::vector<Chord> ParseChords(const Context& c, const char* text) {
    std::vector<Chord> chords;
    int at = 0;
    for (const std::string& token : Tokens(text)) {
        chords.push_back(ParseChord(c, token, at));
        at += chords.back().length;
    }
    // The lengths have to add up exactly: "Am G:8 F:8" covers 16 + 8 + 8 = 32 steps and fits a
    // section of two bars only.
    if (at != c.steps) Fail(c, "chords cover " + std::to_string(at) + " steps, not " + std::to_string(c.steps));
    return chords;
}

// Finds the first chord that ends after the step. With chords of 16 and 8 steps, step 15 is in the
// first and step 16 in the second.
const Chord& ChordAt(const Context& c, int step) {
    for (const Chord& chord : c.chords)
        if (step < chord.from + chord.length) return chord;
    return c.chords.back();
}

// The pitch of pitch class pc in the octave starting at base.
int Place(int pc, int base) { return base + ((pc - base) % OCTAVE + OCTAVE) % OCTAVE; }

// The chord's tones placed in the octave from base, lowest first.
std::vector<int> Voicing(const Chord& chord, int base) {
    // Folding each tone into the same octave gives inversions: G major (7, 11, 14) from base 60
    // becomes 67, 71, 62 and is sorted to 62, 67, 71. The arpeggio digits count through this
    // sorted order, not from the root.
    std::vector<int> tones;
    for (int interval : chord.intervals) tones.push_back(Place(chord.root + interval, base));
    std::sort(tones.begin(), tones.end());
    return tones;
}

// The role serves as the track index, which holds because Compose adds one track per voice in role
// order.
Track& TrackFor(Context& c, Role role) { return c.song.tracks[role]; }

void AddNote(Context& c, Role role, int step, int length, int pitch, float velocity) {
    TrackFor(c, role).notes.push_back({c.firstStep + step, length, pitch, velocity});
}

// Hands the pattern back so that callers can check and measure it in one expression. Refusing an
// empty pattern also keeps their s % length from dividing by zero.
const char* Checked(const Context& c, const char* pattern, const char* partName) {
    const size_t length = std::strlen(pattern);
    if (length == 0 || length % STEPS_PER_BAR != 0)
        Fail(c, std::string(partName) + " pattern length is not whole bars");
    return pattern;
}

// A result of 0 means a rest, and Drums then adds no note.
float DrumVelocity(const Context& c, char symbol) {
    switch (symbol) {
    case 'X': return ACCENT_VELOCITY;
    case 'x': return HIT_VELOCITY;
    case 'o': return GHOST_VELOCITY;
    case '.': return 0.0f;
    }
    Fail(c, std::string("bad drum symbol ") + symbol);
}

void Drums(Context& c, Role role, const char* pattern, int steps) {
    const size_t length = std::strlen(Checked(c, pattern, "drum"));
    for (int s = 0; s < steps; ++s) {
        // The modulo repeats the pattern: 16 characters play four times in a section of 64 steps.
        const float velocity = DrumVelocity(c, pattern[s % length]);
        // Drum hits share one fixed pitch and last one step; only the velocity differs.
        if (velocity > 0) AddNote(c, role, s, 1, Midi("C4"), velocity);
    }
}

// Walks a step pattern: '-' extends the sounding notes, '.' ends them, any
// other symbol ends them and starts the notes start(step, symbol) returns.
template <class Start>
void Steps(Context& c, Role role, const char* pattern, Start start) {
    const size_t length = std::strlen(Checked(c, pattern, "step"));
    Track& track = TrackFor(c, role);
    // Indices into the track's notes, not pointers, since adding notes can move the vector's
    // storage. The list is local, so a hold never reaches back into the previous section.
    std::vector<size_t> sounding;
    for (int s = 0; s < c.steps; ++s) {
        const char symbol = pattern[s % length];
        if (symbol == '-') {
            // Notes start with length 1 and grow with each hold: "x--." gives one note of 3 steps.
            // After a rest the list is empty, so a hold there does nothing.
            for (size_t i : sounding) ++track.notes[i].length;
            continue;
        }
        sounding.clear();
        if (symbol == '.') continue;
        for (const auto& [pitch, velocity] : start(s, symbol)) {
            // The index is taken before AddNote appends, so it is that of the new note.
            sounding.push_back(track.notes.size());
            AddNote(c, role, s, 1, pitch, velocity);
        }
    }
}

using Hits = std::vector<std::pair<int, float>>;

void Bass(Context& c, const char* pattern) {
    const int base = c.tune.voices[ROLE_BASS].base;
    Steps(c, ROLE_BASS, pattern, [&](int s, char symbol) -> Hits {
        const Chord& chord = ChordAt(c, s);
        // Only the root is folded into the octave above base. The other symbols add to it, so they
        // always sound above the root, up to 14 semitones for the add9 chord.
        const int root = Place(chord.root, base);
        const std::vector<int>& iv = chord.intervals;
        switch (symbol) {
        case 'R': return {{root, ACCENT_VELOCITY}};
        case 'r': return {{root, SOFT_ROOT_VELOCITY}};
        case 'O': return {{root + OCTAVE, HIT_VELOCITY}};
        // Picks the chord's second tone whatever it is: the fourth in a sus4 chord, the second in
        // a sus2.
        case '3': return {{root + iv[1], HIT_VELOCITY}};
        case '5': return {{root + iv[2], HIT_VELOCITY}};
        // Plays the fourth tone if the chord has one, such as the sixth of "6". A triad has none
        // and plays the octave instead.
        case '7': return {{root + (iv.size() > 3 ? iv[3] : OCTAVE), HIT_VELOCITY}};
        }
        Fail(c, std::string("bad bass symbol ") + symbol);
    });
}

void Chords(Context& c, Role role, const char* pattern) {
    const int base = c.tune.voices[role].base;
    Steps(c, role, pattern, [&](int s, char symbol) -> Hits {
        if (symbol != 'x' && symbol != 'X') Fail(c, std::string("bad chord symbol ") + symbol);
        Hits hits;
        const float velocity = symbol == 'X' ? ACCENT_VELOCITY : HIT_VELOCITY;
        // Every tone of the voicing becomes a note of its own, and a following hold lengthens them
        // all together.
        for (int pitch : Voicing(ChordAt(c, s), base)) hits.push_back({pitch, velocity});
        return hits;
    });
}

void Arpeggio(Context& c, const char* pattern) {
    const int base = c.tune.voices[ROLE_ARP].base;
    Steps(c, ROLE_ARP, pattern, [&](int s, char symbol) -> Hits {
        if (symbol < '0' || symbol > '9') Fail(c, std::string("bad arpeggio symbol ") + symbol);
        const std::vector<int> tones = Voicing(ChordAt(c, s), base);
        const int index = symbol - '0', count = static_cast<int>(tones.size());
        // Digits past the last tone start over an octave higher: with three tones, 4 is tone 1
        // raised by 12 semitones, and 9 is tone 0 raised by 36.
        return {{tones[index % count] + OCTAVE * (index / count), HIT_VELOCITY}};
    });
}

void Melody(Context& c, Role role, const char* text) {
    const int transpose = c.tune.voices[role].base;
    // length carries over from token to token, so "E5:3 G5" makes both notes 3 steps long.
    // Starting at 0 makes the first note or rest state its own length.
    int at = 0, length = 0;
    for (const std::string& token : Tokens(text)) {
        if (token == "|") {
            // Bar lines add no time; they only verify that the lengths so far fill whole bars.
            if (at % STEPS_PER_BAR != 0) Fail(c, "bar line at step " + std::to_string(at));
            continue;
        }
        const size_t colon = token.find(':');
        if (colon != std::string::npos) length = std::atoi(token.c_str() + colon + 1);
        const std::string name = token.substr(0, colon);
        if (length <= 0) Fail(c, "note without length: " + token);
        // A rest adds no note, but its length still moves the position on. Midi throws its own
        // error for a bad name, without the section in front.
        if (name != "r") AddNote(c, role, at, length, Midi(name) + transpose, MELODY_VELOCITY);
        at += length;
    }
    if (at != c.steps) Fail(c, "melody lasts " + std::to_string(at) + " steps, not " + std::to_string(c.steps));
}

// Writes one bar over the section's last 16 steps, so in a section of 4 bars it starts at step 48.
// Unlike the patterns, it neither repeats nor holds.
void Fill(Context& c, const char* pattern) {
    if (std::strlen(pattern) != STEPS_PER_BAR) Fail(c, "a fill is one bar");
    const int lastBar = c.steps - STEPS_PER_BAR, lowTom = c.tune.voices[ROLE_TOM].base;
    for (int s = 0; s < STEPS_PER_BAR; ++s) {
        const int step = lastBar + s;
        switch (pattern[s]) {
        case 'S': AddNote(c, ROLE_SNARE, step, 1, Midi("C4"), ACCENT_VELOCITY); break;
        case 's': AddNote(c, ROLE_SNARE, step, 1, Midi("C4"), HIT_VELOCITY); break;
        // The three toms are one instrument at different pitches: the low tom's note, 3 semitones
        // above it and 7 above it.
        case 'h': AddNote(c, ROLE_TOM, step, 1, lowTom + HIGH_TOM, HIT_VELOCITY); break;
        case 'm': AddNote(c, ROLE_TOM, step, 1, lowTom + MID_TOM, HIT_VELOCITY); break;
        case 'l': AddNote(c, ROLE_TOM, step, 1, lowTom, HIT_VELOCITY); break;
        case '.': break;
        default: Fail(c, std::string("bad fill symbol ") + pattern[s]);
        }
    }
}

void ComposeSection(Context& c, const Section& section) {
    // A fill takes the place of the backbeat in the section's last bar.
    const int beatSteps = section.fill() ? c.steps - STEPS_PER_BAR : c.steps;
    for (int role = 0; role < ROLE_COUNT; ++role) {
        const char* part = section.part(role);
        if (!part) continue;
        switch (role) {
        case ROLE_KICK:
        case ROLE_HAT:
        case ROLE_OPEN_HAT: Drums(c, static_cast<Role>(role), part, c.steps); break;
        // Just these two stop a bar early when there is a fill, at step 48 of 64 for example. Kick
        // and hats play on beneath it.
        case ROLE_SNARE:
        case ROLE_CLAP: Drums(c, static_cast<Role>(role), part, beatSteps); break;
        case ROLE_BASS: Bass(c, part); break;
        case ROLE_COMP:
        case ROLE_PAD: Chords(c, static_cast<Role>(role), part); break;
        case ROLE_ARP: Arpeggio(c, part); break;
        case ROLE_LEAD:
        case ROLE_COUNTER: Melody(c, static_cast<Role>(role), part); break;
        // Crash and tom end up here if given a part, since their notes come from crash() and
        // fill() below.
        default: Fail(c, "role " + std::to_string(role) + " takes no part");
        }
    }
    if (section.fill()) Fill(c, section.fill());
    if (section.crash()) AddNote(c, ROLE_CRASH, 0, 1, Midi("C4"), ACCENT_VELOCITY);
}

}  // namespace

Song Compose(const Tune& tune) {
    Song song;
    song.samplesPerStep = tune.samplesPerStep;
    song.swing = tune.swing;
    song.delaySteps = tune.delaySteps;
    song.delayFeedback = tune.delayFeedback;
    song.seed = tune.seed;
    // Every voice gets a track, even one that no section plays, so that a role's number stays its
    // track's index.
    for (const Voice& v : tune.voices) {
        Track track;
        track.instrument = v.instrument;
        track.gain = v.gain;
        track.pan = v.pan;
        track.panSpread = v.panSpread;
        track.delaySend = v.delaySend;
        track.reverbSend = v.reverbSend;
        song.tracks.push_back(track);
    }
    int step = 0, index = 0;
    for (const Section& section : tune.sections) {
        // The chords start empty and are filled in next, because ParseChords itself needs the
        // section's length and its name for errors. Sections are numbered from 1 in messages.
        Context c{tune, song, step, section.bars() * STEPS_PER_BAR, {}, "section " + std::to_string(++index)};
        c.chords = ParseChords(c, section.chords());
        ComposeSection(c, section);
        // Sections follow each other directly: after one of 4 bars the next begins at step 64, and
        // the final sum is the loop's length.
        step += c.steps;
    }
    song.steps = step;
    return song;
}

}  // namespace synth

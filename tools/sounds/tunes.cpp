/*
 * Builds three complete tunes as plain data; no audio is rendered here. Each tune function sets
 * timing, delay and seed, assigns a voice to every role it uses, then appends sections in order. A
 * section joins a bar count and a chord string to one pattern per role, and small helpers build
 * the arrangements that recur with another melody or fill. Patterns hold sixteen characters, one
 * per step of a four-beat bar, while melodies spell out notes with lengths in steps. The role is
 * the only link between a part and its voice, so the two must be kept in agreement.
 */
#include "tools/sounds/tunes.h"

namespace synth {
namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int STEPS_PER_BEAT = 4;

// Multiplication and remainder run left to right, so the exact number of samples in a minute is
// tested. At 44100 Hz that is 2646000: 140 bpm makes 560 steps a minute of 4725 samples each with
// nothing over, whereas 145 bpm makes 580 steps and leaves 40. The tempo must not be zero.
constexpr bool WholeSamplesPerStep(int bpm) { return SAMPLE_RATE * SECONDS_PER_MINUTE % (bpm * STEPS_PER_BEAT) == 0; }
// Whole samples per step keep every bar the same length to the sample.
constexpr int SamplesPerStep(int bpm) { return SAMPLE_RATE * SECONDS_PER_MINUTE / (bpm * STEPS_PER_BEAT); }

// A new tempo belongs in the assertion below as well, because SamplesPerStep divides integers and
// would drop a remainder silently.
constexpr int BPM_A = 140, BPM_B = 126, BPM_C = 150;
// Together these tempos need a sample rate divisible by 420: 140 bpm needs a multiple of 28, 126 a
// multiple of 42 and 150 a multiple of 10. A rate of 44100 passes, while 48000 would stop the
// build.
static_assert(WholeSamplesPerStep(BPM_A) && WholeSamplesPerStep(BPM_B) && WholeSamplesPerStep(BPM_C));

// Keeps each voice to one table row. The five doubles are told apart by position alone, so
// swapping pan and spread still compiles. Tune A's tom row, 0.6, 0.0, 0.4, 0.0, 0.1, 45, means
// gain 0.6, pan 0, spread 0.4, no delay, reverb 0.1 and base 45.
Voice V(Instrument instrument, double gain, double pan, double spread, double delay, double reverb, int base = 0) {
    return {instrument, gain, pan, spread, delay, reverb, base};
}

// Drum grooves and fills shared by the tunes.
const char* const FOUR_ON_FLOOR = "x...x...x...x...";
// Counting steps from zero, the hits fall on 4 and 12, the second and fourth beats.
const char* const BACKBEAT = "....x.......x...";
const char* const EIGHTH_HATS = "x.x.x.x.x.x.x.x.";
const char* const FILL_TOMS = "....s...s.s.hhml";
// Leaves the first two beats empty, then plays every step, changing from s to S for the last beat.
const char* const FILL_ROLL = "........ssssSSSS";
const char* const FILL_SNARE = "....s.......sSsS";

// ---- Tune A: G major, a bright pop-rock drive with a saw lead. ----

const char* const MELODY_A1 =
    "D5:2 B4:2 D5:2 G5:4 F#5:2 E5:2 D5:2 | A4:2 D5:2 F#5:4 E5:2 D5:2 A4:4 |"
    "B4:2 E5:2 G5:4 F#5:2 E5:2 B4:2 E5:2 | G5:6 E5:2 C5:4 D5:4 |"
    "D5:2 B4:2 D5:2 G5:4 A5:2 B5:4 | A5:2 F#5:2 D5:4 A5:2 F#5:2 D5:2 E5:2 |"
    "E5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:4 | F#5:4 E5:2 D5:2 A4:8 |";
// Lengths count steps, so every bar must add up to 16; the first is 2+2+2+4+2+2+2. Bars one to
// four equal MELODY_A1, and the rest differ because the chords do: bar five spells Am with C5, E5
// and A5. Adjacent literals join with nothing between them, so the space and bar line ending each
// row keep its last note from running into the next row's first.
const char* const MELODY_A2 =
    "D5:2 B4:2 D5:2 G5:4 F#5:2 E5:2 D5:2 | A4:2 D5:2 F#5:4 E5:2 D5:2 A4:4 |"
    "B4:2 E5:2 G5:4 F#5:2 E5:2 B4:2 E5:2 | G5:6 E5:2 C5:4 D5:4 |"
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 | D5:2 F#5:2 A5:4 C6:2 B5:2 A5:2 F#5:2 |"
    "G5:8 B5:2 A5:2 G5:2 D5:2 | G5:4 r:4 D5:2 E5:2 F#5:2 G5:2 |";
// Bars that open 3+3+2 place their notes on steps 0, 3 and 6, pulling against the beat before the
// fourth note lands on step 8.
const char* const MELODY_AB =
    "E5:3 G5:3 E5:2 C5:4 r:4 | F#5:3 A5:3 F#5:2 D5:4 r:4 |"
    "D5:3 F#5:3 B5:2 A5:4 F#5:4 | G5:6 F#5:2 E5:8 |"
    "E5:3 G5:3 C6:2 B5:4 G5:4 | A5:3 F#5:3 D6:2 C6:4 A5:4 |"
    "B5:6 A5:2 G5:4 E5:4 | F#5:4 A5:4 D6:4 C6:2 A5:2 |";
// Rests count towards the bar too: the second bar is 2+2+2+2+6 plus r:2, which makes 16.
const char* const MELODY_AC =
    "B5:2 B5:2 A5:2 G5:2 E5:4 G5:2 A5:2 | G5:2 E5:2 C5:2 E5:2 G5:6 r:2 |"
    "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 | F#5:4 E5:2 F#5:2 A5:8 |"
    "B5:2 B5:2 A5:2 G5:2 E5:4 G5:2 B5:2 | C6:4 B5:2 A5:2 G5:4 E5:4 |"
    "A5:2 C6:2 B5:2 A5:2 E5:4 G5:4 | F#5:4 D5:4 E5:2 F#5:2 A5:4 |";
// Four bars long because the section that plays it has four chords.
const char* const BELLS_A_BREAK = "G5:8 E5:8 | F#5:8 A5:8 | B5:12 G5:4 | A5:16 |";

// Bass patterns contain no note names, so one string can serve under every chord of a section.
const char* const BASS_DRIVE = "R.R.O.R.R.R.O.5.";
const char* const HATS_A = "o.x.o.x.o.x.o.x.";

// Holds what tune A's verses share. The length is fixed at eight bars, so chords needs eight
// entries and melody eight bars. The section is returned by value, which lets a caller chain
// further calls such as Crash() before storing it.
Section VerseA(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(ROLE_KICK, "x.....x...x.....")
        .Part(ROLE_SNARE, BACKBEAT)
        .Part(ROLE_HAT, HATS_A)
        .Part(ROLE_BASS, BASS_DRIVE)
        .Part(ROLE_COMP, "..x...x...x...x.")
        .Part(ROLE_LEAD, melody)
        .Fill(fill);
}

}  // namespace

// The sections add up to 48 bars, or 768 steps; at 44100 Hz that is 3628800 samples, about 82
// seconds. The last chord is D, the dominant of G, so a repeat leads naturally back to the opening
// chord.
Tune TuneA() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(BPM_A);
    // Three steps are three quarters of a beat, so echoes at this spacing fall between the beats.
    t.delaySteps = 3;
    t.delayFeedback = 0.35;
    // A constant seed keeps the returned data identical on every call; each tune has its own.
    t.seed = 0xA;
    t.voices[ROLE_KICK] = V(Instrument::Kick, 0.55, 0.0, 0.0, 0.0, 0.02);
    t.voices[ROLE_SNARE] = V(Instrument::Snare, 0.8, 0.05, 0.0, 0.0, 0.12);
    t.voices[ROLE_CLAP] = V(Instrument::Clap, 0.45, -0.1, 0.0, 0.0, 0.15);
    t.voices[ROLE_HAT] = V(Instrument::HatClosed, 0.25, 0.3, 0.0, 0.0, 0.0);
    t.voices[ROLE_OPEN_HAT] = V(Instrument::HatOpen, 0.18, 0.3, 0.0, 0.0, 0.05);
    t.voices[ROLE_CRASH] = V(Instrument::Crash, 0.2, -0.3, 0.0, 0.0, 0.1);
    t.voices[ROLE_TOM] = V(Instrument::Tom, 0.6, 0.0, 0.4, 0.0, 0.1, 45);
    // Bass, comp, pad and arp patterns carry no octave, and these rows give them a nonzero base.
    // Lead and counter melodies spell out their octaves, and their base here is 0.
    t.voices[ROLE_BASS] = V(Instrument::BassPluck, 0.5, 0.0, 0.0, 0.0, 0.0, 31);
    t.voices[ROLE_COMP] = V(Instrument::Stab, 0.18, -0.35, 0.0, 0.1, 0.15, 55);
    t.voices[ROLE_PAD] = V(Instrument::Pad, 0.1, 0.0, 0.0, 0.0, 0.3, 55);
    t.voices[ROLE_ARP] = V(Instrument::ArpPluck, 0.14, 0.0, 0.5, 0.25, 0.1, 67);
    t.voices[ROLE_LEAD] = V(Instrument::SawLead, 0.33, 0.1, 0.0, 0.22, 0.15, 0);
    t.voices[ROLE_COUNTER] = V(Instrument::Bell, 0.3, -0.2, 0.0, 0.35, 0.25, 0);

    t.sections.push_back(Section(4, "G C G D")
                             .Part(ROLE_KICK, "x.......x.......")
                             .Part(ROLE_HAT, HATS_A)
                             .Part(ROLE_BASS, BASS_DRIVE)
                             .Part(ROLE_ARP, "0.1.2.3.2.1.0.1.")
                             .Fill(FILL_TOMS)
                             .Crash());
    t.sections.push_back(VerseA("G D Em C G D C D", MELODY_A1, FILL_SNARE).Crash());
    // The chords part from the first verse at bar five, exactly where MELODY_A2 does, so neither
    // string can be changed alone.
    t.sections.push_back(VerseA("G D Em C Am D G G", MELODY_A2, FILL_TOMS));
    // The kick thins out to steps 0 and 8 while pad and arp enter, which sets this section apart
    // from the verses around it.
    t.sections.push_back(Section(8, "C D Bm Em C D Em D")
                             .Part(ROLE_KICK, "x.......x.......")
                             .Part(ROLE_SNARE, BACKBEAT)
                             .Part(ROLE_HAT, EIGHTH_HATS)
                             .Part(ROLE_BASS, "R---R.5.R---R.O.")
                             .Part(ROLE_PAD, "x---------------")
                             .Part(ROLE_ARP, "0.1.2.3.4.3.2.1.")
                             .Part(ROLE_LEAD, MELODY_AB)
                             .Fill(FILL_SNARE)
                             .Crash());
    // The closed-hat string is silent on steps 2, 6, 10 and 14, exactly where the open hat plays,
    // so the two patterns need editing together. The clap doubles the snare by using the same
    // string.
    t.sections.push_back(Section(8, "Em C G D Em C Am D")
                             .Part(ROLE_KICK, FOUR_ON_FLOOR)
                             .Part(ROLE_SNARE, BACKBEAT)
                             .Part(ROLE_CLAP, BACKBEAT)
                             .Part(ROLE_HAT, "xo.oxo.oxo.oxo.o")
                             .Part(ROLE_OPEN_HAT, "..x...x...x...x.")
                             .Part(ROLE_BASS, "R.RRO.R.R.RRO.5.")
                             .Part(ROLE_COMP, "x..x..x...x..x..")
                             .Part(ROLE_LEAD, MELODY_AC)
                             .Fill(FILL_TOMS)
                             .Crash());
    // Kick and snare have no part in this break, so the closing roll is what leads back into the
    // verse and its crash.
    t.sections.push_back(Section(4, "C D Em D")
                             .Part(ROLE_HAT, "..x...x...x...x.")
                             .Part(ROLE_BASS, "R-------R-------")
                             .Part(ROLE_PAD, "x---------------")
                             .Part(ROLE_ARP, "0.1.2.3.4.3.2.1.")
                             .Part(ROLE_COUNTER, BELLS_A_BREAK)
                             .Fill(FILL_ROLL));
    t.sections.push_back(VerseA("G D Em C G D C D", MELODY_A1, FILL_TOMS).Crash());
    return t;
}

namespace {

// ---- Tune B: A minor, a funky shuffle with electric-piano lead. ----

const char* const MELODY_B1 =
    "E5:3 E5:3 C5:2 A4:2 C5:2 E5:2 D5:2 | C5:3 C5:3 A4:2 F4:2 A4:2 C5:2 D5:2 |"
    "D5:3 D5:3 B4:2 G4:2 B4:2 D5:2 E5:2 | G5:4 E5:2 D5:2 B4:4 r:4 |"
    "E5:3 E5:3 C5:2 A4:2 C5:2 E5:2 A5:2 | A5:3 G5:3 F5:2 C5:4 F5:2 E5:2 |"
    "D5:3 B4:3 G4:2 B4:2 D5:2 F5:2 E5:2 | E5:4 D5:2 B4:2 G#4:8 |";
// Runs over the same chords as MELODY_B1. Bar four has G5 over Em, but bar eight has G#5 because
// its chord is E major; swapping those chords would clash with the tune.
const char* const MELODY_B2 =
    "A5:3 G5:3 E5:2 C5:2 E5:2 G5:2 A5:2 | A5:3 F5:3 C5:2 A4:2 C5:2 F5:2 G5:2 |"
    "B5:3 G5:3 D5:2 B4:2 D5:2 G5:2 A5:2 | B5:4 G5:2 E5:2 G5:4 r:4 |"
    "C6:3 B5:3 A5:2 E5:4 A5:2 B5:2 | C6:3 A5:3 F5:2 C5:4 E5:2 F5:2 |"
    "G5:3 D5:3 B4:2 D5:2 F5:2 G5:2 F5:2 | E5:4 G#5:4 B5:4 E5:4 |";
// The last two bars are both E major, hence the G#5 in each, while bar three keeps G5 over Em.
const char* const MELODY_BB =
    "A5:6 G5:2 F5:4 C5:4 | B5:6 A5:2 G5:4 D5:4 | G5:6 E5:2 B4:4 E5:4 | A5:8 C6:4 B5:4 |"
    "C6:6 A5:2 F5:4 A5:4 | D6:6 B5:2 G5:4 B5:4 | G#5:4 B5:4 E6:4 D6:4 | B5:8 G#5:4 E5:4 |";
const char* const BELLS_B_BREAK = "A5:8 C6:8 | B5:8 D6:8 | C6:8 E6:8 | B5:16 |";
// Shortens the opening figure of MELODY_B1 to 3+3+2+8, so each of the first three bars settles on
// a long note.
const char* const MELODY_B_OUTRO =
    "E5:3 E5:3 C5:2 A4:8 | C5:3 C5:3 A4:2 F4:8 | D5:3 D5:3 B4:2 G4:8 | G#4:4 B4:4 E5:8 |";

const char* const BASS_FUNK = "R..R..R.O..R.5.O";
// The first three hits, on steps 0, 3 and 6, coincide with notes in BASS_FUNK; moving one without
// the other loosens the groove.
const char* const KICK_FUNK = "x..x..x...x.....";
const char* const HATS_FUNK = "xoxoxoxoxoxoxoxo";
const char* const STABS_FUNK = "..X..x....X..x..";

// Tune B's counterpart to VerseA, with the same eight-bar requirement for chords and melody. The
// snare and clap share one string, so they strike together.
Section GrooveB(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(ROLE_KICK, KICK_FUNK)
        .Part(ROLE_SNARE, BACKBEAT)
        .Part(ROLE_CLAP, BACKBEAT)
        .Part(ROLE_HAT, HATS_FUNK)
        .Part(ROLE_BASS, BASS_FUNK)
        .Part(ROLE_COMP, STABS_FUNK)
        .Part(ROLE_LEAD, melody)
        .Fill(fill);
}

}  // namespace

// The sections add up to 44 bars, or 704 steps of 5250 samples at 44100 Hz, about 84 seconds. The
// closing E chord is the dominant of A minor and leads back to the start.
Tune TuneB() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(BPM_B);
    // The patterns are written on an even grid, so the shuffle has to come from this value.
    // Neither of the other tunes assigns swing, which leaves them with Tune's own default.
    t.swing = 0.14;
    t.delaySteps = 6;
    t.delayFeedback = 0.3;
    t.seed = 0xB;
    t.voices[ROLE_KICK] = V(Instrument::Kick, 0.55, 0.0, 0.0, 0.0, 0.02);
    t.voices[ROLE_SNARE] = V(Instrument::Snare, 0.7, 0.0, 0.0, 0.0, 0.15);
    t.voices[ROLE_CLAP] = V(Instrument::Clap, 0.45, 0.1, 0.0, 0.0, 0.2);
    t.voices[ROLE_HAT] = V(Instrument::HatClosed, 0.22, -0.3, 0.0, 0.0, 0.0);
    t.voices[ROLE_OPEN_HAT] = V(Instrument::HatOpen, 0.18, -0.3, 0.0, 0.0, 0.05);
    t.voices[ROLE_CRASH] = V(Instrument::Crash, 0.2, 0.3, 0.0, 0.0, 0.1);
    t.voices[ROLE_TOM] = V(Instrument::Tom, 0.6, 0.0, 0.4, 0.0, 0.1, 43);
    t.voices[ROLE_BASS] = V(Instrument::BassFunk, 0.45, 0.0, 0.0, 0.0, 0.0, 33);
    t.voices[ROLE_COMP] = V(Instrument::Brass, 0.18, 0.3, 0.0, 0.12, 0.15, 57);
    t.voices[ROLE_PAD] = V(Instrument::Pad, 0.1, 0.0, 0.0, 0.0, 0.3, 52);
    t.voices[ROLE_ARP] = V(Instrument::ArpPluck, 0.12, 0.0, 0.5, 0.25, 0.1, 69);
    t.voices[ROLE_LEAD] = V(Instrument::KeysLead, 0.4, -0.1, 0.0, 0.2, 0.2, 0);
    t.voices[ROLE_COUNTER] = V(Instrument::Bell, 0.3, 0.2, 0.0, 0.35, 0.25, 0);

    t.sections.push_back(Section(4, "Am F Am G")
                             .Part(ROLE_KICK, KICK_FUNK)
                             .Part(ROLE_HAT, HATS_FUNK)
                             .Part(ROLE_BASS, BASS_FUNK)
                             .Fill(FILL_SNARE)
                             .Crash());
    t.sections.push_back(GrooveB("Am F G Em Am F G E", MELODY_B1, FILL_TOMS).Crash());
    // The extra open hat, on steps 2 and 10, distinguishes this pass from the one before, since
    // both share GrooveB and its chords.
    t.sections.push_back(GrooveB("Am F G Em Am F G E", MELODY_B2, FILL_SNARE).Part(ROLE_OPEN_HAT, "..x.......x....."));
    t.sections.push_back(Section(8, "F G Em Am F G E E")
                             .Part(ROLE_KICK, "x.......x.x.....")
                             .Part(ROLE_SNARE, BACKBEAT)
                             .Part(ROLE_HAT, EIGHTH_HATS)
                             .Part(ROLE_OPEN_HAT, "......x.......x.")
                             .Part(ROLE_BASS, "R-----R.R-----5.")
                             .Part(ROLE_PAD, "x---------------")
                             .Part(ROLE_ARP, "0.1.2.1.0.1.2.1.")
                             .Part(ROLE_LEAD, MELODY_BB)
                             .Fill(FILL_TOMS)
                             .Crash());
    t.sections.push_back(Section(4, "F G Am E")
                             .Part(ROLE_HAT, "..x...x...x...x.")
                             .Part(ROLE_BASS, "R-------R-------")
                             .Part(ROLE_PAD, "x---------------")
                             .Part(ROLE_COUNTER, BELLS_B_BREAK)
                             .Fill(FILL_ROLL));
    t.sections.push_back(GrooveB("Am F G Em Am F G E", MELODY_B1, FILL_SNARE).Crash());
    // Written out in full because GrooveB is fixed at eight bars and this ending has four; it also
    // leaves out the clap.
    t.sections.push_back(Section(4, "Am F G E")
                             .Part(ROLE_KICK, KICK_FUNK)
                             .Part(ROLE_SNARE, BACKBEAT)
                             .Part(ROLE_HAT, HATS_FUNK)
                             .Part(ROLE_BASS, BASS_FUNK)
                             .Part(ROLE_COMP, STABS_FUNK)
                             .Part(ROLE_LEAD, MELODY_B_OUTRO)
                             .Fill(FILL_TOMS));
    return t;
}

namespace {

// ---- Tune C: D major, a fast eight-bit chase with pulse lead and arpeggios. ----

const char* const MELODY_C1 =
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4 | E5:2 A5:2 C#6:2 A5:2 E5:2 A5:2 C#6:4 |"
    "D6:2 C#6:2 B5:2 F#5:2 D5:2 F#5:2 B5:4 | G5:4 A5:2 B5:2 A5:4 G5:2 F#5:2 |"
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:2 E6:2 | C#6:2 A5:2 E5:2 A5:2 C#6:2 E6:2 A6:4 |"
    "G6:4 F#6:2 E6:2 D6:4 B5:4 | C#6:4 A5:4 E5:4 C#5:2 E5:2 |";
// Shares bars one to four with MELODY_C1, then follows the chords Em A D D in place of D A G A.
const char* const MELODY_C2 =
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4 | E5:2 A5:2 C#6:2 A5:2 E5:2 A5:2 C#6:4 |"
    "D6:2 C#6:2 B5:2 F#5:2 D5:2 F#5:2 B5:4 | G5:4 A5:2 B5:2 A5:4 G5:2 F#5:2 |"
    "G5:2 B5:2 E6:2 B5:2 G5:2 B5:2 E6:4 | E6:2 C#6:2 A5:2 C#6:2 E6:2 G6:2 F#6:2 E6:2 |"
    "D6:6 A5:2 F#5:4 A5:4 | D6:4 r:4 A5:2 B5:2 C#6:2 D6:2 |";
const char* const MELODY_CB1 =
    "B5:6 A5:2 G5:4 D5:4 | C#6:6 B5:2 A5:4 E5:4 | A5:6 F#5:2 C#6:4 A5:4 | B5:8 D6:4 F#6:4 |"
    "G6:6 F#6:2 E6:2 D6:2 B5:4 | A5:6 B5:2 C#6:4 E6:4 | F#6:4 D6:4 B5:4 D6:4 | C#6:4 E6:4 A5:8 |";
// Differs from MELODY_CB1 only in bars five to eight, though the chords stay the same, so a change
// to the shared opening must be made in both.
const char* const MELODY_CB2 =
    "B5:6 A5:2 G5:4 D5:4 | C#6:6 B5:2 A5:4 E5:4 | A5:6 F#5:2 C#6:4 A5:4 | B5:8 D6:4 F#6:4 |"
    "D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 F#6:2 D6:2 | E6:2 C#6:2 A5:2 C#6:2 E6:2 A6:2 G6:2 E6:2 |"
    "F#6:6 E6:2 D6:4 B5:4 | C#6:4 A5:4 E5:2 F#5:2 G5:2 A5:2 |";
const char* const MELODY_CC =
    "B5:2 B5:2 D6:2 B5:2 F#6:4 D6:4 | G5:2 G5:2 B5:2 G5:2 D6:4 B5:4 |"
    "A5:2 A5:2 D6:2 A5:2 F#6:4 D6:4 | E6:4 C#6:4 A5:4 E5:4 |"
    "B5:2 D6:2 F#6:2 D6:2 B5:2 D6:2 F#6:2 B6:2 | B6:4 A6:2 G6:2 D6:4 B5:4 |"
    "G6:4 E6:2 B5:2 E6:4 G6:4 | A6:4 G6:2 F#6:2 E6:4 C#6:4 |";
const char* const MELODY_C_OUTRO = "B5:4 A5:4 G5:4 D5:4 | C#6:4 B5:4 A5:4 E5:4 | B5:4 D6:4 G6:4 D6:4 | E6:4 C#6:4 A5:4 E6:4 |";

const char* const BASS_BOUNCE = "R.O.R.O.R.O.R.O.";
// Sounds on all sixteen steps, cycling through four digits once per beat, where ARP_ROCK leaves
// every second step empty.
const char* const ARP_RUN = "0123012301230123";
const char* const ARP_ROCK = "0.1.2.1.0.1.2.1.";

// Takes the chords as an argument because the two melodies it carries need different second
// halves.
Section RunC(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(ROLE_KICK, "x.......x.x.....")
        .Part(ROLE_SNARE, BACKBEAT)
        .Part(ROLE_HAT, EIGHTH_HATS)
        .Part(ROLE_BASS, BASS_BOUNCE)
        .Part(ROLE_ARP, ARP_ROCK)
        .Part(ROLE_LEAD, melody)
        .Fill(fill);
}

// The chords are built in, unlike in RunC, because both bridge melodies fit the same eight.
Section BridgeC(const char* melody, const char* fill) {
    return Section(8, "G A F#m Bm G A Bm A")
        .Part(ROLE_KICK, "x.......x.......")
        .Part(ROLE_SNARE, BACKBEAT)
        .Part(ROLE_HAT, EIGHTH_HATS)
        .Part(ROLE_BASS, "R.R.R.R.5.5.O.O.")
        .Part(ROLE_ARP, ARP_RUN)
        .Part(ROLE_LEAD, melody)
        .Fill(fill);
}

}  // namespace

// The sections add up to 56 bars, or 896 steps of 4410 samples at 44100 Hz, about 90 seconds. The
// final A chord is the dominant of D and leads back to the start.
Tune TuneC() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(BPM_C);
    t.delaySteps = 3;
    t.delayFeedback = 0.3;
    t.seed = 0xC;
    // Only eight roles get a voice here. Clap, open hat, comp, pad and counter have none, and no
    // section below uses them; give such a role a voice before adding a part for it.
    t.voices[ROLE_KICK] = V(Instrument::Kick, 0.5, 0.0, 0.0, 0.0, 0.0);
    t.voices[ROLE_SNARE] = V(Instrument::ChipSnare, 0.65, 0.0, 0.0, 0.0, 0.08);
    t.voices[ROLE_HAT] = V(Instrument::ChipHat, 0.22, 0.2, 0.0, 0.0, 0.0);
    t.voices[ROLE_CRASH] = V(Instrument::Crash, 0.18, 0.0, 0.0, 0.0, 0.05);
    t.voices[ROLE_TOM] = V(Instrument::Tom, 0.55, 0.0, 0.4, 0.0, 0.05, 47);
    t.voices[ROLE_BASS] = V(Instrument::BassChip, 0.45, 0.0, 0.0, 0.0, 0.0, 38);
    t.voices[ROLE_ARP] = V(Instrument::ChipArp, 0.1, 0.0, 0.6, 0.2, 0.05, 74);
    // The base is -12 here, while the leads of the other two tunes use 0, so a melody moved
    // between tunes needs this value checked.
    t.voices[ROLE_LEAD] = V(Instrument::ChipLead, 0.24, 0.0, 0.0, 0.25, 0.1, -12);

    // The fill matches FILL_TOMS up to step 11, then ends in ssSS instead of hhml.
    t.sections.push_back(Section(4, "D Bm G A")
                             .Part(ROLE_KICK, FOUR_ON_FLOOR)
                             .Part(ROLE_HAT, "..x...x...x...x.")
                             .Part(ROLE_BASS, BASS_BOUNCE)
                             .Part(ROLE_ARP, ARP_RUN)
                             .Fill("....s...s.s.ssSS")
                             .Crash());
    t.sections.push_back(RunC("D A Bm G D A G A", MELODY_C1, FILL_SNARE).Crash());
    t.sections.push_back(RunC("D A Bm G Em A D D", MELODY_C2, FILL_TOMS));
    t.sections.push_back(BridgeC(MELODY_CB1, FILL_SNARE).Crash());
    t.sections.push_back(BridgeC(MELODY_CB2, FILL_TOMS));
    // The hat string equals HATS_FUNK but is a separate literal, so editing tune B's hats leaves
    // this section unchanged.
    t.sections.push_back(Section(8, "Bm G D A Bm G Em A")
                             .Part(ROLE_KICK, FOUR_ON_FLOOR)
                             .Part(ROLE_SNARE, BACKBEAT)
                             .Part(ROLE_HAT, "xoxoxoxoxoxoxoxo")
                             .Part(ROLE_BASS, "R.RRO.R.R.RRO.5.")
                             .Part(ROLE_ARP, "0.1.2.3.2.1.0.1.")
                             .Part(ROLE_LEAD, MELODY_CC)
                             .Fill(FILL_SNARE)
                             .Crash());
    t.sections.push_back(RunC("D A Bm G D A G A", MELODY_C1, FILL_TOMS).Crash());
    t.sections.push_back(Section(4, "G A G A")
                             .Part(ROLE_KICK, FOUR_ON_FLOOR)
                             .Part(ROLE_HAT, EIGHTH_HATS)
                             .Part(ROLE_BASS, BASS_BOUNCE)
                             .Part(ROLE_ARP, ARP_RUN)
                             .Part(ROLE_LEAD, MELODY_C_OUTRO)
                             .Fill(FILL_ROLL));
    return t;
}

}  // namespace synth

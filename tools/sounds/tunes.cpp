#include "tools/sounds/tunes.h"

namespace synth {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kStepsPerBeat = 4;

constexpr bool WholeSamplesPerStep(int bpm) { return kSampleRate * kSecondsPerMinute % (bpm * kStepsPerBeat) == 0; }
// Whole samples per step keep every bar the same length to the sample.
constexpr int SamplesPerStep(int bpm) { return kSampleRate * kSecondsPerMinute / (bpm * kStepsPerBeat); }

constexpr int kBpmA = 140, kBpmB = 126, kBpmC = 150;
static_assert(WholeSamplesPerStep(kBpmA) && WholeSamplesPerStep(kBpmB) && WholeSamplesPerStep(kBpmC));

Voice V(Instrument instrument, double gain, double pan, double spread, double delay, double reverb, int base = 0) {
    return {instrument, gain, pan, spread, delay, reverb, base};
}

// Drum grooves and fills shared by the tunes.
const char* const kFourOnFloor = "x...x...x...x...";
const char* const kBackbeat = "....x.......x...";
const char* const kEighthHats = "x.x.x.x.x.x.x.x.";
const char* const kFillToms = "....s...s.s.hhml";
const char* const kFillRoll = "........ssssSSSS";
const char* const kFillSnare = "....s.......sSsS";

// ---- Tune A: G major, a bright pop-rock drive with a saw lead. ----

const char* const kMelodyA1 =
    "D5:2 B4:2 D5:2 G5:4 F#5:2 E5:2 D5:2 | A4:2 D5:2 F#5:4 E5:2 D5:2 A4:4 |"
    "B4:2 E5:2 G5:4 F#5:2 E5:2 B4:2 E5:2 | G5:6 E5:2 C5:4 D5:4 |"
    "D5:2 B4:2 D5:2 G5:4 A5:2 B5:4 | A5:2 F#5:2 D5:4 A5:2 F#5:2 D5:2 E5:2 |"
    "E5:2 G5:2 E5:2 C5:2 D5:2 E5:2 G5:4 | F#5:4 E5:2 D5:2 A4:8 |";
const char* const kMelodyA2 =
    "D5:2 B4:2 D5:2 G5:4 F#5:2 E5:2 D5:2 | A4:2 D5:2 F#5:4 E5:2 D5:2 A4:4 |"
    "B4:2 E5:2 G5:4 F#5:2 E5:2 B4:2 E5:2 | G5:6 E5:2 C5:4 D5:4 |"
    "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 | D5:2 F#5:2 A5:4 C6:2 B5:2 A5:2 F#5:2 |"
    "G5:8 B5:2 A5:2 G5:2 D5:2 | G5:4 r:4 D5:2 E5:2 F#5:2 G5:2 |";
const char* const kMelodyAB =
    "E5:3 G5:3 E5:2 C5:4 r:4 | F#5:3 A5:3 F#5:2 D5:4 r:4 |"
    "D5:3 F#5:3 B5:2 A5:4 F#5:4 | G5:6 F#5:2 E5:8 |"
    "E5:3 G5:3 C6:2 B5:4 G5:4 | A5:3 F#5:3 D6:2 C6:4 A5:4 |"
    "B5:6 A5:2 G5:4 E5:4 | F#5:4 A5:4 D6:4 C6:2 A5:2 |";
const char* const kMelodyAC =
    "B5:2 B5:2 A5:2 G5:2 E5:4 G5:2 A5:2 | G5:2 E5:2 C5:2 E5:2 G5:6 r:2 |"
    "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 | F#5:4 E5:2 F#5:2 A5:8 |"
    "B5:2 B5:2 A5:2 G5:2 E5:4 G5:2 B5:2 | C6:4 B5:2 A5:2 G5:4 E5:4 |"
    "A5:2 C6:2 B5:2 A5:2 E5:4 G5:4 | F#5:4 D5:4 E5:2 F#5:2 A5:4 |";
const char* const kBellsABreak = "G5:8 E5:8 | F#5:8 A5:8 | B5:12 G5:4 | A5:16 |";

const char* const kBassDrive = "R.R.O.R.R.R.O.5.";
const char* const kHatsA = "o.x.o.x.o.x.o.x.";

Section VerseA(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(kRoleKick, "x.....x...x.....")
        .Part(kRoleSnare, kBackbeat)
        .Part(kRoleHat, kHatsA)
        .Part(kRoleBass, kBassDrive)
        .Part(kRoleComp, "..x...x...x...x.")
        .Part(kRoleLead, melody)
        .Fill(fill);
}

}  // namespace

Tune TuneA() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(kBpmA);
    t.delaySteps = 3;
    t.delayFeedback = 0.35;
    t.seed = 0xA;
    t.voices[kRoleKick] = V(Instrument::Kick, 0.55, 0.0, 0.0, 0.0, 0.02);
    t.voices[kRoleSnare] = V(Instrument::Snare, 0.8, 0.05, 0.0, 0.0, 0.12);
    t.voices[kRoleClap] = V(Instrument::Clap, 0.45, -0.1, 0.0, 0.0, 0.15);
    t.voices[kRoleHat] = V(Instrument::HatClosed, 0.25, 0.3, 0.0, 0.0, 0.0);
    t.voices[kRoleOpenHat] = V(Instrument::HatOpen, 0.18, 0.3, 0.0, 0.0, 0.05);
    t.voices[kRoleCrash] = V(Instrument::Crash, 0.2, -0.3, 0.0, 0.0, 0.1);
    t.voices[kRoleTom] = V(Instrument::Tom, 0.6, 0.0, 0.4, 0.0, 0.1, 45);
    t.voices[kRoleBass] = V(Instrument::BassPluck, 0.5, 0.0, 0.0, 0.0, 0.0, 31);
    t.voices[kRoleComp] = V(Instrument::Stab, 0.18, -0.35, 0.0, 0.1, 0.15, 55);
    t.voices[kRolePad] = V(Instrument::Pad, 0.1, 0.0, 0.0, 0.0, 0.3, 55);
    t.voices[kRoleArp] = V(Instrument::ArpPluck, 0.14, 0.0, 0.5, 0.25, 0.1, 67);
    t.voices[kRoleLead] = V(Instrument::SawLead, 0.33, 0.1, 0.0, 0.22, 0.15, 0);
    t.voices[kRoleCounter] = V(Instrument::Bell, 0.3, -0.2, 0.0, 0.35, 0.25, 0);

    t.sections.push_back(Section(4, "G C G D")
                             .Part(kRoleKick, "x.......x.......")
                             .Part(kRoleHat, kHatsA)
                             .Part(kRoleBass, kBassDrive)
                             .Part(kRoleArp, "0.1.2.3.2.1.0.1.")
                             .Fill(kFillToms)
                             .Crash());
    t.sections.push_back(VerseA("G D Em C G D C D", kMelodyA1, kFillSnare).Crash());
    t.sections.push_back(VerseA("G D Em C Am D G G", kMelodyA2, kFillToms));
    t.sections.push_back(Section(8, "C D Bm Em C D Em D")
                             .Part(kRoleKick, "x.......x.......")
                             .Part(kRoleSnare, kBackbeat)
                             .Part(kRoleHat, kEighthHats)
                             .Part(kRoleBass, "R---R.5.R---R.O.")
                             .Part(kRolePad, "x---------------")
                             .Part(kRoleArp, "0.1.2.3.4.3.2.1.")
                             .Part(kRoleLead, kMelodyAB)
                             .Fill(kFillSnare)
                             .Crash());
    t.sections.push_back(Section(8, "Em C G D Em C Am D")
                             .Part(kRoleKick, kFourOnFloor)
                             .Part(kRoleSnare, kBackbeat)
                             .Part(kRoleClap, kBackbeat)
                             .Part(kRoleHat, "xo.oxo.oxo.oxo.o")
                             .Part(kRoleOpenHat, "..x...x...x...x.")
                             .Part(kRoleBass, "R.RRO.R.R.RRO.5.")
                             .Part(kRoleComp, "x..x..x...x..x..")
                             .Part(kRoleLead, kMelodyAC)
                             .Fill(kFillToms)
                             .Crash());
    t.sections.push_back(Section(4, "C D Em D")
                             .Part(kRoleHat, "..x...x...x...x.")
                             .Part(kRoleBass, "R-------R-------")
                             .Part(kRolePad, "x---------------")
                             .Part(kRoleArp, "0.1.2.3.4.3.2.1.")
                             .Part(kRoleCounter, kBellsABreak)
                             .Fill(kFillRoll));
    t.sections.push_back(VerseA("G D Em C G D C D", kMelodyA1, kFillToms).Crash());
    return t;
}

namespace {

// ---- Tune B: A minor, a funky shuffle with electric-piano lead. ----

const char* const kMelodyB1 =
    "E5:3 E5:3 C5:2 A4:2 C5:2 E5:2 D5:2 | C5:3 C5:3 A4:2 F4:2 A4:2 C5:2 D5:2 |"
    "D5:3 D5:3 B4:2 G4:2 B4:2 D5:2 E5:2 | G5:4 E5:2 D5:2 B4:4 r:4 |"
    "E5:3 E5:3 C5:2 A4:2 C5:2 E5:2 A5:2 | A5:3 G5:3 F5:2 C5:4 F5:2 E5:2 |"
    "D5:3 B4:3 G4:2 B4:2 D5:2 F5:2 E5:2 | E5:4 D5:2 B4:2 G#4:8 |";
const char* const kMelodyB2 =
    "A5:3 G5:3 E5:2 C5:2 E5:2 G5:2 A5:2 | A5:3 F5:3 C5:2 A4:2 C5:2 F5:2 G5:2 |"
    "B5:3 G5:3 D5:2 B4:2 D5:2 G5:2 A5:2 | B5:4 G5:2 E5:2 G5:4 r:4 |"
    "C6:3 B5:3 A5:2 E5:4 A5:2 B5:2 | C6:3 A5:3 F5:2 C5:4 E5:2 F5:2 |"
    "G5:3 D5:3 B4:2 D5:2 F5:2 G5:2 F5:2 | E5:4 G#5:4 B5:4 E5:4 |";
const char* const kMelodyBB =
    "A5:6 G5:2 F5:4 C5:4 | B5:6 A5:2 G5:4 D5:4 | G5:6 E5:2 B4:4 E5:4 | A5:8 C6:4 B5:4 |"
    "C6:6 A5:2 F5:4 A5:4 | D6:6 B5:2 G5:4 B5:4 | G#5:4 B5:4 E6:4 D6:4 | B5:8 G#5:4 E5:4 |";
const char* const kBellsBBreak = "A5:8 C6:8 | B5:8 D6:8 | C6:8 E6:8 | B5:16 |";
const char* const kMelodyBOutro =
    "E5:3 E5:3 C5:2 A4:8 | C5:3 C5:3 A4:2 F4:8 | D5:3 D5:3 B4:2 G4:8 | G#4:4 B4:4 E5:8 |";

const char* const kBassFunk = "R..R..R.O..R.5.O";
const char* const kKickFunk = "x..x..x...x.....";
const char* const kHatsFunk = "xoxoxoxoxoxoxoxo";
const char* const kStabsFunk = "..X..x....X..x..";

Section GrooveB(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(kRoleKick, kKickFunk)
        .Part(kRoleSnare, kBackbeat)
        .Part(kRoleClap, kBackbeat)
        .Part(kRoleHat, kHatsFunk)
        .Part(kRoleBass, kBassFunk)
        .Part(kRoleComp, kStabsFunk)
        .Part(kRoleLead, melody)
        .Fill(fill);
}

}  // namespace

Tune TuneB() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(kBpmB);
    t.swing = 0.14;
    t.delaySteps = 6;
    t.delayFeedback = 0.3;
    t.seed = 0xB;
    t.voices[kRoleKick] = V(Instrument::Kick, 0.55, 0.0, 0.0, 0.0, 0.02);
    t.voices[kRoleSnare] = V(Instrument::Snare, 0.7, 0.0, 0.0, 0.0, 0.15);
    t.voices[kRoleClap] = V(Instrument::Clap, 0.45, 0.1, 0.0, 0.0, 0.2);
    t.voices[kRoleHat] = V(Instrument::HatClosed, 0.22, -0.3, 0.0, 0.0, 0.0);
    t.voices[kRoleOpenHat] = V(Instrument::HatOpen, 0.18, -0.3, 0.0, 0.0, 0.05);
    t.voices[kRoleCrash] = V(Instrument::Crash, 0.2, 0.3, 0.0, 0.0, 0.1);
    t.voices[kRoleTom] = V(Instrument::Tom, 0.6, 0.0, 0.4, 0.0, 0.1, 43);
    t.voices[kRoleBass] = V(Instrument::BassFunk, 0.45, 0.0, 0.0, 0.0, 0.0, 33);
    t.voices[kRoleComp] = V(Instrument::Brass, 0.18, 0.3, 0.0, 0.12, 0.15, 57);
    t.voices[kRolePad] = V(Instrument::Pad, 0.1, 0.0, 0.0, 0.0, 0.3, 52);
    t.voices[kRoleArp] = V(Instrument::ArpPluck, 0.12, 0.0, 0.5, 0.25, 0.1, 69);
    t.voices[kRoleLead] = V(Instrument::KeysLead, 0.4, -0.1, 0.0, 0.2, 0.2, 0);
    t.voices[kRoleCounter] = V(Instrument::Bell, 0.3, 0.2, 0.0, 0.35, 0.25, 0);

    t.sections.push_back(Section(4, "Am F Am G")
                             .Part(kRoleKick, kKickFunk)
                             .Part(kRoleHat, kHatsFunk)
                             .Part(kRoleBass, kBassFunk)
                             .Fill(kFillSnare)
                             .Crash());
    t.sections.push_back(GrooveB("Am F G Em Am F G E", kMelodyB1, kFillToms).Crash());
    t.sections.push_back(GrooveB("Am F G Em Am F G E", kMelodyB2, kFillSnare).Part(kRoleOpenHat, "..x.......x....."));
    t.sections.push_back(Section(8, "F G Em Am F G E E")
                             .Part(kRoleKick, "x.......x.x.....")
                             .Part(kRoleSnare, kBackbeat)
                             .Part(kRoleHat, kEighthHats)
                             .Part(kRoleOpenHat, "......x.......x.")
                             .Part(kRoleBass, "R-----R.R-----5.")
                             .Part(kRolePad, "x---------------")
                             .Part(kRoleArp, "0.1.2.1.0.1.2.1.")
                             .Part(kRoleLead, kMelodyBB)
                             .Fill(kFillToms)
                             .Crash());
    t.sections.push_back(Section(4, "F G Am E")
                             .Part(kRoleHat, "..x...x...x...x.")
                             .Part(kRoleBass, "R-------R-------")
                             .Part(kRolePad, "x---------------")
                             .Part(kRoleCounter, kBellsBBreak)
                             .Fill(kFillRoll));
    t.sections.push_back(GrooveB("Am F G Em Am F G E", kMelodyB1, kFillSnare).Crash());
    t.sections.push_back(Section(4, "Am F G E")
                             .Part(kRoleKick, kKickFunk)
                             .Part(kRoleSnare, kBackbeat)
                             .Part(kRoleHat, kHatsFunk)
                             .Part(kRoleBass, kBassFunk)
                             .Part(kRoleComp, kStabsFunk)
                             .Part(kRoleLead, kMelodyBOutro)
                             .Fill(kFillToms));
    return t;
}

namespace {

// ---- Tune C: D major, a fast eight-bit chase with pulse lead and arpeggios. ----

const char* const kMelodyC1 =
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4 | E5:2 A5:2 C#6:2 A5:2 E5:2 A5:2 C#6:4 |"
    "D6:2 C#6:2 B5:2 F#5:2 D5:2 F#5:2 B5:4 | G5:4 A5:2 B5:2 A5:4 G5:2 F#5:2 |"
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:2 E6:2 | C#6:2 A5:2 E5:2 A5:2 C#6:2 E6:2 A6:4 |"
    "G6:4 F#6:2 E6:2 D6:4 B5:4 | C#6:4 A5:4 E5:4 C#5:2 E5:2 |";
const char* const kMelodyC2 =
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4 | E5:2 A5:2 C#6:2 A5:2 E5:2 A5:2 C#6:4 |"
    "D6:2 C#6:2 B5:2 F#5:2 D5:2 F#5:2 B5:4 | G5:4 A5:2 B5:2 A5:4 G5:2 F#5:2 |"
    "G5:2 B5:2 E6:2 B5:2 G5:2 B5:2 E6:4 | E6:2 C#6:2 A5:2 C#6:2 E6:2 G6:2 F#6:2 E6:2 |"
    "D6:6 A5:2 F#5:4 A5:4 | D6:4 r:4 A5:2 B5:2 C#6:2 D6:2 |";
const char* const kMelodyCB1 =
    "B5:6 A5:2 G5:4 D5:4 | C#6:6 B5:2 A5:4 E5:4 | A5:6 F#5:2 C#6:4 A5:4 | B5:8 D6:4 F#6:4 |"
    "G6:6 F#6:2 E6:2 D6:2 B5:4 | A5:6 B5:2 C#6:4 E6:4 | F#6:4 D6:4 B5:4 D6:4 | C#6:4 E6:4 A5:8 |";
const char* const kMelodyCB2 =
    "B5:6 A5:2 G5:4 D5:4 | C#6:6 B5:2 A5:4 E5:4 | A5:6 F#5:2 C#6:4 A5:4 | B5:8 D6:4 F#6:4 |"
    "D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 F#6:2 D6:2 | E6:2 C#6:2 A5:2 C#6:2 E6:2 A6:2 G6:2 E6:2 |"
    "F#6:6 E6:2 D6:4 B5:4 | C#6:4 A5:4 E5:2 F#5:2 G5:2 A5:2 |";
const char* const kMelodyCC =
    "B5:2 B5:2 D6:2 B5:2 F#6:4 D6:4 | G5:2 G5:2 B5:2 G5:2 D6:4 B5:4 |"
    "A5:2 A5:2 D6:2 A5:2 F#6:4 D6:4 | E6:4 C#6:4 A5:4 E5:4 |"
    "B5:2 D6:2 F#6:2 D6:2 B5:2 D6:2 F#6:2 B6:2 | B6:4 A6:2 G6:2 D6:4 B5:4 |"
    "G6:4 E6:2 B5:2 E6:4 G6:4 | A6:4 G6:2 F#6:2 E6:4 C#6:4 |";
const char* const kMelodyCOutro = "B5:4 A5:4 G5:4 D5:4 | C#6:4 B5:4 A5:4 E5:4 | B5:4 D6:4 G6:4 D6:4 | E6:4 C#6:4 A5:4 E6:4 |";

const char* const kBassBounce = "R.O.R.O.R.O.R.O.";
const char* const kArpRun = "0123012301230123";
const char* const kArpRock = "0.1.2.1.0.1.2.1.";

Section RunC(const char* chords, const char* melody, const char* fill) {
    return Section(8, chords)
        .Part(kRoleKick, "x.......x.x.....")
        .Part(kRoleSnare, kBackbeat)
        .Part(kRoleHat, kEighthHats)
        .Part(kRoleBass, kBassBounce)
        .Part(kRoleArp, kArpRock)
        .Part(kRoleLead, melody)
        .Fill(fill);
}

Section BridgeC(const char* melody, const char* fill) {
    return Section(8, "G A F#m Bm G A Bm A")
        .Part(kRoleKick, "x.......x.......")
        .Part(kRoleSnare, kBackbeat)
        .Part(kRoleHat, kEighthHats)
        .Part(kRoleBass, "R.R.R.R.5.5.O.O.")
        .Part(kRoleArp, kArpRun)
        .Part(kRoleLead, melody)
        .Fill(fill);
}

}  // namespace

Tune TuneC() {
    Tune t;
    t.samplesPerStep = SamplesPerStep(kBpmC);
    t.delaySteps = 3;
    t.delayFeedback = 0.3;
    t.seed = 0xC;
    t.voices[kRoleKick] = V(Instrument::Kick, 0.5, 0.0, 0.0, 0.0, 0.0);
    t.voices[kRoleSnare] = V(Instrument::ChipSnare, 0.65, 0.0, 0.0, 0.0, 0.08);
    t.voices[kRoleHat] = V(Instrument::ChipHat, 0.22, 0.2, 0.0, 0.0, 0.0);
    t.voices[kRoleCrash] = V(Instrument::Crash, 0.18, 0.0, 0.0, 0.0, 0.05);
    t.voices[kRoleTom] = V(Instrument::Tom, 0.55, 0.0, 0.4, 0.0, 0.05, 47);
    t.voices[kRoleBass] = V(Instrument::BassChip, 0.45, 0.0, 0.0, 0.0, 0.0, 38);
    t.voices[kRoleArp] = V(Instrument::ChipArp, 0.1, 0.0, 0.6, 0.2, 0.05, 74);
    t.voices[kRoleLead] = V(Instrument::ChipLead, 0.24, 0.0, 0.0, 0.25, 0.1, -12);

    t.sections.push_back(Section(4, "D Bm G A")
                             .Part(kRoleKick, kFourOnFloor)
                             .Part(kRoleHat, "..x...x...x...x.")
                             .Part(kRoleBass, kBassBounce)
                             .Part(kRoleArp, kArpRun)
                             .Fill("....s...s.s.ssSS")
                             .Crash());
    t.sections.push_back(RunC("D A Bm G D A G A", kMelodyC1, kFillSnare).Crash());
    t.sections.push_back(RunC("D A Bm G Em A D D", kMelodyC2, kFillToms));
    t.sections.push_back(BridgeC(kMelodyCB1, kFillSnare).Crash());
    t.sections.push_back(BridgeC(kMelodyCB2, kFillToms));
    t.sections.push_back(Section(8, "Bm G D A Bm G Em A")
                             .Part(kRoleKick, kFourOnFloor)
                             .Part(kRoleSnare, kBackbeat)
                             .Part(kRoleHat, "xoxoxoxoxoxoxoxo")
                             .Part(kRoleBass, "R.RRO.R.R.RRO.5.")
                             .Part(kRoleArp, "0.1.2.3.2.1.0.1.")
                             .Part(kRoleLead, kMelodyCC)
                             .Fill(kFillSnare)
                             .Crash());
    t.sections.push_back(RunC("D A Bm G D A G A", kMelodyC1, kFillToms).Crash());
    t.sections.push_back(Section(4, "G A G A")
                             .Part(kRoleKick, kFourOnFloor)
                             .Part(kRoleHat, kEighthHats)
                             .Part(kRoleBass, kBassBounce)
                             .Part(kRoleArp, kArpRun)
                             .Part(kRoleLead, kMelodyCOutro)
                             .Fill(kFillRoll));
    return t;
}

}  // namespace synth

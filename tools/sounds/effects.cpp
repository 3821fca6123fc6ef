/*
 * Renders the game's sound effects by mixing simple parts into one buffer per effect. A recipe
 * function fills in Tone, Noise, Bell or Crackle settings and mixes them into its buffer with Add,
 * often changing a few fields of the same struct to lay a second layer over the first. Recipes
 * that need noise create their own Rng from a slot-based seed, so results don't depend on which
 * recipes ran before. A compile-time check ties the recipe table to the game's slot list, and
 * MakeEffects walks that table, runs each recipe and passes the raw mix through Finish for its
 * final level.
 */
#include "tools/sounds/effects.h"

#include <algorithm>

#include "game/layout/sounds.h"
#include "tools/sounds/effect_parts.h"
#include "tools/sounds/notes.h"

namespace synth {
namespace {

// Each effect has its own noise seed, so changing one leaves the others.
uint64_t Seed(int slot) { return 0x5EED0000u + static_cast<uint64_t>(slot); }

Mono Coin() {
    Mono out;
    Tone first;
    first.length = 0.07;
    first.hz = Hz("B5");
    first.env = {0.002, 0.0, 1.0, 0.01};
    first.lowpass = 7000;
    first.gain = 0.5;
    Add(out, first);
    // Copying the first note carries over its wave, lowpass and gain, so a change to those above
    // alters both notes. The second starts at 0.07, exactly where the first gate closes, and the
    // first note's 0.01 release fades underneath it.
    Tone second = first;
    second.start = 0.07;
    second.length = 0.3;
    second.hz = Hz("E6");
    second.env = {0.002, 0.12, 0.0, 0.03};
    Add(out, second);
    return out;
}

// A brassy note: two detuned saws whose filter closes after the attack.
Tone Brass(double start, double length, const char* note, double gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.hz = Hz(note);
    t.wave = Wave::Saw;
    t.detuneCents = 7;
    t.env = {0.015, 0.25, 0.7, 0.08};
    t.lowpass = 3200;
    t.lowpassEnd = 1400;
    t.vibratoHz = 5.5;
    t.vibratoCents = 14;
    // The vibrato waits 0.15 seconds, so the 0.07 pickup notes and the 0.1 E5 in Fanfare close
    // their gates before it begins. The 0.3 and 0.7 second notes have time to waver.
    t.vibratoDelay = 0.15;
    t.gain = gain;
    return t;
}

Mono Fanfare() {
    Mono out;
    Rng rng(Seed(SFX_FANFARE));
    const double pickup = 0.1, chordAt = 0.8, chordLength = 0.7;
    // Pickups start at 0, 0.1 and 0.2 with 0.07 gates, so the repeated G4 is heard as three
    // separate strikes leading to the C5 at 0.3.
    for (int i = 0; i < 3; ++i) Add(out, Brass(i * pickup, 0.07, "G4", 0.5));
    Add(out, Brass(0.3, 0.3, "C5", 0.5));
    Add(out, Brass(0.65, 0.1, "E5", 0.5));
    // Four voices sound together here, so each gets 0.3 instead of the 0.5 used for single notes.
    // The sum would otherwise tower over the pickup.
    for (const char* note : {"C4", "C5", "E5", "G5"}) Add(out, Brass(chordAt, chordLength, note, 0.3));
    // The drum lands with the long C5 and again with the chord. It falls a full octave within 0.05
    // seconds, and then holds C2 while the envelope decays.
    for (double at : {0.3, chordAt}) {
        Tone timpani;
        timpani.start = at;
        timpani.length = 0.5;
        timpani.wave = Wave::Sine;
        timpani.hz = Hz("C3");
        timpani.hzEnd = Hz("C2");
        timpani.glideTime = 0.05;
        timpani.env = {0.002, 0.35, 0.0, 0.1};
        timpani.gain = 0.5;
        Add(out, timpani);
    }
    Noise cymbal;
    cymbal.start = chordAt;
    cymbal.length = 0.9;
    cymbal.env = {0.002, 0.45, 0.0, 0.2};
    cymbal.highpass = 5000;
    cymbal.gain = 0.12;
    Add(out, cymbal, rng);
    return out;
}

Mono Warning() {
    Mono out;
    Tone beep;
    beep.length = 0.08;
    beep.hz = Hz("A5");
    beep.env = {0.002, 0.05, 0.6, 0.012};
    beep.lowpass = 4500;
    beep.gain = 0.6;
    Add(out, beep);
    // The second pass lays a plain sine over the square at the same pitch and time, which
    // strengthens the fundamental. A lowpass of 0 turns the filter off, as a sine has no overtones
    // to cut.
    beep.wave = Wave::Sine;
    beep.lowpass = 0;
    beep.gain = 0.4;
    Add(out, beep);
    return out;
}

// A muted-trombone note whose filter opens: the "wah".
Tone Wah(double start, double length, const char* note) {
    Tone t;
    t.start = start;
    t.length = length;
    t.hz = Hz(note);
    t.wave = Wave::Saw;
    t.detuneCents = 6;
    t.env = {0.02, 0.1, 0.8, 0.05};
    t.lowpass = 500;
    t.lowpassEnd = 2200;
    t.resonance = 1.6;
    t.gain = 0.7;
    return t;
}

Mono Death() {
    Mono out;
    Rng rng(Seed(SFX_DEATH));
    Noise poof;
    poof.length = 0.12;
    poof.env = {0.002, 0.06, 0.0, 0.04};
    poof.lowpass = 1500;
    poof.lowpassEnd = 300;
    poof.gain = 0.6;
    Add(out, poof, rng);
    // Notes start 0.17 apart with 0.14 gates. The 0.05 release bridges the 0.03 gap and runs 0.02
    // into the next note, so the descending line stays connected.
    const double step = 0.17;
    Add(out, Wah(0.0, 0.14, "G4"));
    Add(out, Wah(step, 0.14, "F#4"));
    Add(out, Wah(2 * step, 0.14, "F4"));
    // The last note reverses the filter set by Wah: it closes from 2200 to 450 instead of opening.
    // With glideTime left at 0, the slide from E4 down to C4 takes the whole 0.55 gate.
    Tone last = Wah(3 * step, 0.55, "E4");
    last.hzEnd = Hz("C4");
    last.lowpass = 2200;
    last.lowpassEnd = 450;
    last.env = {0.02, 0.4, 0.3, 0.12};
    last.vibratoHz = 6;
    last.vibratoCents = 40;
    last.vibratoDelay = 0.1;
    Add(out, last);
    return out;
}

Mono LayBomb() {
    Mono out;
    Rng rng(Seed(SFX_LAY_BOMB));
    Tone thunk;
    thunk.length = 0.15;
    thunk.wave = Wave::Sine;
    thunk.hz = 330;
    thunk.hzEnd = 90;
    thunk.glideTime = 0.06;
    thunk.env = {0.001, 0.05, 0.0, 0.02};
    Add(out, thunk);
    Noise click;
    click.length = 0.01;
    click.env = {0.0005, 0.004, 0.0, 0.003};
    click.lowpass = 3000;
    click.gain = 0.4;
    // Click and fizz draw from the same generator in turn, so swapping these two Add calls, or
    // adding noise before them, changes the random values both receive. Tones take no random
    // numbers and can move freely.
    Add(out, click, rng);
    Noise fizz;
    fizz.start = 0.02;
    fizz.length = 0.16;
    fizz.env = {0.01, 0.06, 0.0, 0.03};
    fizz.highpass = 5000;
    fizz.gain = 0.12;
    Add(out, fizz, rng);
    return out;
}

// The low "boom" under every explosion: a sine diving in pitch.
Tone Thump(double fromHz, double toHz, double glide, double decay, double gain) {
    Tone t;
    // Gate and release both follow the decay, so one number stretches the whole boom: a decay of
    // 0.2 gives a 0.8 second gate and a 0.1 release. The start stays at 0, putting the boom at the
    // very front of the effect.
    t.length = decay * 4;
    t.wave = Wave::Sine;
    t.hz = fromHz;
    t.hzEnd = toHz;
    t.glideTime = glide;
    t.env = {0.001, decay, 0.0, decay * 0.5};
    t.gain = gain;
    return t;
}

Noise Blast(double length, double fromHz, double toHz, double decay, double gain) {
    // The cutoff slides from fromHz to toHz over the gate, so the burst opens bright and ends
    // dull. Callers change the returned settings, such as brown, holdHz or start, before adding
    // them.
    Noise n;
    n.length = length;
    n.env = {0.002, decay, 0.0, decay * 0.6};
    n.lowpass = fromHz;
    n.lowpassEnd = toHz;
    n.gain = gain;
    return n;
}

Mono ExplosionClassic() {
    Mono out;
    Rng rng(Seed(SFX_EXPLODE_FIRST));
    Add(out, Blast(0.8, 4000, 150, 0.25, 1.0), rng);
    Add(out, Thump(120, 38, 0.15, 0.2, 1.0));
    // Saturation has to follow the Add calls because it is not linear: bending the finished mix
    // lets boom and noise squash each other, which saturating them separately would not do. The
    // resulting level doesn't matter much, since Finish rescales it.
    Saturate(out, 1.5);
    return out;
}

Mono ExplosionDeep() {
    Mono out;
    Rng rng(Seed(SFX_EXPLODE_FIRST + 1));
    Noise rumble = Blast(1.2, 1500, 100, 0.4, 1.0);
    rumble.brown = true;
    Add(out, rumble, rng);
    Noise hiss = Blast(0.1, 8000, 3000, 0.05, 0.3);
    // The highpass at 2000 keeps this short hiss out of the rumble's range, whose own cutoff
    // starts at 1500, so it adds only a bright edge to the onset.
    hiss.highpass = 2000;
    Add(out, hiss, rng);
    Add(out, Thump(90, 30, 0.25, 0.35, 1.1));
    Saturate(out, 2.0);
    return out;
}

Mono ExplosionCrackle() {
    Mono out;
    Rng rng(Seed(SFX_EXPLODE_FIRST + 2));
    Add(out, Blast(0.5, 6000, 500, 0.12, 1.0), rng);
    Add(out, Thump(140, 45, 0.1, 0.12, 1.0));
    Crackle debris;
    // Debris begins just after the blast and runs until 0.93, well past the blast's 0.5 gate, so
    // the thinning clicks are left exposed at the end.
    debris.start = 0.03;
    debris.length = 0.9;
    debris.perSecond = 180;
    debris.decay = 0.25;
    debris.hz = 3000;
    debris.gain = 0.6;
    Add(out, debris, rng);
    Saturate(out, 1.2);
    return out;
}

Mono ExplosionRumble() {
    Mono out;
    Rng rng(Seed(SFX_EXPLODE_FIRST + 3));
    Noise rumble = Blast(1.3, 900, 120, 0.45, 1.0);
    // Each random value is held for 1/180 second, about 5.6 ms, which turns smooth noise into a
    // coarse, grainy growl. The second, unheld blast supplies the sharp onset this layer lacks.
    rumble.holdHz = 180;
    Add(out, rumble, rng);
    Add(out, Blast(0.15, 5000, 800, 0.06, 0.8), rng);
    Add(out, Thump(100, 35, 0.2, 0.2, 1.0));
    Saturate(out, 1.8);
    return out;
}

Mono ExplosionPunch() {
    Mono out;
    Rng rng(Seed(SFX_EXPLODE_LAST));
    Add(out, Thump(160, 50, 0.07, 0.09, 1.2));
    Noise body = Blast(0.4, 2500, 400, 0.1, 0.8);
    body.resonance = 1.5;
    Add(out, body, rng);
    Noise crack;
    crack.length = 0.03;
    crack.env = {0.0005, 0.012, 0.0, 0.01};
    crack.highpass = 3000;
    crack.gain = 0.7;
    Add(out, crack, rng);
    // The tail enters at 0.05, once the 0.03 crack gate has closed. Its decay of 0.3 is three
    // times that of the body, so a dull brown rumble remains after the punch.
    Noise tail = Blast(0.5, 600, 300, 0.3, 0.5);
    tail.start = 0.05;
    tail.brown = true;
    Add(out, tail, rng);
    Saturate(out, 2.5);
    return out;
}

// A rising "bloop": a triangle that bends up into its note.
void Bloop(Mono& out, double start, double length, const char* note) {
    Tone t;
    t.start = start;
    t.length = length;
    t.wave = Wave::Triangle;
    // Starting at three quarters of the note's frequency means a bend up of a fourth: C5, about
    // 523 Hz, is approached from about 392 Hz within 0.03 seconds.
    t.hz = Hz(note) * 0.75;
    t.hzEnd = Hz(note);
    t.glideTime = 0.03;
    t.env = {0.002, length * 0.8, 0.3, 0.02};
    Add(out, t);
    t.wave = Wave::Sine;
    // Both ends of the glide are doubled, so the quiet sine bends in step with the triangle
    // exactly one octave above it. Doubling only one would pull the layers apart.
    t.hz *= 2;
    t.hzEnd *= 2;
    t.gain = 0.3;
    Add(out, t);
}

Mono ExtraBomb() {
    Mono out;
    Bloop(out, 0.0, 0.07, "C5");
    // The first bloop has a 0.07 gate and a 0.02 release, so it has just ended when this one
    // starts at 0.09.
    Bloop(out, 0.09, 0.12, "G5");
    return out;
}

Mono Range() {
    Mono out;
    Tone stretch;
    stretch.length = 0.26;
    stretch.wave = Wave::Pulse;
    stretch.duty = 0.25;
    stretch.hz = Hz("E4");
    stretch.hzEnd = Hz("E6");
    stretch.glideTime = 0.2;
    stretch.env = {0.003, 0.0, 1.0, 0.04};
    stretch.lowpass = 5000;
    stretch.tremoloHz = 25;
    stretch.tremoloDepth = 0.5;
    stretch.gain = 0.6;
    Add(out, stretch);
    // The second layer runs a fifth above the first. Both climb two octaves in the same 0.2
    // seconds, and the glide is exponential, so the interval stays constant all the way up. Both
    // then hold their top note for the remaining 0.06 of the gate.
    stretch.hz = Hz("B4");
    stretch.hzEnd = Hz("B6");
    stretch.gain = 0.25;
    Add(out, stretch);
    return out;
}

Mono Speed() {
    Mono out;
    Tone zip;
    zip.length = 0.2;
    zip.wave = Wave::Saw;
    zip.hz = 180;
    zip.hzEnd = 1800;
    zip.glideTime = 0.16;
    zip.env = {0.002, 0.0, 1.0, 0.03};
    // At 28 cycles per second, the vibrato fits between five and six swings into the 0.2 gate, so
    // it is heard as a flutter on the rising zip and not as a slow waver.
    zip.vibratoHz = 28;
    zip.vibratoCents = 70;
    zip.lowpass = 3000;
    zip.gain = 0.6;
    Add(out, zip);
    zip.wave = Wave::Sine;
    zip.lowpass = 0;
    zip.gain = 0.5;
    Add(out, zip);
    return out;
}

Bell Ching(double start, const char* note) {
    Bell b;
    b.start = start;
    b.hz = Hz(note);
    // A ratio that isn't a whole number puts the FM sidebands off the harmonic series, which gives
    // a metallic ring. Glass and Mallet use whole ratios and sound purer.
    b.ratio = 1.41;
    b.index = 2.5;
    b.indexDecay = 0.08;
    b.decay = 0.15;
    b.gain = 0.8;
    return b;
}

Mono Purchase() {
    Mono out;
    Rng rng(Seed(SFX_BUY));
    Noise click;
    click.length = 0.015;
    click.env = {0.0005, 0.008, 0.0, 0.005};
    click.highpass = 2000;
    click.gain = 0.8;
    Add(out, click, rng);
    Add(out, Ching(0.03, "E6"));
    // The second bell strikes 0.08 seconds after the first, which is still ringing. With a decay
    // constant of 0.15, a bell takes about 1.04 seconds to fall by 60 dB.
    Add(out, Ching(0.11, "A6"));
    return out;
}

Tone Buzz(double start, double length, double hz) {
    Tone t;
    t.start = start;
    t.length = length;
    t.wave = Wave::Pulse;
    t.duty = 0.3;
    t.hz = hz;
    t.detuneCents = 15;
    t.env = {0.004, 0.0, 1.0, 0.02};
    t.lowpass = 1400;
    t.gain = 0.6;
    return t;
}

Mono Refused() {
    Mono out;
    Add(out, Buzz(0.0, 0.11, 155));
    // The first buzz, with its release, ends at 0.13, leaving 0.03 seconds of silence before this
    // one. 116 Hz is about a fourth below 155 Hz, so the pair steps down.
    Add(out, Buzz(0.16, 0.16, 116));
    return out;
}

Mono PowerUp() {
    Mono out;
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6"};
    const double step = 0.045, echo = 0.09;
    int i = 0;
    for (const char* note : notes) {
        Tone t;
        t.start = i++ * step;
        t.length = 0.04;
        t.wave = Wave::Pulse;
        t.duty = 0.25;
        t.hz = Hz(note);
        t.env = {0.002, 0.08, 0.4, 0.05};
        t.lowpass = 6000;
        t.gain = 0.5;
        Add(out, t);
        // The same note is added again, quieter, as an echo. The delay of 0.09 is two steps, so
        // the echo of C5 sounds together with G5, the note two places later.
        t.start += echo;
        t.gain = 0.2;
        Add(out, t);
    }
    Tone top;
    // After the loop i is 6, so the top note and the sparkle start at 6 * 0.045 = 0.27, one step
    // after the last arpeggio note. Adding a note to the list moves both along.
    top.start = i * step;
    top.wave = Wave::Pulse;
    top.duty = 0.25;
    top.hz = Hz("G6");
    top.env = {0.002, 0.15, 0.3, 0.06};
    top.vibratoHz = 7;
    top.vibratoCents = 30;
    top.lowpass = 6000;
    top.gain = 0.4;
    Add(out, top);
    Bell sparkle;
    sparkle.start = i * step;
    sparkle.hz = Hz("C6");
    sparkle.ratio = 3.0;
    sparkle.index = 1.0;
    sparkle.decay = 0.2;
    sparkle.gain = 0.2;
    Add(out, sparkle);
    return out;
}

Mono Shield() {
    Mono out;
    for (const char* note : {"C5", "G5", "C6", "E6"}) {
        Tone t;
        t.length = 0.45;
        t.wave = Wave::Saw;
        t.detuneCents = 10;
        t.hz = Hz(note);
        t.env = {0.03, 0.0, 1.0, 0.15};
        t.lowpass = 300;
        // Without a lowpassTime, the sweep from 300 to 5000 Hz lasts the whole 0.45 gate. The high
        // resonance makes the moving cutoff audible as a rising swoosh.
        t.lowpassEnd = 5000;
        t.resonance = 2.5;
        t.tremoloHz = 14;
        t.tremoloDepth = 0.35;
        t.gain = 0.3;
        Add(out, t);
    }
    Tone whoom;
    whoom.wave = Wave::Sine;
    whoom.hz = Hz("C4");
    whoom.hzEnd = Hz("C5");
    whoom.env = {0.05, 0.0, 1.0, 0.12};
    whoom.gain = 0.4;
    Add(out, whoom);
    return out;
}

Mono ShieldHit() {
    Mono out;
    Rng rng(Seed(SFX_SHIELD_HIT));
    Bell clang;
    clang.hz = 620;
    clang.ratio = 2.41;
    clang.index = 4.0;
    clang.indexDecay = 0.05;
    clang.decay = 0.18;
    clang.gain = 0.8;
    Add(out, clang);
    // The second strike reuses the struct with another pitch and ratio and a faster decay. Both
    // start at 0 and neither ratio is whole, so they fuse into one rough clang.
    clang.hz = 935;
    clang.ratio = 1.73;
    clang.index = 3.0;
    clang.indexDecay = 0.04;
    clang.decay = 0.12;
    clang.gain = 0.5;
    Add(out, clang);
    Noise crack;
    crack.length = 0.03;
    crack.env = {0.0005, 0.015, 0.0, 0.01};
    crack.highpass = 2500;
    crack.gain = 0.6;
    Add(out, crack, rng);
    Tone zap;
    zap.length = 0.08;
    zap.wave = Wave::Saw;
    zap.hz = 1800;
    zap.hzEnd = 300;
    zap.env = {0.001, 0.05, 0.0, 0.02};
    zap.lowpass = 4000;
    zap.gain = 0.3;
    Add(out, zap);
    return out;
}

Mono Ghost() {
    const double length = 0.9, attack = 0.12, release = 0.3;
    const double baseHz = Hz("A4"), riseOctaves = 0.6, thirdRatio = 1.2;
    // The loop below writes samples directly instead of going through Add, so the buffer needs its
    // full length up front. Direct synthesis is used because the pitch rises and returns, while a
    // Tone glides to a single target.
    Mono out(Samples(length));
    Rng rng(Seed(SFX_GHOST));
    // An oscillator carries its phase from one sample to the next, so each voice and each vibrato
    // needs its own. Sharing one would advance it twice per sample.
    Osc voice, voiceTri, third, wobble, wobbleSlow;
    Svf breath, breathSoft;
    breath.Set(1200, 3.0);
    breathSoft.Set(2500, 0.707);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The swell runs from 0 up to 1 at the midpoint and back. At 0.45 seconds the pitch is
        // therefore 2^0.6, about 1.52 times the base, and by the end it has returned to A4.
        const double swell = Sin(PI * t / length);
        const double hz = baseHz * Exp2(riseOctaves * swell);
        const double vib = Exp2(0.35 / 12.0 * wobble.Next(Wave::Sine, 6.0));
        // The upper voice wavers at 4.3 Hz against 6 Hz for the main one, so their vibratos drift
        // in and out of step. The depth is in semitones, divided by 12 to give octaves.
        const double vibSlow = Exp2(0.25 / 12.0 * wobbleSlow.Next(Wave::Sine, 4.3));
        double v = voice.Next(Wave::Sine, hz * vib) + 0.3 * voiceTri.Next(Wave::Triangle, hz * vib);
        v += 0.5 * third.Next(Wave::Sine, hz * thirdRatio * vibSlow);
        v += 0.3 * breathSoft.Low(breath.Band(rng.Bipolar()));
        // The smallest of the three terms wins: a rise over the first 0.12 seconds, full level
        // until 0.6, then a fall over the last 0.3. This brings both ends close to zero without an
        // Adsr.
        const double amp = std::min({1.0, t / attack, (length - t) / release});
        out[i] = static_cast<float>(v * amp * 0.5);
    }
    return out;
}

Mono Pop() {
    Mono out;
    Tone pop;
    pop.length = 0.06;
    pop.wave = Wave::Sine;
    pop.hz = 280;
    pop.hzEnd = 1100;
    pop.glideTime = 0.05;
    pop.env = {0.001, 0.03, 0.0, 0.01};
    Add(out, pop);
    // The second pop starts at 0.07, exactly when the first one's 0.06 gate and 0.01 release are
    // over.
    pop.start = 0.07;
    pop.hz = 400;
    pop.hzEnd = 1500;
    pop.gain = 0.6;
    Add(out, pop);
    return out;
}

Bell Glass(double start, const char* note, double gain) {
    Bell b;
    b.start = start;
    b.hz = Hz(note);
    // With the modulator at twice the carrier, the sidebands fall on odd multiples of the note,
    // giving a clear, hollow glass tone.
    b.ratio = 2.0;
    b.index = 1.5;
    b.indexDecay = 0.15;
    b.decay = 0.35;
    b.gain = gain;
    return b;
}

Mono Chime() {
    Mono out;
    Add(out, Glass(0.0, "C6", 1.0));
    Add(out, Glass(0.12, "G6", 0.7));
    return out;
}

// A soft mallet: FM with equal carrier and modulator, like an electric piano.
Bell Mallet(double start, const char* note, double decay, double gain) {
    Bell b;
    b.start = start;
    b.hz = Hz(note);
    b.ratio = 1.0;
    b.index = 1.8;
    b.indexDecay = 0.15;
    b.decay = decay;
    b.gain = gain;
    return b;
}

Mono Logo() {
    Mono out;
    const double step = 0.11, chordAt = 0.5;
    int i = 0;
    for (const char* note : {"G4", "C5", "E5", "G5"}) Add(out, Mallet(i++ * step, note, 0.4, 0.6));
    Add(out, Mallet(chordAt, "C6", 0.45, 0.6));
    for (const char* note : {"C5", "E5", "G5"}) Add(out, Mallet(chordAt, note, 0.45, 0.35));
    Bell sparkle;
    sparkle.start = chordAt;
    sparkle.hz = Hz("C6");
    sparkle.ratio = 3.0;
    sparkle.index = 1.0;
    sparkle.decay = 0.3;
    sparkle.gain = 0.15;
    Add(out, sparkle);
    for (const char* note : {"C4", "G4", "E5"}) {
        Tone pad;
        // The pad enters 0.05 before the chord, but its 0.3 attack means it peaks only at 0.75. It
        // swells up behind the mallets instead of blurring their strike.
        pad.start = chordAt - 0.05;
        pad.length = 0.9;
        pad.wave = Wave::Saw;
        pad.detuneCents = 8;
        pad.hz = Hz(note);
        pad.env = {0.3, 0.0, 1.0, 0.45};
        pad.lowpass = 1200;
        pad.gain = 0.15;
        Add(out, pad);
    }
    return out;
}

Mono Confirm() {
    Mono out;
    Tone t;
    t.length = 0.05;
    t.wave = Wave::Pulse;
    t.duty = 0.25;
    t.hz = Hz("E5");
    t.env = {0.002, 0.06, 0.3, 0.03};
    t.lowpass = 6000;
    t.gain = 0.6;
    Add(out, t);
    // The second note begins 0.005 after the first gate closes, inside its 0.03 release, so the
    // two join up. The sine added afterwards keeps this start and length and doubles the note an
    // octave higher.
    t.start = 0.055;
    t.length = 0.1;
    t.hz = Hz("B5");
    Add(out, t);
    t.wave = Wave::Sine;
    t.hz = Hz("B6");
    t.lowpass = 0;
    t.gain = 0.2;
    Add(out, t);
    return out;
}

Mono Move() {
    Mono out;
    Tone tok;
    tok.length = 0.03;
    tok.wave = Wave::Triangle;
    tok.hz = Hz("G5");
    tok.env = {0.001, 0.02, 0.0, 0.01};
    Add(out, tok);
    tok.wave = Wave::Sine;
    tok.hz = Hz("G6");
    tok.gain = 0.3;
    Add(out, tok);
    return out;
}

// Explosions come in chains and carry deep bass the loudness meter
// discounts, so they sit a little lower than the rest.
constexpr double EXPLOSION_LEVEL_DB = -2.0;

// A table entry pairs a slot with the function that renders it. Entries that leave out levelDb get
// 0, the common loudness without an offset.
struct Recipe {
    int slot;
    Mono (*make)();
    double levelDb = 0.0;
};

// The order matters: entry i must carry the slot in EFFECT_SLOTS[i], or the check below stops the
// build. A new effect needs its entry at the matching position.
constexpr Recipe RECIPES[] = {
    {SFX_COIN, Coin},
    {SFX_FANFARE, Fanfare},
    {SFX_BEEP, Warning},
    {SFX_DEATH, Death},
    {SFX_LAY_BOMB, LayBomb},
    {SFX_EXPLODE_FIRST, ExplosionClassic, EXPLOSION_LEVEL_DB},
    {SFX_EXPLODE_FIRST + 1, ExplosionDeep, EXPLOSION_LEVEL_DB},
    {SFX_EXPLODE_FIRST + 2, ExplosionCrackle, EXPLOSION_LEVEL_DB},
    {SFX_EXPLODE_FIRST + 3, ExplosionRumble, EXPLOSION_LEVEL_DB},
    {SFX_EXPLODE_LAST, ExplosionPunch, EXPLOSION_LEVEL_DB},
    {SFX_EXTRA_BOMB, ExtraBomb},
    {SFX_RANGE, Range},
    {SFX_SPEED, Speed},
    {SFX_BUY, Purchase},
    {SFX_REFUSED, Refused},
    {SFX_POWER_UP, PowerUp},
    {SFX_SHIELD, Shield},
    {SFX_SHIELD_HIT, ShieldHit},
    {SFX_GHOST, Ghost},
    {SFX_ARENA_LAST, Pop},
    {SFX_SPARE, Chime},
    {SFX_LOGO, Logo},
    {SFX_CONFIRM, Confirm},
    {SFX_MOVE, Move},
};

// One recipe per effect slot the game loads, in slot order.
constexpr bool RecipesCoverEveryEffect() {
    // Sizes are compared first, so the loop never indexes past the end of RECIPES when an entry is
    // missing.
    if (sizeof RECIPES / sizeof RECIPES[0] != EFFECT_COUNT) return false;
    for (int i = 0; i < EFFECT_COUNT; ++i)
        if (RECIPES[i].slot != EFFECT_SLOTS[i]) return false;
    return true;
}
static_assert(RecipesCoverEveryEffect(), "a recipe for every effect slot");

}  // namespace

std::vector<Effect> MakeEffects() {
    std::vector<Effect> effects;
    for (const Recipe& recipe : RECIPES) {
        Mono samples = recipe.make();
        // Finish must see the complete mix, because it scales by the measured loudness. The buffer
        // is then moved into the list, which avoids copying the samples.
        Finish(samples, recipe.levelDb);
        effects.push_back({recipe.slot, std::move(samples)});
    }
    return effects;
}

}  // namespace synth

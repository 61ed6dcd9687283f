/*
 * Builds each sound as a mono Track by summing layers, and leaves the final level to the caller.
 * Layers come from two routes: a loop in which the time s drives pitch through Glide and loudness
 * through AttackDecay, and note renderers such as AddFm that mix whole notes in. Oscillators,
 * noise and filters carry their state from sample to sample, so they live outside the loops and
 * advance once per sample. A loop that assigns samples with = has to run before notes are added,
 * and one that runs after them has to use +=.
 */
#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "Dsp.h"
#include "Instruments.h"
#include "Mastering.h"
#include "Svf.h"

namespace tw::sfxgen {
namespace {

// Exponential glide from `from` to `to` over `time`, held after.
double Glide(double t, double from, double to, double time) {
    // Equal times give equal pitch ratios: halfway through a glide from 520 to 1150 Hz the result
    // is their geometric mean, about 773 Hz. Both ends must be positive and `time` nonzero. Only
    // the upper end is clamped, so a negative t would run past `from`.
    return from * std::pow(to / from, std::min(t / time, 1.0));
}

// A struck bell: FM with an inharmonic ratio and a quickly falling index.
FmTone Bell(double decay, double ratio = 3.5) {
    FmTone b;
    b.ratio = ratio;
    b.index = 2.4;
    b.indexEnd = 0.2;
    b.indexTau = 0.05;
    b.attack = 0.002;
    b.decay = decay;
    // Callers hold the note for far less than `decay`, so the release takes over early; equal time
    // constants keep the fall going at the same rate with no audible bend.
    b.release = decay;
    return b;
}

// High, quiet sine glints at seeded times and pitches.
void AddSparkle(Track& t, double from, double to, int count, float gain, uint32_t seed) {
    Noise pick(seed);
    for (int k = 0; k < count; ++k) {
        // Each glint takes three draws in a fixed order: time, pitch, then gain. Adding or moving
        // a draw changes the glints that follow for the same seed.
        const double at = from + (to - from) * pick.Unit();
        const double f = 3000.0 + 4500.0 * pick.Unit();
        FmTone glint = Bell(0.05, 2.0);
        // A low index leaves few sidebands, so a glint stays close to a plain sine.
        glint.index = 0.6;
        AddFm(t, at, f, 0.02, gain * (0.5f + 0.5f * pick.Unit()), Pan(), glint);
    }
}

} // namespace

Track MakeButton() {
    Track t(1, 0.12);
    Phasor osc;
    Noise noise(11);
    Svf click;
    click.Tune(3800.0, 1.2);
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        const double p = osc.Next(Glide(s, 520.0, 1150.0, 0.03));
        // The overtone reads the same phase doubled, so it stays locked to the fundamental through
        // the glide; Sine wraps the value when it passes 1.
        const float body = (Sine(p) + 0.22f * Sine(2.0 * p)) * AttackDecay(s, 0.0015, 0.022);
        const float tick = click.Run(noise.Next()).band * AttackDecay(s, 0.0005, 0.003) * 0.5f;
        t.At(i, 0) = body + tick;
    }
    return t;
}

Track MakeLost() {
    // Muted brass: detuned saws through a resonant low-pass whose cutoff "wahs" on each note;
    // the last note wobbles. Kept under 1 s: panel sounds are cut off after one second.
    struct Note {
        double start, length, midi;
    };
    // Four notes, each a semitone below the last. The final one ends at 0.54 + 0.34 + 0.07 = 0.95
    // s, just inside the 0.96 s track.
    constexpr std::array<Note, 4> notes{{{0.0, 0.17, 67}, {0.18, 0.17, 66}, {0.36, 0.17, 65}, {0.54, 0.34, 64}}};
    Track t(1, 0.96);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        const bool last = n + 1 == notes.size();
        // The extra 70 ms holds the note's die-away. It reaches past the next start (0.24 s
        // against 0.18 s), which is why samples are added and not assigned.
        const double span = note.length + 0.07;
        // Fresh oscillators and filter for each note keep the previous note's phase and resonance
        // out of its attack.
        Phasor a, b, lfo;
        Svf wah;
        const long first = FrameAt(note.start);
        for (long i = 0; i < FrameAt(span); ++i) {
            const double s = double(i) / kRate;
            const double wob = last ? Sine(lfo.Next(6.5)) : 0.0;
            // Only the last note sags, by 0.6 of a semitone over its length.
            const double f = Hz(note.midi - (last ? 0.6 * SmoothStep(s / note.length) : 0.0));
            // Half a sine opens the filter from 350 Hz to 1850 Hz mid-note and closes it again.
            // The clamp at 1 keeps the sine from going negative during the die-away, where the
            // fractional power below would give NaN.
            const double open = std::sin(kPi * std::min(s / note.length, 1.0));
            wah.Tune(350.0 + 1500.0 * std::pow(open, 0.6) * (last ? 0.75 + 0.25 * wob : 1.0), 2.2);
            // Next has to run before Inc is read for the same oscillator, because the saw needs
            // the step that belongs to this phase to smooth its edges.
            const double pa = a.Next(f * (1.0 + 0.004 * wob));
            const double pb = b.Next(f * 1.005);
            const float raw = 0.5f * (Saw(pa, a.Inc()) + Saw(pb, b.Inc()));
            // The 20 ms fall leaves about 3% after 70 ms, and TailFade takes that remainder to
            // zero.
            const double held = s < note.length ? 1.0 : std::exp(-(s - note.length) / 0.02);
            const float env = AttackDecay(s, 0.012, 10.0) * float(held) * TailFade(s, span, 0.01);
            t.Add(first + i, wah.Run(raw).low * env);
        }
    }
    return t;
}

Track MakeFdBtn() {
    Track t(1, 0.32);
    Noise noise(23);
    Svf rustle;
    rustle.Tune(2600.0, 1.3);
    Phasor pop;
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        const float paper = rustle.Run(noise.Next()).band * AttackDecay(s, 0.001, 0.015) * 0.6f;
        const float body = Sine(pop.Next(Glide(s, 300.0, 900.0, 0.025))) * AttackDecay(s, 0.002, 0.03);
        // This assignment overwrites the sample, so the two chimes are added after the loop.
        t.At(i, 0) = paper + 0.8f * body;
    }
    // The chimes are a fifth apart and 30 ms apart in time. Their full tails would outlast the
    // track, so AddFm shortens them to the room left.
    AddFm(t, 0.02, Hz(91), 0.02, 0.55f, Pan(), Bell(0.09));
    AddFm(t, 0.05, Hz(98), 0.02, 0.35f, Pan(), Bell(0.08));
    return t;
}

Track MakeCoin() {
    Track t(1, 0.45);
    ChipTone first;
    first.cutoff = 6000.0;
    // A 6 ms release lets the first note die almost at once when the second starts at 0.07 s, so
    // the two read as separate steps.
    first.release = 0.006;
    AddChip(t, 0.0, Hz(83), 0.07, 0.8f, Pan(), first);
    // Copying keeps the cutoff, so both notes share one tone colour and differ only in how they
    // fade.
    ChipTone second = first;
    second.decay = 0.12;
    second.release = 0.05;
    AddChip(t, 0.07, Hz(88), 0.3, 0.8f, Pan(), second);
    return t;
}

Track MakeGem() {
    Track t(1, 0.75);
    constexpr std::array<double, 4> notes{88, 92, 95, 100};
    for (std::size_t k = 0; k < notes.size(); ++k) {
        AddFm(t, 0.05 * double(k), Hz(notes[k]), 0.02, 0.5f, Pan(), Bell(0.18));
        // A quieter bell an octave lower, with a whole-number ratio, gives each note a harmonic
        // body under the inharmonic strike.
        AddFm(t, 0.05 * double(k), Hz(notes[k] - 12), 0.02, 0.2f, Pan(), Bell(0.12, 2.0));
    }
    AddSparkle(t, 0.1, 0.5, 9, 0.12f, 37);
    return t;
}

Track MakeShieldUp() {
    Track t(1, 0.9);
    Phasor a, b, trem;
    Svf lp;
    // The sweep fills only the first 0.5 s of the track; TailFade uses the same 0.5 s, so it
    // reaches zero where the loop stops. Change both together.
    for (long i = 0; i < FrameAt(0.5); ++i) {
        const double s = double(i) / kRate;
        const double f = Glide(s, 220.0, 880.0, 0.35);
        // The cutoff follows the pitch at three times its frequency, so the sweep keeps its colour
        // while it rises from 220 to 880 Hz.
        lp.Tune(f * 3.0, 3.0);
        const double pa = a.Next(f);
        const double pb = b.Next(f * 1.006);
        const float raw = 0.5f * (Saw(pa, a.Inc()) + Saw(pb, b.Inc()));
        // Sine is mapped to 0..1 first, so the gain moves between 0.7 and 1.0 and never boosts.
        const float wobble = 1.0f - 0.3f * (0.5f + 0.5f * Sine(trem.Next(16.0)));
        const float env = AttackDecay(s, 0.02, 10.0) * TailFade(s, 0.5, 0.15);
        t.At(std::size_t(i), 0) += lp.Run(raw).low * env * wobble * 0.6f;
    }
    FmTone chord = Bell(0.25, 2.0);
    chord.index = 1.5;
    chord.vibrato = 0.15;
    chord.vibratoDelay = 0.05;
    // Note 81 is 880 Hz, the pitch the sweep has just about reached, so the chord of root, fifth
    // and octave grows out of it while the sweep fades.
    for (double midi : {81.0, 88.0, 93.0}) AddFm(t, 0.3, Hz(midi), 0.05, 0.3f, Pan(), chord);
    AddSparkle(t, 0.32, 0.6, 6, 0.08f, 41);
    return t;
}

Track MakeShieldOff() {
    Track t(1, 0.55);
    Noise noise(53);
    Svf crack;
    crack.Tune(3200.0, 0.7);
    Phasor osc, trem;
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        const float glass = crack.Run(noise.Next()).high * AttackDecay(s, 0.0008, 0.02) * 0.7f;
        const double p = osc.Next(Glide(s, 1000.0, 180.0, 0.35));
        const float tone = Sine(p) + 0.25f * Sine(3.0 * p);
        // The tremolo starts by dipping to half gain and grows shallower with a 0.25 s time
        // constant, so the end of the fall is steadier than its start.
        const float wobble = 1.0f - 0.5f * (0.5f + 0.5f * Sine(trem.Next(22.0))) * float(std::exp(-s / 0.25));
        // Passing s - 0.005 starts the tone's envelope 5 ms late, which lets the crack lead.
        t.At(i, 0) = glass + tone * wobble * AttackDecay(s - 0.005, 0.003, 0.12) * 0.7f;
    }
    return t;
}

Track MakeMagnet() {
    // A rising FM hum that warbles three semitones either way, with a quiet fifth above.
    constexpr double kIndex = 1.2;
    Track t(1, 0.78);
    Phasor carrier, modulator, fifth, warble;
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        const double semis = 3.0 * Sine(warble.Next(11.0));
        // Dividing by 12 turns semitones into octaves: at +3 the pitch is multiplied by 2^0.25,
        // about 1.19.
        const double f = Glide(s, 330.0, 660.0, 0.7) * std::exp2(semis / 12.0);
        // The index is in radians but Sine takes cycles, so it is divided by 2 pi: 1.2 becomes a
        // swing of about 0.19 cycles. The modulator runs at the carrier's own frequency, which
        // keeps the spectrum harmonic.
        const double mod = kIndex / (2.0 * kPi) * Sine(modulator.Next(f));
        const float v = Sine(carrier.Next(f) + mod) + 0.3f * Sine(fifth.Next(f * 1.5));
        t.At(i, 0) = v * AttackDecay(s, 0.03, 10.0) * TailFade(s, 0.76, 0.2);
    }
    return t;
}

Track MakeGas() {
    Track t(1, 1.05);
    Noise noise(61);
    Svf air, engineLp;
    engineLp.Tune(650.0, 1.5);
    Phasor engine, thump;
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        // Both glides meet at 3500 Hz at 0.6 s, so the filter centre turns round without a jump.
        // Changing one end needs the same change in the other.
        const double sweep = s < 0.6 ? Glide(s, 350.0, 3500.0, 0.6) : Glide(s - 0.6, 3500.0, 1800.0, 0.4);
        air.Tune(sweep, 1.5);
        const float whoosh = air.Run(noise.Next()).band * AttackDecay(s, 0.15, 0.3);
        const double pe = engine.Next(Glide(s, 70.0, 210.0, 0.5));
        const float motor = engineLp.Run(Saw(pe, engine.Inc())).low * AttackDecay(s, 0.05, 0.35);
        const float kick = Sine(thump.Next(Glide(s, 160.0, 50.0, 0.08))) * AttackDecay(s, 0.001, 0.06);
        t.At(i, 0) = 0.9f * whoosh + 0.7f * motor + 0.8f * kick;
    }
    return t;
}

Track MakeCrash() {
    Track t(1, 1.0);
    // Separate seeds keep the water from being a filtered copy of the crunch.
    Noise noise(71), spray(73);
    Svf debris, splash;
    splash.Tune(1200.0, 0.7);
    Phasor thump;
    constexpr std::array<double, 6> partials{310, 523, 797, 1170, 1633, 2210};
    constexpr std::array<double, 6> decays{0.25, 0.18, 0.14, 0.1, 0.08, 0.06};
    // One oscillator per partial, because each needs its own running phase.
    std::array<Phasor, 6> rings{};
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        const float body = Sine(thump.Next(Glide(s, 150.0, 55.0, 0.2))) * AttackDecay(s, 0.001, 0.12);
        // The low-pass closes from 7000 Hz towards 250 Hz; after 0.12 s it is near 2730 Hz, so the
        // crunch dulls as it fades.
        debris.Tune(250.0 + 6750.0 * std::exp(-s / 0.12), 0.8);
        const float crunch = debris.Run(noise.Next()).low * AttackDecay(s, 0.001, 0.18);
        float metal = 0.0f;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            // Higher partials get shorter decays, so the ring darkens as it dies.
            metal += Sine(rings[k].Next(partials[k])) * AttackDecay(s, 0.001, decays[k]);
        }
        const float water = splash.Run(spray.Next()).band * AttackDecay(s - 0.04, 0.03, 0.25);
        t.At(i, 0) = 0.6f * body + 1.0f * crunch + 0.18f * metal + 0.6f * water;
    }
    // Saturating the finished mix presses the layers together; this has to follow the loop.
    SoftClip(t, 1.8f);
    return t;
}

Track MakeRevive() {
    Track t(1, 1.35);
    FmTone harp = Bell(0.4, 2.0);
    harp.index = 1.6;
    constexpr std::array<double, 5> arp{72, 76, 79, 84, 88};
    for (std::size_t k = 0; k < arp.size(); ++k) {
        // Notes enter 70 ms apart and overlap, since their tails last far longer than that.
        AddFm(t, 0.07 * double(k), Hz(arp[k]), 0.05, 0.45f, Pan(), harp);
    }
    std::array<Phasor, 4> pad{};
    constexpr std::array<double, 4> chord{60, 64, 67, 72};
    Svf lp;
    lp.Tune(1500.0, 0.7);
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        const double s = double(i) / kRate;
        float sum = 0.0f;
        for (std::size_t k = 0; k < pad.size(); ++k) {
            // Each voice is 0.2% sharper than the one before, up to 0.6%, so the saws drift
            // against each other and sound wider.
            const double p = pad[k].Next(Hz(chord[k]) * (1.0 + 0.002 * double(k)));
            sum += Saw(p, pad[k].Inc());
        }
        const float env = float(SmoothStep(s / 0.35)) * TailFade(s, 1.3, 0.6);
        // The harp is already in the track, so the pad must be added; assigning here would erase
        // it.
        t.At(i, 0) += lp.Run(sum * 0.12f).low * env;
    }
    AddSparkle(t, 0.3, 0.9, 10, 0.1f, 83);
    return t;
}

} // namespace tw::sfxgen

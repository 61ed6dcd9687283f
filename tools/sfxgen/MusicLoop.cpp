/*
 * Composes a stereo loop from constant tables of chords and melody. At turns a bar and an eighth
 * into seconds, and four passes (drums, bass, strums, melody) walk the bars and add notes to one
 * shared Track through the instrument renderers. The passes don't read each other's output, so
 * they can be changed separately. Peak scaling and saturation act on the sum and so come last.
 */
#include "MusicLoop.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"
#include "Mastering.h"

namespace tw::sfxgen {
namespace {

constexpr double kBpm = 128.0;
// A beat lasts 60 / kBpm seconds and an eighth is half of that: 30 / 128 = 0.234375 s, which makes
// a bar 1.875 s and twelve bars 22.5 s.
constexpr double kEighth = 30.0 / kBpm;
constexpr double kBar = 8 * kEighth;
constexpr int kBars = 12;

struct Chord {
    int root;                 // bass note
    std::array<int, 4> pluck; // strummed notes, low to high
};

constexpr Chord kC{36, {48, 60, 64, 67}};
constexpr Chord kG{43, {47, 59, 62, 67}};
constexpr Chord kAm{45, {45, 60, 64, 69}};
constexpr Chord kF{41, {53, 60, 65, 69}};

// One chord per bar, so the table's length is tied to kBars. Ending on G leads the ear back to the
// C at the top of the loop.
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF, kC, kG, kAm, kF, kF, kG, kAm, kG};

// The melody, bar by bar, as (note, eighths) pairs filling eight eighths; note 0 is a rest.
struct Step {
    int note;
    // Zero marks an unused slot and ends the bar. A rest is different: its note is 0 but it still
    // has a duration.
    int eighths;
};
using BarSteps = std::array<Step, 6>;

// Each row has to add up to eight eighths, because AddMelody restarts its position at every bar: a
// longer row would overlap the next bar and a shorter one would leave a gap.
constexpr std::array<BarSteps, kBars> kMelody{{
    {{{76, 2}, {79, 1}, {81, 1}, {79, 2}, {76, 2}}},
    {{{74, 2}, {79, 1}, {83, 1}, {81, 2}, {79, 2}}},
    {{{72, 2}, {76, 1}, {81, 1}, {79, 2}, {76, 1}, {74, 1}}},
    {{{72, 2}, {74, 1}, {76, 1}, {77, 1}, {76, 1}, {74, 2}}},
    {{{76, 2}, {79, 1}, {81, 1}, {79, 2}, {84, 2}}},
    {{{83, 2}, {81, 1}, {79, 1}, {74, 2}, {79, 2}}},
    {{{81, 1}, {79, 1}, {76, 1}, {72, 1}, {76, 2}, {81, 2}}},
    {{{79, 3}, {77, 1}, {76, 2}, {74, 2}}},
    {{{81, 2}, {84, 1}, {81, 1}, {77, 2}, {81, 2}}},
    {{{79, 2}, {83, 1}, {86, 1}, {83, 2}, {79, 2}}},
    {{{88, 2}, {86, 1}, {84, 1}, {81, 2}, {76, 2}}},
    {{{79, 2}, {77, 1}, {76, 1}, {74, 3}, {0, 1}}},
}};

// Bars and eighths count from zero, and an eighth may be fractional: At(1, 4) is 1.875 + 0.9375 =
// 2.8125 s.
double At(int bar, double eighth) { return bar * kBar + eighth * kEighth; }

void AddBassLine(Track& t) {
    // (eighth, semitones above the root, length in eighths)
    struct Hit {
        int eighth, offset;
        double length;
    };
    // Offsets are only root, fifth and octave, which fit the major and minor chords alike. Lengths
    // stop short of the next hit so that repeated notes stay separate.
    constexpr std::array<Hit, 6> pattern{
        {{0, 0, 1.7}, {2, 0, 0.85}, {3, 12, 0.85}, {4, 0, 0.85}, {6, 7, 0.85}, {7, 12, 0.85}}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Hit& h : pattern) {
            AddBass(t, At(bar, h.eighth), Hz(kChords[bar].root + h.offset), h.length * kEighth, 0.45f);
        }
    }
}

void AddStrums(Track& t) {
    // (eighth, down stroke?) — down strokes ring louder and go low to high.
    struct Stroke {
        int eighth;
        bool down;
    };
    constexpr std::array<Stroke, 6> pattern{{{0, true}, {2, true}, {3, false}, {5, false}, {6, true}, {7, false}}};
    uint32_t seed = 1000;
    for (int bar = 0; bar < kBars; ++bar) {
        for (std::size_t s = 0; s < pattern.size(); ++s) {
            const Stroke& st = pattern[s];
            // The last stroke has no successor in the pattern, so it rings to the bar line at
            // eighth 8.
            const int next = s + 1 < pattern.size() ? pattern[s + 1].eighth : 8;
            // The extra 60 ms lets a stroke overlap the next one; the first lasts 2 * 0.234375 +
            // 0.06, about 0.53 s.
            const double ring = (next - st.eighth) * kEighth + 0.06;
            const auto& notes = kChords[bar].pluck;
            for (std::size_t k = 0; k < notes.size(); ++k) {
                // k is the order of striking and `string` the note struck, so an up stroke visits
                // the same notes from high to low.
                const std::size_t string = st.down ? k : notes.size() - 1 - k;
                const double delay = 0.011 * double(k);
                const float gain = (st.down ? 0.9f : 0.6f) * (string == 0 ? 0.8f : 1.0f);
                // Pan depends on the string, not on the striking order, so each string keeps its
                // place in both directions.
                const float pan = -0.35f + 0.25f * float(string);
                // Subtracting the delay makes the strings of a stroke stop together although they
                // start 11 ms apart. A new seed for each pluck varies the noise burst.
                AddPluck(t, At(bar, st.eighth) + delay, Hz(notes[string]), ring - delay, gain, Pan(pan), ++seed,
                         st.down ? 0.4 : 0.55, 1.0);
            }
        }
    }
}

void AddMelody(Track& t) {
    FmTone lead;
    lead.ratio = 1.0;
    lead.index = 2.0;
    lead.indexEnd = 0.7;
    lead.indexTau = 0.08;
    lead.attack = 0.004;
    lead.decay = 0.25;
    lead.sustain = 0.45;
    lead.release = 0.08;
    lead.vibrato = 0.22;
    lead.vibratoDelay = 0.18;
    FmTone glock;
    glock.ratio = 3.5;
    glock.index = 2.0;
    glock.indexEnd = 0.2;
    glock.indexTau = 0.04;
    glock.attack = 0.002;
    glock.decay = 0.3;
    glock.release = 0.12;
    const Pan leadPan(-0.15f), echoPan(0.55f), glockPan(0.3f);
    for (int bar = 0; bar < kBars; ++bar) {
        int pos = 0;
        for (const Step& step : kMelody[bar]) {
            if (step.eighths == 0) break;
            if (step.note > 0) {
                const double start = At(bar, pos);
                // Holding 88% of the written length leaves room for the release, so repeated notes
                // are heard as separate.
                const double held = step.eighths * kEighth * 0.88;
                const double f = Hz(step.note);
                // Rendered once and mixed twice: the second copy is a quieter echo three eighths
                // (about 0.7 s) later, on the other side of the stereo field.
                const std::vector<float> note = RenderFm(f, held, lead);
                t.Mix(FrameAt(start), note, 0.32f, leadPan);
                t.Mix(FrameAt(start + 3 * kEighth), note, 0.1f, echoPan);
                // The bell doubling, an octave up, waits until the fifth bar so that the repeated
                // chords sound fuller the second time.
                if (bar >= 4) AddFm(t, start, f * 2.0, 0.03, 0.1f, glockPan, glock);
            }
            // Rests have to advance the position too.
            pos += step.eighths;
        }
    }
}

void AddDrums(Track& t) {
    // The seed grows with each noise hit, so repeats are not identical. Inserting a hit shifts the
    // seeds, and so the noise, of those after it.
    uint32_t seed = 5000;
    for (int bar = 0; bar < kBars; ++bar) {
        AddKick(t, At(bar, 0), 0.6f);
        AddKick(t, At(bar, 4), 0.6f);
        if (bar % 2 == 1) AddKick(t, At(bar, 3), 0.4f);
        AddClap(t, At(bar, 2), 0.45f, ++seed);
        AddClap(t, At(bar, 6), 0.45f, ++seed);
        for (int e = 0; e < 8; ++e) {
            // The open hat replaces the closed one on the last eighth of every fourth bar.
            const bool open = e == 7 && bar % 4 == 3;
            const float gain = e % 2 ? 0.2f : 0.11f;
            AddHat(t, At(bar, e), open ? 0.16f : gain, open, ++seed, Pan(0.3f));
        }
    }
    // A short clap roll into the top of the loop.
    for (int k = 0; k < 3; ++k) AddClap(t, At(kBars - 1, 6.5 + 0.5 * k), 0.2f + 0.08f * float(k), ++seed);
}

} // namespace

Track MakeMusicLoop() {
    // 22.5 s at 44100 Hz is a whole 992250 frames, so the loop length matches the musical grid
    // with no rounding.
    Track t(2, std::size_t(FrameAt(kBars * kBar)), Track::Loop);
    AddDrums(t);
    AddBassLine(t);
    AddStrums(t);
    AddMelody(t);
    // Round off the drum peaks a little so the tune is not quiet beside its own kick.
    NormalisePeak(t, 0.0);
    // Runs after the peak is set to full scale, so the amount of saturation does not depend on how
    // loud the layers happen to sum.
    SoftClip(t, 1.5f);
    return t;
}

} // namespace tw::sfxgen

/*
 * Turns a short table of keys into a sung exclamation. MakeVoiceLine picks a table and a seed;
 * Render then walks the track, asks At for the parameters of each moment, mixes buzz and noise
 * from them and sums that source through three band filters tuned to the current vowel. Oscillator
 * phases and filter states carry over between samples, so samples have to be made in order.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Dsp.h"
#include "Svf.h"

namespace tw::sfxgen {
namespace {

// A bright, young voice: formants raised above adult values.
constexpr double kFormantScale = 1.18;
constexpr std::array<double, 3> kBandwidth{90.0, 110.0, 170.0};
constexpr std::array<float, 3> kFormantGain{1.0f, 0.75f, 0.35f};

constexpr Vowel kA{800, 1250, 2600};
constexpr Vowel kAe{700, 1750, 2500};
constexpr Vowel kE{550, 1850, 2600};
constexpr Vowel kI{310, 2300, 3000};
constexpr Vowel kO{500, 900, 2450};
constexpr Vowel kU{340, 820, 2350};

double Mix(double a, double b, double x) { return a + (b - a) * x; }

// One eased x drives every field, so vowel, pitch, loudness and breath reach the next key
// together. In Yay at 0.095 s, midway between the keys at 0.05 and 0.14, x is 0.5 and the pitch
// 377.5 Hz. The 1e-6 floor avoids dividing by zero when two keys share a time.
VoiceKey Between(const VoiceKey& a, const VoiceKey& b, double t) {
    const double x = SmoothStep((t - a.time) / std::max(b.time - a.time, 1e-6));
    return {t,
            {Mix(a.vowel.f1, b.vowel.f1, x), Mix(a.vowel.f2, b.vowel.f2, x), Mix(a.vowel.f3, b.vowel.f3, x)},
            Mix(a.pitch, b.pitch, x),
            Mix(a.loud, b.loud, x),
            Mix(a.breath, b.breath, x)};
}

VoiceKey At(std::span<const VoiceKey> keys, double t) {
    // Stops at the last pair at the latest, so keys[k + 1] stays in range; this needs at least two
    // keys.
    std::size_t k = 0;
    while (k + 2 < keys.size() && t > keys[k + 1].time) ++k;
    return Between(keys[k], keys[k + 1], t);
}

} // namespace

Track VoiceSynth::Render(std::span<const VoiceKey> keys) const {
    Track out(1, keys.back().time);
    Phasor glottis, vibrato, drift;
    // The generator starts afresh from the seed in each call, so the same keys give the same
    // noise.
    Noise breath(seed_);
    OnePole tilt;
    tilt.Tune(900.0);
    std::array<Svf, 3> formants{};
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = double(i) / kRate;
        const VoiceKey k = At(keys, t);
        // A 1.2% vibrato fades in over the first 0.2 s, on top of a slower 0.4% drift; at 440 Hz
        // the full vibrato swings about 5.3 Hz either way.
        const double wobble = 0.012 * Sine(vibrato.Next(5.6)) * SmoothStep(t / 0.2) + 0.004 * Sine(drift.Next(2.3));
        const double f0 = k.pitch * (1.0 + wobble);
        const double p = glottis.Next(f0);
        const float buzz = tilt.Run(Saw(p, glottis.Inc())) * 3.0f;
        const float air = breath.Next() * 0.5f;
        // Breath crossfades buzz into air: at 0.9 the buzz keeps 0.1 and the air gets 0.94. The
        // 0.04 leaves a trace of air in fully voiced sound.
        const float source = float(k.loud) * (buzz * float(1.0 - k.breath) + air * float(k.breath + 0.04));
        const std::array<double, 3> centres{k.vowel.f1, k.vowel.f2, k.vowel.f3};
        float v = 0.0f;
        for (std::size_t f = 0; f < formants.size(); ++f) {
            const double centre = centres[f] * kFormantScale;
            // Retuned each sample because the vowel glides. Dividing by the bandwidth keeps the
            // width fixed in Hz: the first formant of kA sits at 944 Hz with Q about 10.5, that of
            // kI at 366 Hz with about 4.1.
            formants[f].Tune(centre, centre / kBandwidth[f]);
            v += formants[f].Run(source).band * kFormantGain[f];
        }
        out.At(i, 0) = v;
    }
    return out;
}

Track MakeVoiceLine(VoiceLine line) {
    switch (line) {
    case VoiceLine::Yay: {
        const std::array<VoiceKey, 6> keys{{{0.00, kI, 330, 0.0, 0.1},
                                            {0.05, kI, 345, 0.5, 0.05},
                                            {0.14, kAe, 410, 1.0, 0.0},
                                            {0.32, kE, 440, 1.0, 0.0},
                                            {0.46, kI, 400, 0.75, 0.05},
                                            {0.60, kI, 350, 0.0, 0.2}}};
        return VoiceSynth(101).Render(keys);
    }
    // The keys at 0.34 and 0.39 drop the loudness and raise the breath, which makes the "h"
    // between the two syllables.
    case VoiceLine::Woohoo: {
        const std::array<VoiceKey, 9> keys{{{0.00, kU, 300, 0.0, 0.05},
                                            {0.05, kU, 310, 0.55, 0.0},
                                            {0.16, kU, 360, 1.0, 0.0},
                                            {0.28, kO, 345, 0.8, 0.0},
                                            {0.34, kO, 340, 0.25, 0.9},
                                            {0.39, kO, 430, 0.45, 0.7},
                                            {0.46, kU, 490, 1.0, 0.05},
                                            {0.64, kU, 525, 0.9, 0.0},
                                            {0.84, kU, 440, 0.0, 0.1}}};
        return VoiceSynth(103).Render(keys);
    }
    case VoiceLine::Wow: {
        const std::array<VoiceKey, 6> keys{{{0.00, kU, 260, 0.0, 0.05},
                                            {0.06, kU, 275, 0.5, 0.0},
                                            {0.18, kA, 360, 1.0, 0.0},
                                            {0.36, kA, 385, 1.0, 0.0},
                                            {0.50, kO, 325, 0.7, 0.0},
                                            {0.64, kU, 280, 0.0, 0.1}}};
        return VoiceSynth(107).Render(keys);
    }
    case VoiceLine::Yeah: {
        const std::array<VoiceKey, 6> keys{{{0.00, kI, 300, 0.0, 0.05},
                                            {0.05, kI, 320, 0.6, 0.0},
                                            {0.15, kE, 385, 1.0, 0.0},
                                            {0.32, kAe, 425, 1.0, 0.0},
                                            {0.48, kA, 385, 0.7, 0.0},
                                            {0.63, kA, 330, 0.0, 0.15}}};
        return VoiceSynth(109).Render(keys);
    }
    }
    // Reached only by a value outside the enum. The cast selects the frame-count constructor; a
    // plain 0 would be ambiguous with the one taking seconds.
    return Track(1, std::size_t(0), Track::OneShot);
}

} // namespace tw::sfxgen

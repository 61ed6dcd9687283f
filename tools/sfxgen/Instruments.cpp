/*
 * Renders each note or drum hit into its own mono block, then mixes that block into the Track at
 * the start frame with a gain and, for some voices, a pan. A held voice sizes its block as the
 * held length plus five release time constants, calls Release on the envelope at the `hold`
 * sample, and lets the tail run out. The string and the drums have no release stage and simply
 * decay. Blocks are faded to zero at the end before mixing, since a block cut off mid-wave would
 * click. No state outlives a call, so notes can be added in any order.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Dsp.h"
#include "Svf.h"

namespace tw::sfxgen {
namespace {

constexpr double kEdgeFade = 0.004;
// Releases are rendered for this many time constants (-43 dB), then faded to zero.
constexpr double kReleaseSpans = 5.0;

// Fades the last kEdgeFade seconds of a block to exactly zero.
void FadeBlockEnd(std::vector<float>& block) {
    // Limiting n to the block size handles short blocks, and an empty block skips the loop and its
    // division.
    const std::size_t n = std::min(block.size(), std::size_t(kEdgeFade * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end: i = 0 is the last sample and gets a gain of exactly 0, rising
        // to nearly 1 about 176 samples earlier.
        block[block.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
    }
}

// `seconds` must not be negative, because the frame count is cast to an unsigned size.
std::vector<float> Block(double seconds) { return std::vector<float>(std::size_t(FrameAt(seconds)), 0.0f); }

} // namespace

std::vector<float> RenderFm(double freq, double length, const FmTone& tone, double maxSeconds) {
    // When `maxSeconds` is the smaller value the tail is cut. If it is even shorter than `length`,
    // Release is never reached and the end fade alone closes the note.
    std::vector<float> out = Block(std::min(length + tone.release * kReleaseSpans, maxSeconds));
    const std::size_t hold = std::size_t(FrameAt(length));
    const std::size_t vibratoStart = std::size_t(FrameAt(tone.vibratoDelay));
    const double indexMul = DecayPerSample(tone.indexTau);
    const double glideMul = DecayPerSample(0.04);
    const double toCycles = 1.0 / (2.0 * kPi);
    Envelope env(tone.attack, tone.decay, tone.sustain, tone.release);
    Phasor carrier, modulator, lfo;
    // Holds only the part of the index above its resting value, so plain multiplication settles it
    // there. With 2.4 falling to 0.2, it starts at 2.2, and after one time constant the total
    // index is 0.2 + 2.2 * 0.37, about 1.0.
    double index = tone.index - tone.indexEnd;
    double glide = tone.glide;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Comes before this sample's env.Next, so the fall starts exactly at `hold`; a zero length
        // releases on the first sample.
        if (i == hold) env.Release();
        double f = freq;
        // Skips the costly exp2 for a steady pitch. The vibrato oscillator does not run before its
        // start frame, so it begins at phase zero, and `grow` then eases its depth in over 0.15 s.
        if (glide != 0.0 || (tone.vibrato > 0.0 && i >= vibratoStart)) {
            double semis = glide;
            if (tone.vibrato > 0.0 && i >= vibratoStart) {
                const double grow = SmoothStep(double(i - vibratoStart) / (0.15 * kRate));
                semis += tone.vibrato * grow * Sine(lfo.Next(5.5));
            }
            f *= std::exp2(semis / 12.0);
            glide *= glideMul;
        }
        // The modulator follows the bent pitch f, so the frequency ratio, and with it the timbre,
        // holds through glide and vibrato.
        const double mod = (tone.indexEnd + index) * toCycles * Sine(modulator.Next(f * tone.ratio));
        out[i] = Sine(carrier.Next(f) + mod) * env.Next();
        index *= indexMul;
    }
    FadeBlockEnd(out);
    return out;
}

// Shortening the note before rendering, not while mixing, lets the end fade act on the cut, so a
// tail longer than the track still ends at zero. A start past the end gives an empty block.
void AddFm(Track& track, double start, double freq, double length, float gain, const Pan& pan, const FmTone& tone) {
    // A one-shot track ends where it ends: render no further than that.
    const double room = track.Loops() ? 60.0 : std::max(track.Seconds() - start, 0.0);
    track.Mix(FrameAt(start), RenderFm(freq, length, tone, room), gain, pan);
}

void AddChip(Track& track, double start, double freq, double length, float gain, const Pan& pan, const ChipTone& tone) {
    std::vector<float> out = Block(length + tone.release * kReleaseSpans);
    const std::size_t hold = std::size_t(FrameAt(length));
    const std::size_t vibratoStart = std::size_t(double(hold) * 0.6);
    // The per-sample factor multiplies up to freqEnd / freq after `hold` samples: an octave up
    // over 4410 samples uses 2^(1/4410). The max avoids dividing by zero for a zero-length note.
    const double slide =
        tone.freqEnd > 0.0 ? std::pow(tone.freqEnd / freq, 1.0 / double(std::max<std::size_t>(hold, 1))) : 1.0;
    Envelope env(tone.attack, tone.decay, 1e-3, tone.release);
    Phasor osc, lfo;
    OnePole lp1, lp2;
    // Two one-pole filters in series fall off twice as steeply as one.
    lp1.Tune(tone.cutoff);
    lp2.Tune(tone.cutoff);
    double f = freq;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == hold) env.Release();
        // The slide stops at `hold`, so the release stays on the final pitch.
        if (i < hold) f *= slide;
        // Vibrato goes into a copy; applied to f itself it would build up from sample to sample
        // and pull the note off pitch.
        double fv = f;
        if (tone.vibrato > 0.0 && i >= vibratoStart) fv *= std::exp2(tone.vibrato * Sine(lfo.Next(6.0)) / 12.0);
        const double p = osc.Next(fv);
        out[i] = lp2.Run(lp1.Run(Pulse(p, osc.Inc(), tone.duty))) * env.Next();
    }
    FadeBlockEnd(out);
    track.Mix(FrameAt(start), out, gain, pan);
}

void AddPluck(Track& track, double start, double freq, double length, float gain, const Pan& pan, uint32_t seed,
              double brightness, double ring) {
    // y[n] = pick[n] + loss * average of the two samples one period back, read with a
    // fractional delay (the average itself adds half a sample).
    const double delay = double(kRate) / freq - 0.5;
    const long whole = long(delay);
    const float frac = float(delay - double(whole));
    const long burst = std::max(2L, long(delay));
    // Half of the loss for one period. The string makes ring * freq passes in `ring` seconds, and
    // that many factors of 10^(-3 / (ring * freq)) multiply to 10^-3, which is -60 dB.
    const float half = 0.5f * float(std::pow(10.0, -3.0 / (ring * freq)));
    std::vector<float> y = Block(length);
    const long count = long(y.size());
    Noise noise(seed);
    OnePole tone;
    tone.Tune(800.0 + brightness * 9000.0);
    double mean = 0.0;
    for (long n = 0; n < std::min(burst, count); ++n) {
        y[std::size_t(n)] = tone.Run(noise.Next());
        mean += y[std::size_t(n)];
    }
    mean /= double(burst);
    const long attack = long(0.002 * kRate);
    for (long n = 0; n < std::min(burst, count); ++n) {
        // The feedback average passes a constant offset almost undamped, so an offset left in the
        // burst would ring on with the string.
        y[std::size_t(n)] -= float(mean);
        // A 2 ms ramp from zero keeps the pick from starting with a click.
        if (n < attack) y[std::size_t(n)] *= float(n) / float(attack);
    }
    const float a = 1.0f - frac, c = frac;
    // Starting at whole + 2 keeps the oldest read at index 0 or above. `whole` must be at least 1,
    // or back[2] would be the sample being written.
    for (long n = whole + 2; n < count; ++n) {
        const float* back = &y[std::size_t(n - whole - 2)];
        // The weights c, 1 and a sum to 2, which `half` brings back to one pass of loss. Their
        // mean delay is whole + 0.5 + frac: 99 + 0.5 + 0.5 = 100 samples, the exact period at 441
        // Hz.
        y[std::size_t(n)] += half * (c * back[0] + back[1] + a * back[2]);
    }
    // The string may still be loud when the block ends, so it gets a 30 ms fade and not the 4 ms
    // one.
    const std::size_t fade = std::min(y.size(), std::size_t(0.03 * kRate));
    for (std::size_t i = 0; i < fade; ++i) {
        y[y.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fade)));
    }
    track.Mix(FrameAt(start), y, gain, pan);
}

void AddBass(Track& track, double start, double freq, double length, float gain) {
    constexpr double kRelease = 0.03;
    std::vector<float> out = Block(length + kRelease * kReleaseSpans);
    const std::size_t hold = std::size_t(FrameAt(length));
    Envelope env(0.004, 0.18, 0.55, kRelease);
    Phasor body, edge;
    OnePole lp1, lp2;
    lp1.Tune(900.0);
    lp2.Tune(900.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == hold) env.Release();
        const float s = 0.8f * Sine(body.Next(freq));
        const double pe = edge.Next(freq);
        const float e = lp2.Run(lp1.Run(Saw(pe, edge.Inc()))) * 0.45f;
        // Saturation comes before the envelope, so the tone colour does not change as the note
        // gets quieter.
        out[i] = std::tanh(1.4f * (s + e)) * env.Next();
    }
    FadeBlockEnd(out);
    track.Mix(FrameAt(start), out, gain);
}

void AddKick(Track& track, double start, float gain) {
    std::vector<float> out = Block(0.32);
    Envelope env(0.0015, 0.14);
    Phasor osc;
    const double sweepMul = DecayPerSample(0.03);
    double sweep = 115.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Here the envelope is inside tanh: the loud start is driven hard, and the tail relaxes
        // towards a clean sine. The pitch starts at 163 Hz and is near 90 Hz after 30 ms, on its
        // way to 48.
        out[i] = std::tanh(1.6f * Sine(osc.Next(48.0 + sweep)) * env.Next());
        sweep *= sweepMul;
    }
    FadeBlockEnd(out);
    track.Mix(FrameAt(start), out, gain);
}

void AddClap(Track& track, double start, float gain, uint32_t seed) {
    std::vector<float> out = Block(0.28);
    Noise noise(seed);
    Svf band;
    band.Tune(1700.0, 1.1);
    Phasor tone;
    Envelope body(0.001, 0.04);
    // Three quick hand hits, then the room's decay.
    std::array<Envelope, 4> hits{Envelope(0.0008, 0.006), Envelope(0.0008, 0.006), Envelope(0.0008, 0.006),
                                 Envelope(0.001, 0.06)};
    // The last two entries start together at 18 ms: the third hit and the longer decay behind it.
    const std::array<std::size_t, 4> hitAt{0, std::size_t(FrameAt(0.009)), std::size_t(FrameAt(0.018)),
                                           std::size_t(FrameAt(0.018))};
    const std::array<float, 4> hitGain{0.6f, 0.6f, 0.6f, 1.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        float env = 0.0f;
        for (std::size_t h = 0; h < hits.size(); ++h) {
            // An envelope advances only when Next is called, so holding back the calls until its
            // start frame gives each hit a full attack.
            if (i >= hitAt[h]) env += hits[h].Next() * hitGain[h];
        }
        const float n = band.Run(noise.Next()).band * env;
        out[i] = n + Sine(tone.Next(185.0)) * body.Next() * 0.35f;
    }
    FadeBlockEnd(out);
    track.Mix(FrameAt(start), out, gain);
}

void AddHat(Track& track, double start, float gain, bool open, uint32_t seed, const Pan& pan) {
    std::vector<float> out = Block(open ? 0.32 : 0.09);
    // An open hat decays five times more slowly and gets a longer block to match.
    Envelope env(0.0008, open ? 0.09 : 0.018);
    Noise noise(seed);
    Svf high;
    high.Tune(7500.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = high.Run(noise.Next()).high * env.Next();
    FadeBlockEnd(out);
    track.Mix(FrameAt(start), out, gain, pan);
}

} // namespace tw::sfxgen

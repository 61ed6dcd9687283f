#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Dsp.h"
#include "Svf.h"

namespace tw::sfxgen {
namespace {

constexpr double kEdgeFade = 0.004;

// Held-then-released amplitude: attack, decay towards sustain, exponential release.
double HeldLevel(double t, double attack, double decay, double sustain) {
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
}

double NoteLevel(double t, double length, double attack, double decay, double sustain,
                 double release) {
    if (t < length) return HeldLevel(t, attack, decay, sustain);
    return HeldLevel(length, attack, decay, sustain) * std::exp(-(t - length) / release);
}

} // namespace

void AddFm(Track& track, double start, double freq, double length, float gain, const Pan& pan,
           const FmTone& tone) {
    const double span = length + tone.release * 6.0;
    const long first = FrameAt(start);
    const long count = FrameAt(span);
    Phasor carrier, modulator, lfo;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double semis = tone.glide * std::exp(-t / 0.04);
        if (tone.vibrato > 0.0 && t > tone.vibratoDelay) {
            const double depth = tone.vibrato * SmoothStep((t - tone.vibratoDelay) / 0.15);
            semis += depth * Sine(lfo.Next(5.5));
        }
        const double f = freq * std::exp2(semis / 12.0);
        const double index = tone.indexEnd + (tone.index - tone.indexEnd) * std::exp(-t / tone.indexTau);
        const double mod = index / (2.0 * kPi) * Sine(modulator.Next(f * tone.ratio));
        const double level =
            NoteLevel(t, length, tone.attack, tone.decay, tone.sustain, tone.release);
        const float v = Sine(carrier.Next(f) + mod) * float(level) * TailFade(t, span, kEdgeFade);
        track.Add(first + i, v * gain, pan);
    }
}

void AddChip(Track& track, double start, double freq, double length, float gain, const Pan& pan,
             const ChipTone& tone) {
    const double span = length + tone.release * 6.0;
    const long first = FrameAt(start);
    const long count = FrameAt(span);
    Phasor osc, lfo;
    OnePole lp1, lp2;
    lp1.Tune(tone.cutoff);
    lp2.Tune(tone.cutoff);
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double f = freq;
        if (tone.freqEnd > 0.0) {
            f = freq * std::pow(tone.freqEnd / freq, std::min(t / std::max(length, 1e-3), 1.0));
        }
        if (tone.vibrato > 0.0 && t > length * 0.6) {
            f *= std::exp2(tone.vibrato * Sine(lfo.Next(6.0)) / 12.0);
        }
        const double p = osc.Next(f);
        const float raw = Pulse(p, osc.Inc(), tone.duty);
        const double level = NoteLevel(t, length, tone.attack, tone.decay, 1e-3, tone.release);
        const float v = lp2.Run(lp1.Run(raw)) * float(level) * TailFade(t, span, kEdgeFade);
        track.Add(first + i, v * gain, pan);
    }
}

void AddPluck(Track& track, double start, double freq, double length, float gain, const Pan& pan,
              uint32_t seed, double brightness, double ring) {
    const double period = double(kRate) / freq;
    const double delay = period - 0.5;  // the two-point average adds half a sample
    const long count = FrameAt(length);
    const long burst = std::max(2L, long(period));
    const double loss = std::pow(10.0, -3.0 / (ring * freq));
    std::vector<float> y(static_cast<std::size_t>(count + 2), 0.0f);
    std::vector<float> pick(static_cast<std::size_t>(burst));
    Noise noise(seed);
    OnePole tone;
    tone.Tune(800.0 + brightness * 9000.0);
    double mean = 0.0;
    for (float& s : pick) {
        s = tone.Run(noise.Next());
        mean += s;
    }
    mean /= double(burst);
    auto past = [&](double back, long n) {
        const double pos = double(n) - back;
        if (pos < 0.0) return 0.0f;
        const long j = long(pos);
        const float frac = float(pos - double(j));
        return y[std::size_t(j)] + (y[std::size_t(j + 1)] - y[std::size_t(j)]) * frac;
    };
    const long first = FrameAt(start);
    const long attack = long(0.002 * kRate);
    for (long n = 0; n < count; ++n) {
        float excite = 0.0f;
        if (n < burst) {
            excite = float(pick[std::size_t(n)] - mean);
            if (n < attack) excite *= float(n) / float(attack);
        }
        const float fed = 0.5f * (past(delay, n) + past(delay + 1.0, n));
        y[std::size_t(n)] = excite + float(loss) * fed;
        const double t = double(n) / kRate;
        track.Add(first + n, y[std::size_t(n)] * gain * TailFade(t, length, 0.03), pan);
    }
}

void AddBass(Track& track, double start, double freq, double length, float gain) {
    constexpr double kRelease = 0.03;
    const double span = length + kRelease * 5.0;
    const long first = FrameAt(start);
    const long count = FrameAt(span);
    Phasor body, edge;
    Svf lp;
    lp.Tune(700.0, 0.9);
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double level = NoteLevel(t, length, 0.004, 0.18, 0.55, kRelease);
        const float s = 0.8f * Sine(body.Next(freq));
        const double pe = edge.Next(freq);
        const float e = lp.Run(Saw(pe, edge.Inc())).low * 0.45f;
        const float v = std::tanh(1.4f * (s + e)) * float(level) * TailFade(t, span, kEdgeFade);
        track.Add(first + i, v * gain);
    }
}

void AddKick(Track& track, double start, float gain) {
    constexpr double kSpan = 0.32;
    const long first = FrameAt(start);
    const long count = FrameAt(kSpan);
    Phasor osc;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double f = 48.0 + 115.0 * std::exp(-t / 0.03);
        const float body = Sine(osc.Next(f)) * AttackDecay(t, 0.0015, 0.14);
        const float v = std::tanh(1.6f * body) * TailFade(t, kSpan, 0.02);
        track.Add(first + i, v * gain);
    }
}

void AddClap(Track& track, double start, float gain, uint32_t seed) {
    constexpr double kSpan = 0.28;
    const long first = FrameAt(start);
    const long count = FrameAt(kSpan);
    Noise noise(seed);
    Svf band;
    band.Tune(1700.0, 1.1);
    Phasor tone;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // Three quick hand hits, then the room's decay.
        double env = 0.0;
        for (int hit = 0; hit < 3; ++hit) env += AttackDecay(t - hit * 0.009, 0.0008, 0.006) * 0.6;
        env += AttackDecay(t - 0.018, 0.001, 0.06);
        const float n = band.Run(noise.Next()).band * float(env);
        const float body = Sine(tone.Next(185.0)) * AttackDecay(t, 0.001, 0.04) * 0.35f;
        track.Add(first + i, (n + body) * gain * TailFade(t, kSpan, 0.02));
    }
}

void AddHat(Track& track, double start, float gain, bool open, uint32_t seed, const Pan& pan) {
    const double span = open ? 0.32 : 0.09;
    const double tau = open ? 0.09 : 0.018;
    const long first = FrameAt(start);
    const long count = FrameAt(span);
    Noise noise(seed);
    Svf high;
    high.Tune(7500.0, 0.8);
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const float v = high.Run(noise.Next()).high * AttackDecay(t, 0.0008, tau);
        track.Add(first + i, v * gain * TailFade(t, span, 0.01), pan);
    }
}

} // namespace tw::sfxgen

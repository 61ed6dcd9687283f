/*
 * Holds the sample buffer and places sound in it, one sample at a time through Add or a block at a
 * time through Mix. Both apply the same edge rule: a loop folds positions back into its range,
 * while a one-shot drops what falls outside. Pan gains are worked out beforehand, so the inner
 * loops only multiply and add.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace tw::sfxgen {

Pan::Pan(float position) {
    // Maps -1..1 to a quarter turn: -1 gives left 1.414 and right 0, and 0 gives 1 on both sides.
    const double angle = (double(position) + 1.0) * kPi * 0.25;
    left = float(std::cos(angle) * std::sqrt(2.0));
    right = float(std::sin(angle) * std::sqrt(2.0));
}

Track::Track(int channels, double seconds, Mode mode)
    : Track(channels, std::size_t(std::lround(seconds * kRate)), mode) {}

Track::Track(int channels, std::size_t frames, Mode mode)
    : channels_(channels), frames_(frames), mode_(mode), samples_(frames * channels, 0.0f) {}

double Track::Seconds() const { return double(frames_) / kRate; }

void Track::Add(long frame, float v, const Pan& pan) {
    const long n = long(frames_);
    if (mode_ == Loop) {
        frame %= n;
        // In C++ the remainder keeps the sign of the frame: with 100 frames, -3 stays -3 and
        // becomes 97 here.
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    if (channels_ == 1) {
        samples_[std::size_t(frame)] += v;
        return;
    }
    float* s = &samples_[std::size_t(frame) * 2];
    s[0] += v * pan.left;
    s[1] += v * pan.right;
}

void Track::Mix(long frame, const std::vector<float>& block, float gain, const Pan& pan) {
    const long n = long(frames_);
    if (n == 0) return;
    long at = frame;
    std::size_t from = 0;
    if (mode_ == Loop) {
        at %= n;
        if (at < 0) at += n;
    } else if (at < 0) {
        // A block starting at -30 skips its first 30 samples so the rest keeps its timing.
        from = std::size_t(-at);
        at = 0;
    }
    const float l = gain * (channels_ == 1 ? 1.0f : pan.left);
    const float r = gain * pan.right;
    while (from < block.size() && at < n) {
        const std::size_t run = std::min(block.size() - from, std::size_t(n - at));
        float* out = &samples_[std::size_t(at) * channels_];
        const float* in = &block[from];
        if (channels_ == 1) {
            for (std::size_t i = 0; i < run; ++i) out[i] += in[i] * l;
        } else {
            for (std::size_t i = 0; i < run; ++i) {
                out[2 * i] += in[i] * l;
                out[2 * i + 1] += in[i] * r;
            }
        }
        from += run;
        // A loop carries on from frame 0 as often as needed: 25 samples at frame 90 of 100 are
        // written as 10, then 15. For a one-shot, setting `at` to n ends the copying.
        at = mode_ == Loop ? 0 : n;
    }
}

void Track::Truncate(std::size_t frames) {
    if (frames >= frames_) return;
    frames_ = frames;
    samples_.resize(frames * channels_);
}

long FrameAt(double seconds) { return std::lround(seconds * kRate); }

} // namespace tw::sfxgen

#pragma once
// Track: a float sound buffer (mono or interleaved stereo) that instruments add into.
// A looping track wraps writes past its end round to its start, so a note that rings over the
// loop point continues seamlessly at the beginning.
//
//   Track t(2, 22.5, Track::Loop);
//   Pan p(-0.2f);                 // slightly left; compute once per note
//   t.Add(frame, 0.3f, p);
#include <cstddef>
#include <vector>

namespace tw::sfxgen {

// Equal-power channel gains for a pan position (-1 left .. 1 right); centre is 1 on each side.
struct Pan {
    Pan(float position = 0.0f);
    float left;
    float right;
};

class Track {
public:
    enum Mode { OneShot, Loop };

    Track(int channels, double seconds, Mode mode = OneShot);
    Track(int channels, std::size_t frames, Mode mode);

    int Channels() const { return channels_; }
    std::size_t Frames() const { return frames_; }
    double Seconds() const;
    bool Loops() const { return mode_ == Loop; }

    // Adds `v` at `frame`, panned (mono tracks ignore the pan). Frames outside a one-shot track
    // are dropped; a looping track wraps them.
    void Add(long frame, float v, const Pan& pan = Pan());
    // Adds a block of mono samples from `frame` on, scaled and panned (same wrap rules).
    void Mix(long frame, const std::vector<float>& block, float gain, const Pan& pan = Pan());
    float& At(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
    float At(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }
    // Shortens a one-shot track to `frames`.
    void Truncate(std::size_t frames);

private:
    int channels_;
    std::size_t frames_;
    Mode mode_;
    std::vector<float> samples_;
};

// Frame index of a time in seconds, rounded.
long FrameAt(double seconds);

} // namespace tw::sfxgen

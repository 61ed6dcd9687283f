#pragma once
// FrameBudget: tells when frames fall behind the display's rate, so a renderer can give up an
// expensive extra (the 3D view's multisampling) that a slow GPU or a software renderer cannot
// afford. Fed the real time at the start of each frame; judges each run of kWindow frames by their
// median period, so one stall (a scene load, a hitch) never counts, and says so once.
//
//   FrameBudget budget;                       // 60 Hz
//   if (budget.Behind(nowSeconds)) options.samples = 0;
#include <array>

namespace tw {

class FrameBudget {
public:
    static constexpr int kWindow = 60;   // frames judged together
    static constexpr int kSkipped = 30;  // the first frames (start-up, loading) are not judged

    explicit FrameBudget(double hz = 60.0) : limit_(1.25 / hz) {}

    // Call once a frame with the real time in seconds. True once: on the frame that closes the
    // first run of frames whose median period is over a quarter beyond the display's.
    bool Behind(double now);
    bool behind() const { return behind_; }
    // The median period of the run that was judged behind (seconds), 0 before.
    double medianPeriod() const { return median_; }

private:
    double limit_;
    double last_ = -1.0;
    long frames_ = 0;
    int filled_ = 0;
    std::array<double, kWindow> periods_{};
    double median_ = 0.0;
    bool behind_ = false;
};

} // namespace tw

#pragma once
// FrameBudget: tells whether frames keep to the display's rate, so a renderer can afford an
// expensive extra (the 3D view's multisampling) only where the GPU has room for it. Fed the real
// time at the start of each frame; judges each run of kWindow frames by their median period, so
// one stall (a scene load, a hitch) never counts.
//
//   FrameBudget budget;                       // 60 Hz
//   switch (budget.Judge(nowSeconds)) { case FrameBudget::Verdict::Behind: ... }
#include <array>

namespace tw {

class FrameBudget {
public:
    static constexpr int kWindow = 60;   // frames judged together
    static constexpr int kSkipped = 30;  // the first frames (start-up, loading) are not judged

    enum class Verdict { None, Keeping, Behind };

    explicit FrameBudget(double hz = 60.0) : limit_(1.25 / hz) {}

    // Call once a frame with the real time in seconds. On the frame that closes a run of kWindow
    // frames: Behind when their median period is over a quarter beyond the display's, else
    // Keeping; None on every other frame.
    Verdict Judge(double now);
    // The median period of the last run judged (seconds), 0 before.
    double medianPeriod() const { return median_; }

private:
    double limit_;
    double last_ = -1.0;
    long frames_ = 0;
    int filled_ = 0;
    std::array<double, kWindow> periods_{};
    double median_ = 0.0;
};

} // namespace tw

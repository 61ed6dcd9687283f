#pragma once
// FrameBudget: tells whether frames keep to the display's rate, so a renderer can afford an
// expensive extra (the 3D view's multisampling, its full size) only where the GPU has room for it.
// Fed the real time at the start of each frame and how much of the frame before went on waiting
// for the display; judges each run of kWindow frames by their medians, so one stall (a scene
// load, a hitch) never counts.
//
//   FrameBudget budget;                       // 60 Hz
//   switch (budget.Judge(nowSeconds, waitedSeconds)) { case FrameBudget::Verdict::Behind: ... }
#include <array>

namespace tw {

class FrameBudget {
public:
    static constexpr int kWindow = 60;  // frames judged together
    static constexpr int kSkipped = 30; // the first frames (start-up, loading) are not judged

    // Behind: the median period is over a quarter beyond the display's. Spare: frames keep to the
    // display and their own work (the period less the wait) takes at most half of its period, room
    // for an extra that may double the fill cost. Keeping: frames keep to the display, no more.
    enum class Verdict { None, Keeping, Spare, Behind };

    explicit FrameBudget(double hz = 60.0) : display_(1.0 / hz), limit_(1.25 / hz) {}

    // Call once a frame with the real time in seconds and the seconds of the period just ended that
    // went on waiting for the display (vsync, a frame cap, the browser's next frame). Gives the
    // verdict on the frame that closes a run of kWindow frames, None on every other frame.
    Verdict Judge(double now, double waited = 0.0);
    // Forgets the frames so far, as when the thing judged stops being drawn: the next call starts
    // a period and the kSkipped frames after it are not judged.
    void Restart();
    double displayPeriod() const { return display_; }
    // The median period of the last run judged (seconds), 0 before.
    double medianPeriod() const { return median_; }
    // The median of the same run's periods less their waits (seconds), 0 before.
    double medianBusy() const { return medianBusy_; }

private:
    double display_, limit_;
    double last_ = -1.0;
    long frames_ = 0;
    int filled_ = 0;
    std::array<double, kWindow> periods_{}, busy_{};
    double median_ = 0.0, medianBusy_ = 0.0;
};

} // namespace tw

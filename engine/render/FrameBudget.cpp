/*
 * Gathers frame periods into full windows and judges each window by its medians, then starts the
 * next one empty.
 */
#include "engine/render/FrameBudget.h"

#include <algorithm>

namespace tw {

namespace {

// Reorders the array in place, which is fine as the next window overwrites it.
double Median(std::array<double, FrameBudget::kWindow>& values) {
    auto middle = values.begin() + FrameBudget::kWindow / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

FrameBudget::Verdict FrameBudget::Judge(double now, double waited) {
    const double last = last_;
    last_ = now;
    if (last < 0.0 || ++frames_ <= kSkipped) return Verdict::None;
    const double period = now - last;
    periods_[size_t(filled_)] = period;
    busy_[size_t(filled_++)] = std::clamp(period - waited, 0.0, period);
    if (filled_ < kWindow) return Verdict::None;
    filled_ = 0;
    median_ = Median(periods_);
    medianBusy_ = Median(busy_);
    // At 60 Hz, Behind starts above 20.8 ms and Spare needs at most 8.3 ms of work.
    if (median_ > limit_) return Verdict::Behind;
    return medianBusy_ <= 0.5 * display_ ? Verdict::Spare : Verdict::Keeping;
}

void FrameBudget::Restart() {
    last_ = -1.0;
    frames_ = 0;
    filled_ = 0;
}

} // namespace tw

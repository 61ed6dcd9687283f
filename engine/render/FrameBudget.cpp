#include "engine/render/FrameBudget.h"

#include <algorithm>

namespace tw {

FrameBudget::Verdict FrameBudget::Judge(double now) {
    const double last = last_;
    last_ = now;
    if (last < 0.0 || ++frames_ <= kSkipped) return Verdict::None;
    periods_[size_t(filled_++)] = now - last;
    if (filled_ < kWindow) return Verdict::None;
    filled_ = 0;
    auto middle = periods_.begin() + kWindow / 2;
    std::nth_element(periods_.begin(), middle, periods_.end());
    median_ = *middle;
    return median_ > limit_ ? Verdict::Behind : Verdict::Keeping;
}

} // namespace tw

#include "engine/render/FrameBudget.h"

#include <algorithm>

namespace tw {

bool FrameBudget::Behind(double now) {
    const double last = last_;
    last_ = now;
    if (behind_ || last < 0.0 || ++frames_ <= kSkipped) return false;
    periods_[size_t(filled_++)] = now - last;
    if (filled_ < kWindow) return false;
    filled_ = 0;
    auto middle = periods_.begin() + kWindow / 2;
    std::nth_element(periods_.begin(), middle, periods_.end());
    if (*middle <= limit_) return false;
    median_ = *middle;
    behind_ = true;
    return true;
}

} // namespace tw

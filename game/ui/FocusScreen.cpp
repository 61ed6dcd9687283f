/*
 * Keeps one list of enabled screens, shared by all instances, in the order they were enabled.
 */
#include "game/ui/FocusScreen.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace tw {
namespace {
std::vector<Ref<FocusScreen>>& Enabled() {
    static std::vector<Ref<FocusScreen>> screens;
    return screens;
}
} // namespace

FocusScreen* FocusScreen::Current() {
    auto& screens = Enabled();
    // Entries whose screen is gone go first, so back() refers to a live one.
    std::erase_if(screens, [](const Ref<FocusScreen>& r) { return !r; });
    return screens.empty() ? nullptr : screens.back().get();
}

void FocusScreen::OnEnable() { Enabled().emplace_back(this); }

void FocusScreen::OnDisable() {
    // With A, B, C enabled, disabling C makes B current.
    std::erase_if(Enabled(), [this](const Ref<FocusScreen>& r) { return !r || r.get() == this; });
}

} // namespace tw

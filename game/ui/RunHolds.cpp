#include "game/ui/RunHolds.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace tw {

namespace {

struct Registry {
    std::vector<RunHold*> holds; // taken, oldest first; each removes itself before it dies
    std::vector<std::string_view> names;
    float runSpeed = 1.0f;
};

// Never destroyed: holds that outlive main (the background's) may still release into it.
Registry& Reg() {
    static Registry* reg = [] {
        auto* r = new Registry;
        r->holds.reserve(16);
        r->names.reserve(16);
        return r;
    }();
    return *reg;
}

RunHold& BackgroundHold() {
    static RunHold* hold = new RunHold(HoldKind::Background);
    return *hold;
}

// The app's trips to the background hold the run wherever it is.
[[maybe_unused]] const bool kFollowsBackground = [] {
    AppLifecycle::backgroundChanged().Add([](bool background) {
        if (background)
            BackgroundHold().Take();
        else
            BackgroundHold().Release();
    });
    return true;
}();

} // namespace

bool RunHolds::Held() { return !Reg().holds.empty(); }

bool RunHolds::HeldOtherThan(HoldKind kind) {
    const auto& holds = Reg().holds;
    return std::any_of(holds.begin(), holds.end(), [kind](const RunHold* h) { return h->kind() != kind; });
}

void RunHolds::SetRunSpeed(float speed) {
    Reg().runSpeed = std::max(0.0f, speed);
    Apply();
}

float RunHolds::RunSpeed() { return Reg().runSpeed; }

const std::vector<std::string_view>& RunHolds::Names() {
    Registry& r = Reg();
    r.names.clear();
    for (const RunHold* h : r.holds) r.names.emplace_back(HoldName(h->kind()));
    return r.names;
}

void RunHolds::Add(RunHold& hold) {
    Reg().holds.push_back(&hold);
    Apply();
}

void RunHolds::Remove(RunHold& hold) {
    std::erase(Reg().holds, &hold);
    Apply();
}

void RunHolds::Apply() {
    if (!World::HasCurrent()) return; // between worlds: the next one starts at its own scale
    Time::SetTimeScale(Held() ? 0.0f : Reg().runSpeed);
}

} // namespace tw

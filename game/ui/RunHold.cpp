/*
 * Collapses an owner's repeated takes and releases into one RunHolds entry, whose arrival or
 * removal reapplies the time scale.
 */
#include "game/ui/RunHold.h"

#include "game/ui/RunHolds.h"

namespace tw {

const char* HoldName(HoldKind kind) {
    switch (kind) {
    case HoldKind::Pause: return "pause";
    case HoldKind::Settings: return "settings";
    case HoldKind::Sidebar: return "sidebar";
    case HoldKind::PropGame: return "propGame";
    case HoldKind::BagRain: return "bagRain";
    case HoldKind::RewardPanel: return "rewardPanel";
    case HoldKind::Background: return "background";
    case HoldKind::RunController: return "runController";
    }
    return "?";
}

void RunHold::Take() {
    if (taken_) return;
    taken_ = true;
    RunHolds::Add(*this);
}

void RunHold::Release() {
    // The destructor calls this too, so a hold never taken or already given back ends here.
    if (!taken_) return;
    taken_ = false;
    RunHolds::Remove(*this);
}

} // namespace tw

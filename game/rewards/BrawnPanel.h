#pragma once
// BrawnPanel: free stamina for a rewarded video, with no cap. The main menu's stamina button opens
// it, and so do the play button and the pause panel's restart when no stamina is left.
//
//   tw::UIManager::Instance().ShowPanel<tw::BrawnPanel>();
#include "game/rewards/GrantPanel.h"
#include "game/ui/PanelNames.h"

namespace tw {

class BrawnPanel : public GrantPanel<BrawnPanel> {
public:
    static constexpr const char* kPanelName = Panels::Brawn;
    static constexpr int32_t kGrant = 10;
    static constexpr GrantOffer kOffer{
        .videoCell = "Brawns",
        .prize = {RewardPrizes::kStamina, kGrant},
        .failedZh = "领取体力失败!",
        .failedEn = "Could not collect the stamina!",
        .paidZh = "恭喜成功领取10体力!",
        .paidEn = "You got 10 stamina!",
    };

    void GetBrawn() { AskVideo(); }
};

} // namespace tw

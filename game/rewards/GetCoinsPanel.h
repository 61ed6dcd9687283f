#pragma once
// GetCoinsPanel: free coins for a rewarded video. The main menu's coins button opens it (and the
// boat selection and the prize wheel, when the balance is too low).
//
//   tw::UIManager::Instance().ShowPanel<tw::GetCoinsPanel>();
#include "game/rewards/GrantPanel.h"
#include "game/ui/PanelNames.h"

namespace tw {

class GetCoinsPanel : public GrantPanel<GetCoinsPanel> {
public:
    static constexpr const char* kPanelName = Panels::GetCoins;
    static constexpr int32_t kGrant = 2000;
    static constexpr GrantOffer kOffer{
        .videoCell = "TidewakeTestCoins",
        .prize = {RewardPrizes::kCoins, kGrant},
        .failedZh = "领取金币失败!",
        .failedEn = "Could not collect the coins!",
        .paidZh = "恭喜成功领取2000金币!",
        .paidEn = "You got 2,000 coins!",
    };

    void GetCoins() { AskVideo(); }
};

} // namespace tw

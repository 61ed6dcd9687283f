#pragma once
// GrantPanel: a panel that grants a fixed amount (coins or stamina) for a rewarded video, with a
// button that asks for the video and one that closes it. `Self` names the panel class and gives its
// offer, a `static constexpr GrantOffer kOffer`; the panel's own operation calls `AskVideo()`.
//
//   class BrawnPanel : public GrantPanel<BrawnPanel> {
//   public:
//       static constexpr GrantOffer kOffer{.videoCell = "Brawns", .prize = {RewardPrizes::kStamina, 10}, ...};
//       void GetBrawn() { AskVideo(); }
//   };
//
// The video's answer grants through one commit even when the panel was closed meanwhile: the
// player watched it. Two presses before an answer are one request to the host bridge, so one answer
// grants once.
#include "engine/core/Ref.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/rewards/RewardPrizes.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/UIManager.h"

#include <cstdint>
#include <functional>

namespace tw {

class Button;

// What a grant panel offers: the video's cell code, its prize (coins or stamina), and the notices
// (Chinese, English) for a failed and a watched video.
struct GrantOffer {
    const char* videoCell;
    Prize prize;
    const char* failedZh;
    const char* failedEn;
    const char* paidZh;
    const char* paidEn;
};

// Pays the offer's prize in one commit and refreshes the main menu's display of it.
void PayGrantOffer(const GrantOffer& offer);

template <class Self>
class GrantPanel : public BasePanel {
public:
    Ref<Button> noBtn;
    Ref<Button> freeBtn;

    void Init() override {
        Self& self = static_cast<Self&>(*this);
        clicks_.Bind<Self>(self, noBtn, &GrantPanel::Close);
        clicks_.Bind<Self>(self, freeBtn, &GrantPanel::AskVideo);
    }

    void ShowPanel() override {
        clicks_.Unlock();
        PanelFadeIn();
        AdShow::AdCom();
    }

    void HidePanel(std::function<void()> cellBack) override {
        clicks_.Lock();
        PanelFadeOut();
        hideCellBack = std::move(cellBack);
        AdShow::AdHome();
    }

    // The video's answer; it needs no panel.
    static void OnVideo(bool watched) {
        constexpr const GrantOffer& offer = Self::kOffer;
        if (!watched) {
            AdShow::AdAlert(offer.failedZh, offer.failedEn);
            return;
        }
        PayGrantOffer(offer);
        UIManager::Instance().HidePanel<Self>();
        AdShow::AdAlert(offer.paidZh, offer.paidEn);
    }

protected:
    void AskVideo() {
        HostBridge* host = HostBridge::Current();
        if (!host) {
            OnVideo(false);
            return;
        }
        host->ShowVideo(Self::kOffer.videoCell, true, &GrantPanel::OnVideo);
    }

private:
    void Close() { UIManager::Instance().HidePanel<Self>(); }

    PanelClicks clicks_;
};

} // namespace tw

#pragma once
// GetCoinsPanel: free coins for a rewarded video. The main menu's coins button opens it (and the
// boat selection and the prize wheel, when the balance is too low).
//
//   tw::UIManager::Instance().ShowPanel<tw::GetCoinsPanel>();
//
// The video's answer grants through the profile even when the panel was closed meanwhile: the
// player watched it. Two presses before an answer send two requests; the host bridge keeps only the
// newer one's handler, so one answer grants once.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>

namespace tw {

class Button;

class GetCoinsPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::GetCoins;
    static constexpr const char* kVideoCell = "TidewakeTestCoins";
    static constexpr int32_t kGrant = 2000;

    Ref<Button> noBtn;
    Ref<Button> freeBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void GetCoins();
    // The video's answer; it needs no panel.
    static void OnVideo(bool watched);

private:
    void Close();

    PanelClicks clicks_;
};

} // namespace tw

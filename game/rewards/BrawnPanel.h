#pragma once
// BrawnPanel: free stamina for a rewarded video, with no cap. The main menu's stamina button opens
// it, and so do the play button and the pause panel's restart when no stamina is left.
//
//   tw::UIManager::Instance().ShowPanel<tw::BrawnPanel>();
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

class BrawnPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Brawn;
    static constexpr const char* kVideoCell = "Brawns";
    static constexpr int32_t kGrant = 10;

    Ref<Button> noBtn;
    Ref<Button> freeBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void GetBrawn();
    // The video's answer; it needs no panel.
    static void OnVideo(bool watched);

private:
    void Close();

    PanelClicks clicks_;
};

} // namespace tw

#pragma once
// SidebarPanel: the offer to add the game to the host's side bar, opened from the HUD. Accepting
// asks the host to show its side-card view. It holds the run still while it is open (RunHolds).
//
//   tw::UIManager::Instance().ShowPanel<tw::SidebarPanel>();
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <functional>

namespace tw {

class Button;

class SidebarPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Sidebar;

    Ref<Button> okBtm;
    Ref<Button> closeBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

private:
    void Ok();
    void Close();

    PanelClicks clicks_;
    RunHold hold_{HoldKind::Sidebar};
};

} // namespace tw

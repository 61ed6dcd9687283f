#pragma once
// LogoutPanel: the confirmation before logging out, opened from the settings where the host allows
// it. Confirming asks the host to log out and leaves the panel open: the host acts on it.
//
//   tw::UIManager::Instance().ShowPanel<tw::LogoutPanel>();
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <functional>

namespace tw {

class Button;

class LogoutPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Logout;

    Ref<Button> noBtn;
    Ref<Button> yesBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void LogoutGame();

private:
    void No();

    PanelClicks clicks_;
};

} // namespace tw

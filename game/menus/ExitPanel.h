#pragma once
// ExitPanel: the confirmation before leaving the game, opened from the settings. Showing it asks
// the host first: when the host allows its own exit dialog (showExit) the panel fades in, else the
// game exits at once. Until the answer the panel is invisible and lets taps through.
//
//   tw::UIManager::Instance().ShowPanel<tw::ExitPanel>();
//
// Exiting saves the store before asking the host to quit.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <functional>

namespace tw {

class Button;

class ExitPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Exit;

    Ref<Button> noBtn;
    Ref<Button> yesBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void ExitGame();

private:
    void No();
    void Appear();
    void SetWaiting(bool waiting);

    PanelClicks clicks_;
    bool exiting_ = false;
};

} // namespace tw

#pragma once
// StartPanel: the start screen with the loading bar, for a launch through the start scene. Asks the
// host for the start picture, fills the bar and goes to the run scene "Game".
#include "game/ui/LoadingBarPanel.h"
#include "game/ui/PanelNames.h"

namespace tw {

class StartPanel : public LoadingBarPanel {
public:
    static constexpr const char* kPanelName = Panels::Start;
    static constexpr int32_t kPictureSlot = 1;

    // Loads "Game", hides the start panel and reports the end of loading to the host.
    void GoMain();

    void Init() override;
    void ShowPanel() override;

protected:
    void OnBarFull() override { GoMain(); }
    const char* MissingPictureLine() const override { return "未获得开始页面图片"; }
};

} // namespace tw

#pragma once
// LoadPanel: the loading screen between scenes. Its show puts up a black screen with an empty bar
// (no pop-in); GoMain asks the host for the loading picture, fills the bar and then runs the action
// (normally a scene load) and hides itself.
//
//   auto* load = tw::UIManager::Instance().ShowPanel<tw::LoadPanel>();
//   load->GoMain([] { tw::World::Current().LoadScene("Game"); });
#include "game/ui/LoadingBarPanel.h"
#include "game/ui/PanelNames.h"

#include <functional>

namespace tw {

class LoadPanel : public LoadingBarPanel {
public:
    static constexpr const char* kPanelName = Panels::Load;
    static constexpr int32_t kPictureSlot = 2;

    void GoMain(std::function<void()> action);

    void Init() override {}
    void ShowPanel() override;

protected:
    void OnBarFull() override;
    const char* MissingPictureLine() const override { return "未获得加载页面图片"; }

private:
    std::function<void()> action_;
};

} // namespace tw

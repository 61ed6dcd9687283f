#pragma once
// TipsPanel: the reward notice of the prize wheel, the prize grid and the lucky-bag games: an icon,
// a count or a name, and a get button that runs the action the caller handed over.
//
//   tw::UIManager::Instance().ShowPanel<tw::TipsPanel>();
//   tw::UIManager::Instance().GetPanel<tw::TipsPanel>()->UpdateContext(1, 200, [] { /* grant */ });
//
// Reward types: 2 is stamina; 1 (coins) and every other type show the coin icon. An action handed
// over while another still waits is kept with it: the get press runs them all, oldest first, and
// each runs at most once. A notice that opens over a run under way (a prize whose video answer
// arrives mid-run) holds the run until it is collected.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tw {

class Button;
class Image;
class Text;

class TipsPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Tips;
    static constexpr int32_t kStaminaType = 2;

    Ref<Image> image;
    Ref<Text> countText;
    Ref<Button> getBtn;
    std::vector<std::string> sprites; // icon by reward type: [0] coins and any other type, [1] stamina

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    // The count as a decimal integer, the icon of `type`, and the action for the get press.
    void UpdateContext(int32_t type, int32_t count, std::function<void()> cellBack);
    // A named item with its own picture (a sprite name); the waiting actions stay as they are.
    void UpdateContext(const std::string& name, const std::string& icon);
    // The icon of `type`, at the picture's own size.
    void GetImg(int32_t type);

    size_t waitingActions() const { return GetAction.size(); }

private:
    void Get();

    std::vector<std::function<void()>> GetAction; // handed over by callers, oldest first; cleared when used
    PanelClicks clicks_;
    RunHold hold_{HoldKind::RewardPanel};
};

} // namespace tw

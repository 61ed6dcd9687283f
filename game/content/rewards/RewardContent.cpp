/*
 * Registers the coin, stamina, sign-in, wheel and grid builders under the UI manager's prefix plus
 * the panel's own name, then calls the lucky-bag and automation registrations.
 */
#include "game/content/rewards/RewardContent.h"

#include "engine/core/World.h"
#include "game/rewards/BrawnPanel.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/rewards/GirdPanel.h"
#include "game/rewards/RewardAutomation.h"
#include "game/rewards/SignPanel.h"
#include "game/rewards/TurnPanel.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

void RegisterRewardContent() {
    const std::string prefix = UIManager::kTemplatePrefix;
    // The builders are passed as functions and not called, so registering them neither creates a
    // panel nor paints a picture.
    World::RegisterTemplate(prefix + GetCoinsPanel::kPanelName, BuildGetCoinsPanel);
    World::RegisterTemplate(prefix + BrawnPanel::kPanelName, BuildBrawnPanel);
    World::RegisterTemplate(prefix + SignPanel::kPanelName, BuildSignPanel);
    World::RegisterTemplate(prefix + TurnPanel::kPanelName, BuildTurnPanel);
    World::RegisterTemplate(prefix + GirdPanel::kPanelName, BuildGirdPanel);
    RegisterLuckyBagTemplates();
    RegisterRewardAutomation();
}

} // namespace tw

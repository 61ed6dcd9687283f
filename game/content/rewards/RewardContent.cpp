#include "game/content/rewards/RewardContent.h"

#include "engine/core/World.h"
#include "game/rewards/BrawnPanel.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

void RegisterRewardContent() {
    const std::string prefix = UIManager::kTemplatePrefix;
    World::RegisterTemplate(prefix + GetCoinsPanel::kPanelName, BuildGetCoinsPanel);
    World::RegisterTemplate(prefix + BrawnPanel::kPanelName, BuildBrawnPanel);
}

} // namespace tw

#include "game/content/menus/MenuContent.h"

#include "engine/core/World.h"
#include "game/menus/LostPanel.h"
#include "game/menus/MainPanel.h"
#include "game/menus/MsgPanel.h"
#include "game/menus/TipsPanel.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

void RegisterMenuContent() {
    const std::string prefix = UIManager::kTemplatePrefix;
    World::RegisterTemplate(prefix + LostPanel::kPanelName, BuildLostPanel);
    World::RegisterTemplate(prefix + MainPanel::kPanelName, BuildMainPanel);
    World::RegisterTemplate(prefix + MsgPanel::kPanelName, BuildMsgPanel);
    World::RegisterTemplate(prefix + TipsPanel::kPanelName, BuildTipsPanel);
}

} // namespace tw

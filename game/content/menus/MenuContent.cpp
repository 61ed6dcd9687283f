/*
 * Makes the menu panels available by name: each builder is registered with World under the UI
 * template prefix plus its panel's kPanelName. The builders give their root object that same
 * constant, so key and object name cannot drift apart.
 */
#include "game/content/menus/MenuContent.h"

#include "engine/core/World.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/GamePanel.h"
#include "game/menus/LogoutPanel.h"
#include "game/menus/LostPanel.h"
#include "game/menus/MainPanel.h"
#include "game/menus/PausePanel.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/SidebarPanel.h"
#include "game/menus/TipsPanel.h"
#include "game/ui/MsgPanel.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

void RegisterMenuContent() {
    // Held as a std::string so that each + below joins text. A new menu panel needs its builder
    // declared in the header and a line here.
    const std::string prefix = UIManager::kTemplatePrefix;
    World::RegisterTemplate(prefix + LostPanel::kPanelName, BuildLostPanel);
    World::RegisterTemplate(prefix + MainPanel::kPanelName, BuildMainPanel);
    World::RegisterTemplate(prefix + MsgPanel::kPanelName, BuildMsgPanel);
    World::RegisterTemplate(prefix + TipsPanel::kPanelName, BuildTipsPanel);
    World::RegisterTemplate(prefix + GamePanel::kPanelName, BuildGamePanel);
    World::RegisterTemplate(prefix + PausePanel::kPanelName, BuildPausePanel);
    World::RegisterTemplate(prefix + SettingPanel::kPanelName, BuildSettingPanel);
    World::RegisterTemplate(prefix + ExitPanel::kPanelName, BuildExitPanel);
    World::RegisterTemplate(prefix + LogoutPanel::kPanelName, BuildLogoutPanel);
    World::RegisterTemplate(prefix + SidebarPanel::kPanelName, BuildSidebarPanel);
}

} // namespace tw

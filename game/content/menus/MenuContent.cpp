#include "game/content/menus/MenuContent.h"

#include "engine/core/World.h"
#include "game/menus/LostPanel.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

void RegisterMenuContent() {
    World::RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LostPanel::kPanelName, BuildLostPanel);
}

} // namespace tw

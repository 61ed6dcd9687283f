/*
 * Answers whether a panel or scene exists in this build and opens a panel only when its template
 * is registered, showing a message otherwise.
 */
#include "game/ui/ComingSoon.h"

#include "engine/core/World.h"
#include "game/ui/MsgPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

bool ComingSoon::HasPanel(std::string_view panelName) {
    // Takes the bare panel name; the prefix is added here.
    return World::HasTemplate(UIManager::kTemplatePrefix + std::string(panelName));
}

// Only answers; for a scene the caller picks the message.
bool ComingSoon::HasScene(const std::string& scene) { return World::HasScene(scene); }

void ComingSoon::ShowPanel(std::string_view panelName) {
    if (HasPanel(panelName))
        UIManager::Instance().ShowPanel(panelName);
    else
        ShowTip();
}

void ComingSoon::ShowTip() { MsgPanel::ShowMessage("敬请期待!", "Coming soon!"); }

void ComingSoon::ShowShopTip() { MsgPanel::ShowMessage("船坞即将开张，敬请期待!", "The boat shop opens soon!"); }

} // namespace tw

/*
 * ShowMessage brings the panel up through the manager and then writes the text; the OK button asks
 * the manager to hide it again.
 */
#include "game/ui/MsgPanel.h"

#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/ui/UIManager.h"

namespace tw {

void MsgPanel::Init() { clicks_.Bind(*this, okBtm, &MsgPanel::Ok); }

void MsgPanel::Ok() { UIManager::Instance().HidePanel<MsgPanel>(); }

void MsgPanel::ShowPanel() {
    // A panel still fading out can be shown again, so the lock set by HidePanel is undone here.
    clicks_.Unlock();
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void MsgPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    BasePanel::HidePanel(std::move(cellBack));
}

MsgPanel* MsgPanel::ShowMessage(std::string_view ch, std::string_view en) {
    UIManager& ui = UIManager::Instance();
    if (!ui.ShowPanel<MsgPanel>()) return nullptr;
    MsgPanel* panel = ui.GetPanel<MsgPanel>();
    if (panel)
        if (Text* t = panel->message.get()) t->text = AdShow::AdFanYi(ch, en);
    return panel;
}

} // namespace tw

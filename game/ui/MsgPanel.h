#pragma once
// MsgPanel: one message with an OK button. Whoever shows it writes the message.
//
//   if (auto* msg = tw::MsgPanel::ShowMessage("商店即将开放", "The boat shop opens soon")) ...
//
// ShowMessage shows the panel and writes the member of the pair for the current language.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <functional>
#include <string_view>

namespace tw {

class Button;
class Text;

class MsgPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Msg;

    Ref<Text> message;
    Ref<Button> okBtm;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    // Shows the panel with the (Chinese, English) message; null when the panel cannot be made.
    static MsgPanel* ShowMessage(std::string_view ch, std::string_view en);

private:
    void Ok();

    PanelClicks clicks_;
};

} // namespace tw

/*
 * Builds the notice card with its single OK button and hands the message text and the button to
 * MsgPanel, which is added last because it takes their addresses.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/ui/MsgPanel.h"

namespace tw {

// A notice card: the message in the middle (written by whoever shows it), OK at the bottom.
GameObject& BuildMsgPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, MsgPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"提示", "Notice"}, {860.0f, 700.0f});
    // A plain value and not a label, so no language component overwrites the text set later; it
    // starts empty.
    Text& message = Kit::Value(r, "message", "", card.At({0.0f, 60.0f}), {740.0f, 300.0f}, Kit::kBodySize);
    message.bold = false;
    Button& ok = Kit::PrimaryButton(r, "okBtm", {"确定", "OK"}, card.At({0.0f, -220.0f}), Kit::kButtonSizeSmall);

    auto& panel = root.AddComponent<MsgPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.message = &message;
    panel.okBtm = &ok;
    return root;
}

} // namespace tw

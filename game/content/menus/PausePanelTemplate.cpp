/*
 * Builds the pause card, then hands its three buttons to a PausePanel on the root. The card
 * supplies positions through At; the buttons themselves are children of the root.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/menus/PausePanel.h"

namespace tw {

// The pause card: resume first and largest, then restart (it costs a stamina unit, shown on the
// button) and home.
GameObject& BuildPausePanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, PausePanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"暂停", "Paused"}, {860.0f, 880.0f});

    Button& resume = Kit::GreenButton(r, "resumeBtn", {"继续", "Resume"}, card.At({0.0f, 200.0f}));
    // A child of the button, so the offset is relative to it and the icon moves and hides with it.
    Kit::Icon(&resume.transform(), "icon", sprites::IconPlay, {-200.0f, 12.0f}, 80.0f);
    Button& restart = Kit::PrimaryButton(r, "restartBtn", {"重新开始", "Restart"}, card.At({0.0f, 10.0f}));
    Kit::Icon(&restart.transform(), "icon", sprites::IconRestart, {-200.0f, 12.0f}, 80.0f);
    Kit::Icon(&restart.transform(), "costIcon", sprites::IconStamina, {200.0f, 12.0f}, 60.0f);
    // The price is fixed text here and in both languages of the hint below, so a new restart cost
    // means editing them together.
    Kit::Value(&restart.transform(), "costText", "-1", {240.0f, 12.0f}, {60.0f, 60.0f}, Kit::kSmallSize, Kit::kCaption);
    Button& home = Kit::SecondaryButton(r, "homeBtn", {"返回主页", "Home"}, card.At({0.0f, -180.0f}));
    Kit::Icon(&home.transform(), "icon", sprites::IconHome, {-200.0f, 12.0f}, 80.0f);
    Kit::Label(r, "hint", {"重新开始需要1点体力", "A restart costs 1 stamina"}, card.At({0.0f, -320.0f}),
               {760.0f, 60.0f}, Kit::kSmallSize, Kit::kSoftInk);

    // Added once the controls exist, so the pointers can be filled in directly. Both rect fields
    // take the root's own RectTransform.
    auto& panel = root.AddComponent<PausePanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.restartBtn = &restart;
    panel.homeBtn = &home;
    panel.resumeBtn = &resume;
    return root;
}

} // namespace tw

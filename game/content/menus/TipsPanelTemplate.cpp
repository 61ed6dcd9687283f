#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/menus/TipsPanel.h"

namespace tw {

namespace {
// The icon is sized to its picture (the kit's are 128 px); shown twice as large.
constexpr float kIconScale = 2.0f;
} // namespace

// The reward notice: a glowing icon, the amount (or the item's name) under it, the get button.
GameObject& BuildTipsPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, TipsPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"恭喜获得", "You got"}, {860.0f, 860.0f});
    Kit::Icon(r, "glow", sprites::Glow, card.At({0.0f, 130.0f}), 420.0f).color = {1.0f, 0.9f, 0.5f, 0.8f};
    GameObject& holder = Kit::Box(r, "iconHolder", card.At({0.0f, 130.0f}), {128.0f, 128.0f});
    holder.transform().SetLocalScale(glm::vec3(kIconScale, kIconScale, 1.0f));
    Image& icon = Kit::Icon(&holder.transform(), "image", sprites::IconCoin, {0.0f, 0.0f}, 128.0f);
    Text& count = Kit::Value(r, "countText", "", card.At({0.0f, -110.0f}), {740.0f, 100.0f}, Kit::kTitleSize);
    Button& get = Kit::GreenButton(r, "getBtn", {"领取", "Collect"}, card.At({0.0f, -290.0f}));

    auto& panel = root.AddComponent<TipsPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.image = &icon;
    panel.countText = &count;
    panel.getBtn = &get;
    panel.sprites = {sprites::IconCoin, sprites::IconStamina};
    return root;
}

} // namespace tw

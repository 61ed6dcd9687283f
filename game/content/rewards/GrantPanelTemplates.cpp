/*
 * Builds the free-coins and free-stamina offer cards from one shared layout. The two public
 * builders fill a GrantLook with what differs and pass it to BuildGrantPanel, whose type argument
 * picks the panel component to attach.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/ui/Kit.h"
#include "game/rewards/BrawnPanel.h"
#include "game/rewards/GetCoinsPanel.h"

#include <string>

namespace tw {

namespace {

// The parts in which the two cards differ. The icon is a view and owns no characters, so the
// sprite name must outlive the call; the amount is an owned string because the callers assemble
// it.
struct GrantLook {
    TextPair title;
    std::string_view icon;
    std::string amount;
    TextPair hint;
};

// An offer card: the prize's icon in a glow with its amount, a line that says what the video
// gives, the free button with a video mark, and the close button as the way to decline.
template <class T>
GameObject& BuildGrantPanel(Transform* parent, const GrantLook& look) {
    // T needs a kPanelName and the four fields set at the end of this function. The look is a
    // temporary of the caller, so no reference to it may be kept after returning.
    GameObject& root = Kit::PanelRoot(parent, T::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, look.title, {860.0f, 900.0f});
    // Made before the icon so it lies behind it; at 400 against 220 it shows 90 units beyond the
    // icon on each side.
    Kit::Icon(r, "glow", sprites::Glow, card.At({0.0f, 170.0f}), 400.0f).color = {1.0f, 0.9f, 0.5f, 0.8f};
    Kit::Icon(r, "prizeIcon", look.icon, card.At({0.0f, 170.0f}), 220.0f);
    Kit::Value(r, "amount", look.amount, card.At({0.0f, -10.0f}), {700.0f, 90.0f}, Kit::kTitleSize, Kit::kAmber);
    Kit::Label(r, "hint", look.hint, card.At({0.0f, -110.0f}), {760.0f, 70.0f}, Kit::kSmallSize, Kit::kSoftInk);
    Button& free = Kit::GreenButton(r, "freeBtn", {"免费领取", "Get it free"}, card.At({0.0f, -280.0f}));
    Kit::Icon(&free.transform(), "videoIcon", sprites::IconVideo, {-215.0f, 12.0f}, 70.0f);
    Button& no = Kit::CloseButton(r, card, "noBtn");

    auto& panel = root.AddComponent<T>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.noBtn = &no;
    panel.freeBtn = &free;
    return root;
}

} // namespace

// The amount follows GetCoinsPanel::kGrant: a grant of 50 would read "+50".
GameObject& BuildGetCoinsPanel(Transform* parent) {
    return BuildGrantPanel<GetCoinsPanel>(parent, {{"免费金币", "Free coins"},
                                                   sprites::IconCoin,
                                                   "+" + std::to_string(GetCoinsPanel::kGrant),
                                                   {"看一段视频，领取金币", "Watch a video to get the coins"}});
}

GameObject& BuildBrawnPanel(Transform* parent) {
    return BuildGrantPanel<BrawnPanel>(parent, {{"补充体力", "Refill stamina"},
                                                sprites::IconStamina,
                                                "+" + std::to_string(BrawnPanel::kGrant),
                                                {"看一段视频，领取体力", "Watch a video to get the stamina"}});
}

} // namespace tw

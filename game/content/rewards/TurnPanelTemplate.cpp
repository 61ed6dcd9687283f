/*
 * Builds the prize wheel card and hands its moving and clickable parts to TurnPanel. The prizes
 * are children of the wheel object, so turning that one object carries them along, while the glow,
 * hub and pointer are its siblings and stay still. Siblings are created from back to front: glow,
 * wheel, hub, pointer. The picture and the prizes both put segment 1 at the top and count
 * clockwise, and they must keep agreeing.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/rewards/RewardLook.h"
#include "game/content/rewards/RewardSprites.h"
#include "game/content/ui/Kit.h"
#include "game/rewards/RewardPrizes.h"
#include "game/rewards/TurnPanel.h"

#include <cmath>
#include <string>

namespace tw {

namespace {

using namespace rewardlook;

constexpr glm::vec2 kFormSize{1000.0f, 1600.0f};
constexpr glm::vec2 kCardSize{940.0f, 1440.0f};
constexpr float kWheelSize = 780.0f;
// The picture's slices end about 341 units out when the wheel is 780 wide. Centred at 250, the
// icon reaches from 240 to 340 and so just stays on its slice.
constexpr float kLabelRadius = 250.0f;
constexpr float kPi = 3.14159265f;

// The prize of segment `k`, written along its radius: the icon outside, the amount inside.
void BuildSegment(Transform* wheel, int k) {
    const float degrees = TurnPanel::kSegmentDegrees * float(k - 1); // clockwise from the top
    const float rad = degrees * kPi / 180.0f;
    // In the canvas y grows upwards, so the cosine is added here, whereas the sprite painter
    // subtracts it. Segment 3 is at 90 degrees and lands at (250, 0).
    GameObject& seg = Kit::Box(wheel, "segment" + std::to_string(k),
                               {kLabelRadius * std::sin(rad), kLabelRadius * std::cos(rad)}, {190.0f, 250.0f});
    // A positive z angle turns counter-clockwise, so the clockwise angle is negated. This points
    // the top of the box outwards, and a prize reads upright once its segment is at the top.
    seg.transform().SetLocalEulerAngles({0.0f, 0.0f, -degrees});
    Transform* s = &seg.transform();
    const glm::vec4 ink{0.45f, 0.2f, 0.05f, 1.0f};
    // An empty result means the segment has no prize and gets the thank-you text instead. Stamina
    // amounts carry an "x", so a count of 5 reads "x5", while coins show the bare number.
    if (std::optional<Prize> prize = RewardPrizes::Wheel(k)) {
        const bool stamina = prize->type == RewardPrizes::kStamina;
        Kit::Icon(s, "icon", stamina ? sprites::IconStamina : sprites::IconCoin, {0.0f, 40.0f}, 100.0f);
        Kit::Value(s, "amount", (stamina ? "x" : "") + std::to_string(prize->count), {0.0f, -50.0f}, {190.0f, 70.0f},
                   Kit::kBodySize, ink);
    } else {
        Kit::Label(s, "thanks", {"谢谢参与", "Thanks!"}, {0.0f, 0.0f}, {190.0f, 70.0f}, Kit::kSmallSize, ink).bold =
            true;
    }
}

} // namespace

// The wheel with its prizes under a pointer at the top, the hub in the middle; the paid spin and
// the five spins for a video below it. A tap on the turning wheel lands it at once.
GameObject& BuildTurnPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, TurnPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    auto& panel = root.AddComponent<TurnPanel>();

    Transform* f = &FitForm(r, kFormSize).transform();
    Kit::Card card = Kit::Panel(f, {"幸运转盘", "Lucky wheel"}, kCardSize, {0.0f, -40.0f});
    const glm::vec2 centre = card.At({0.0f, 170.0f});
    Kit::Icon(f, "glow", sprites::Glow, centre, kWheelSize + 160.0f).color = {1.0f, 0.85f, 0.4f, 0.7f};

    GameObject& wheel = Kit::Box(f, "turnTable", centre, {kWheelSize, kWheelSize});
    auto& face = wheel.AddComponent<Image>();
    face.sprite = rewardsprites::Use(rewardsprites::Wheel);
    // The button sits on the wheel object itself, so the wheel's own image is its target and no
    // separate skip control is needed.
    auto& skip = wheel.AddComponent<Button>();
    skip.onClick.Add(&panel, [self = Ref<TurnPanel>(&panel)] {
        if (TurnPanel* p = self.get()) p->ClearTween();
    });
    // Segments are numbered from 1, as RewardPrizes::Wheel is asked for them, so this loop must
    // not start at 0.
    for (int k = 1; k <= 8; ++k) BuildSegment(&wheel.transform(), k);

    Kit::Icon(f, "hub", rewardsprites::Use(rewardsprites::WheelHub), centre, 170.0f);
    Kit::Icon(f, "hubStar", sprites::IconStar, centre, 90.0f).color = {1.0f, 0.98f, 0.85f, 1.0f};
    // The pointer's centre is 10 units above the wheel's top edge, so its lower part overlaps the
    // top slice.
    Kit::Icon(f, "pointer", rewardsprites::Use(rewardsprites::WheelPointer),
              centre + glm::vec2(0.0f, kWheelSize * 0.5f + 10.0f), 150.0f);

    Button& coin =
        Kit::PrimaryButton(f, "coinDrawBtn", {"抽一次", "Spin"}, card.At({-225.0f, -430.0f}), {410.0f, 190.0f});
    Transform* label = coin.transform().Find("label");
    // Raising the caption's lower edge by 70 pushes it into the upper part of the button and frees
    // the strip where the coin and the price sit.
    label->gameObject().GetComponent<RectTransform>()->offsetMin.y = 70.0f;
    Kit::Icon(&coin.transform(), "coinIcon", sprites::IconCoin, {-60.0f, -42.0f}, 64.0f);
    Text& price = Kit::Value(&coin.transform(), "price", "X500", {30.0f, -42.0f}, {160.0f, 60.0f}, Kit::kSmallSize,
                             Kit::kCaption);

    Button& ad = Kit::GreenButton(f, "adDrawBtn", {"抽5次", "5 spins"}, card.At({225.0f, -430.0f}), {410.0f, 190.0f});
    ad.transform().Find("label")->gameObject().GetComponent<RectTransform>()->offsetMin.y = 70.0f;
    Kit::Icon(&ad.transform(), "videoIcon", sprites::IconVideo, {0.0f, -42.0f}, 70.0f);
    Kit::Label(f, "hint", {"看视频可连抽5次", "Watch a video for five spins in a row"}, card.At({0.0f, -600.0f}),
               {860.0f, 60.0f}, Kit::kSmallSize, Kit::kSoftInk);
    Button& close = Kit::CloseButton(f, card);

    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    // The panel gets the wheel object rather than just its picture, so the prize labels turn with
    // it.
    panel.turnTable = &wheel;
    panel.adDrawBtn = &ad;
    panel.coinDrawBtn = &coin;
    panel.closeBtn = &close;
    panel.price = &price;
    return root;
}

} // namespace tw

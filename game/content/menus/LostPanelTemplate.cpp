#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/menus/LostPanel.h"

namespace tw {

namespace {
// The card sits above the run's end-of-run strip at the bottom of the screen (it reaches 440 units
// up), so both stay in view and the strip's controls stay reachable.
constexpr glm::vec2 kCardPos{0.0f, 120.0f};
} // namespace

// The run-over card: the run's score large and the best score below it, the revive-for-video
// button in the middle, restart and home side by side at the bottom.
GameObject& BuildLostPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, LostPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"游戏结束", "Game Over"}, Kit::kCardSize, kCardPos);

    Kit::Icon(r, "scoreIcon", sprites::IconStar, card.At({0.0f, 330.0f}), 150.0f).color = Kit::kGold;
    // Filled in by Init from the stored scores, so plain values (no language component rewrites them).
    Text& score = Kit::Value(r, "Score", "", card.At({0.0f, 190.0f}), {820.0f, 100.0f}, Kit::kTitleSize);
    Text& best = Kit::Value(r, "BestScore", "", card.At({0.0f, 90.0f}), {820.0f, 70.0f}, Kit::kBodySize, Kit::kSoftInk);

    Button& revive = Kit::GreenButton(r, "reviveBtn", {"复活", "Revive"}, card.At({0.0f, -90.0f}));
    Kit::Icon(&revive.transform(), "videoIcon", sprites::IconVideo, {-190.0f, 12.0f}, 88.0f);
    Kit::Label(r, "reviveHint", {"看视频，从这里继续航行", "Watch a video to sail on from here"},
               card.At({0.0f, -215.0f}), {820.0f, 60.0f}, Kit::kSmallSize, Kit::kSoftInk);

    Button& restart = Kit::PrimaryButton(r, "restartBtn", {"再来一局", "Restart"}, card.At({-210.0f, -400.0f}),
                                         Kit::kButtonSizeSmall);
    Button& home =
        Kit::SecondaryButton(r, "homeBtn", {"返回主页", "Home"}, card.At({210.0f, -400.0f}), Kit::kButtonSizeSmall);

    auto& panel = root.AddComponent<LostPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.restartBtn = &restart;
    panel.homeBtn = &home;
    panel.reviveBtn = &revive;
    panel.Score = &score;
    panel.BestScore = &best;
    return root;
}

} // namespace tw

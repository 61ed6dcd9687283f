/*
 * Builds the templates of the two lucky-bag games: their panels, the bag that falls in the rain,
 * and a launcher object for each game. RegisterLuckyBagTemplates ties the builders to the names
 * they are created by. The rain panel wires the most together: it gives RainAnime its spawn
 * points, countdown text and layer order, then passes that component and both forms to FDYPanel.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/rewards/RewardLook.h"
#include "game/content/rewards/RewardSprites.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/rewards/FDPanel.h"
#include "game/rewards/FDScene.h"
#include "game/rewards/FDYPanel.h"
#include "game/rewards/FDYScene.h"
#include "game/rewards/LuckyBagGame.h"
#include "game/rewards/RainAnime.h"
#include "game/ui/UIManager.h"

#include <array>
#include <string>

namespace tw {

namespace {

using namespace rewardlook;

constexpr glm::vec2 kFormSize{960.0f, 1040.0f};
// Placed 40 units below the form's centre, the card leaves 520 - 430 = 90 units of the form above
// it and 520 - 510 = 10 below.
constexpr glm::vec2 kCardSize{900.0f, 940.0f};
constexpr float kPictureSize = 360.0f;
constexpr glm::vec2 kBagSize{180.0f, 210.0f};
// Spawn points across the top edge, in the order the bags use them (not left to right).
constexpr std::array<int, 8> kSpawnOrder{3, 6, 1, 7, 0, 4, 2, 5};

// A node whose first child is the picture that pops in and swings.
GameObject& WobblingPicture(Transform* parent, std::string name, std::string_view sprite, glm::vec2 pos) {
    // The picture has to stay child 0, because BuildFDYPanel fetches it by that index; add
    // anything else to the holder after it.
    GameObject& holder = Kit::Box(parent, std::move(name), pos, {kPictureSize, kPictureSize});
    Kit::Icon(&holder.transform(), "picture", sprite, {0.0f, 0.0f}, kPictureSize);
    return holder;
}

// The close button at the screen's upper-right corner, above both forms of a game.
Button& CornerClose(Transform* root) {
    // Takes the panel root and not a form, so the anchor {1, 1} means the corner of the root and
    // the negative offset moves inward. Both builders call this after making their forms, since
    // later siblings draw on top.
    GameObject& go = Kit::Box(root, "closeBtn", {0.0f, 0.0f}, {Kit::kCloseSize, Kit::kCloseSize});
    auto& face = go.AddComponent<Image>();
    face.sprite = sprites::ButtonClose;
    Kit::Pin(go, {1.0f, 1.0f}, {-110.0f, -110.0f});
    return go.AddComponent<Button>();
}

// One falling bag. The face keeps its default raycastTarget, unlike the decorative images here,
// because it is what the button is tapped through.
GameObject& BuildFDBtn(Transform* parent) {
    GameObject& bag = Kit::Box(parent, "FDBtn", {0.0f, 0.0f}, kBagSize);
    auto& face = bag.AddComponent<Image>();
    face.sprite = rewardsprites::Use(rewardsprites::LuckyBag);
    face.preserveAspect = true;
    bag.AddComponent<Button>();
    return bag;
}

// Makes an object that carries just a tag and one Scene component. The tag is set first, so it is
// already in place when the component is attached.
template <class Scene>
GameObject& BuildLauncher(Transform* parent, const char* name, const char* tag) {
    GameObject& go = CreateGameObject(name, parent);
    go.SetTag(tag);
    go.AddComponent<Scene>();
    return go;
}

// These two wrappers fix the scene type, name and tag, leaving the single parent argument that the
// registered builders take.
GameObject& BuildLBR(Transform* parent) { return BuildLauncher<FDYScene>(parent, "LBR", LuckyBagGame::kRainTag); }
GameObject& BuildRP(Transform* parent) { return BuildLauncher<FDScene>(parent, "RP", LuckyBagGame::kPropsTag); }

} // namespace

// The prop game: one of the four pictures over the instruction line, the draining bar and the big
// tap button.
GameObject& BuildFDPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, FDPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Transform* f = &FitFormAboveRunStrip(r, kFormSize).transform();
    Kit::Card card = Kit::Panel(f, {"幸运礼物", "Lucky gift"}, kCardSize, {0.0f, -40.0f});
    Kit::Icon(f, "glow", rewardsprites::Use(rewardsprites::Burst), card.At({0.0f, 200.0f}), 560.0f);

    auto& panel = root.AddComponent<FDPanel>();
    // The order decides the variant number: 0 is the bag, 1 the gift box, 2 the balloon, 3 the
    // shaker, and FdTypeObj keeps the same order. Raising kVariants without adding a picture still
    // compiles but leaves an empty sprite name.
    const std::array<std::string_view, FDPanel::kVariants> pictures{
        rewardsprites::Use(rewardsprites::LuckyBag), rewardsprites::Use(rewardsprites::GiftBox),
        rewardsprites::Use(rewardsprites::Balloon), rewardsprites::Use(rewardsprites::Shaker)};
    for (int i = 0; i < FDPanel::kVariants; ++i) {
        GameObject& pic =
            WobblingPicture(f, "fdType" + std::to_string(i), pictures[size_t(i)], card.At({0.0f, 200.0f}));
        // The variants share one spot, so they all start hidden and the one in play has to be
        // switched on.
        pic.SetActive(false);
        panel.FdTypeObj.emplace_back(&pic);
    }
    Text& context =
        Kit::Value(f, "fdContext", "", card.At({0.0f, -50.0f}), {840.0f, 110.0f}, Kit::kBodySize, Kit::kInk);
    context.bold = false;
    Kit::LoadingBarParts bar = Kit::LoadingBar(f, "fdSlider", card.At({0.0f, -170.0f}), {720.0f, 72.0f});
    // The caption starts empty in both languages; its text component is still needed, as fdBtnText
    // points to it below.
    Button& tap = Kit::PrimaryButton(f, "openBtn", {"", ""}, card.At({0.0f, -335.0f}), {560.0f, 190.0f});
    CaptionSize(tap, Kit::kTitleSize);

    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.closeBtn = &CornerClose(r);
    panel.openBtn = &tap;
    // Relies on the kit naming a button's caption child "label".
    panel.fdBtnText = tap.transform().Find("label")->gameObject().GetComponent<Text>();
    panel.fdContext = &context;
    panel.fdSlider = bar.slider;
    return root;
}

// The bag rain: the intro card with its wobbling bag and start button, then the rain form over the
// whole screen with the countdown, the catch count and the spawn points along the top edge.
GameObject& BuildFDYPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, FDYPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    // Attached early, but its fields are filled in at the end, once both forms are built.
    auto& panel = root.AddComponent<FDYPanel>();

    GameObject& intro = FitFormAboveRunStrip(r, kFormSize);
    intro.SetName("OpenForm");
    Transform* f = &intro.transform();
    Kit::Card card = Kit::Panel(f, {"福袋雨", "Lucky bag rain"}, kCardSize, {0.0f, -40.0f});
    Kit::Icon(f, "glow", rewardsprites::Use(rewardsprites::Burst), card.At({0.0f, 170.0f}), 560.0f);
    GameObject& bag =
        WobblingPicture(f, "fdItem", rewardsprites::Use(rewardsprites::LuckyBag), card.At({0.0f, 170.0f}));
    Button& bagButton = bag.AddComponent<Button>();
    // The button sits on the holder, which has no image of its own, so the picture inside must
    // accept the taps for it.
    bag.transform().GetChild(0)->gameObject().GetComponent<Image>()->raycastTarget = true;
    // The 20 is written out in both languages, while the countdown starts from
    // RainAnime::kRainSeconds; keep them equal.
    Kit::Label(f, "hint", {"20秒内点中足够的福袋，即可领取奖励!", "Tap enough bags in 20 seconds to win a prize!"},
               card.At({0.0f, -90.0f}), {840.0f, 120.0f}, Kit::kBodySize, Kit::kInk);
    Button& start = Kit::PrimaryButton(f, "openBtn", {"开始", "Start"}, card.At({0.0f, -300.0f}), {520.0f, 180.0f});

    GameObject& rain = Kit::Stretched(r, "FDYForm");
    Transform* w = &rain.transform();
    // Night over the screen behind the rain, so the bags and the countdown stand out.
    Image& night = Kit::Shade(w, "rainShade");
    night.sprite = sprites::White;
    night.color = {0.02f, 0.07f, 0.16f, 0.55f};
    // Scenery only: it must not catch the taps meant for the game.
    night.raycastTarget = false;
    GameObject& field = Kit::Stretched(w, "bagField");
    auto& anime = field.AddComponent<RainAnime>();
    // Puts the bags' layer 10 above the run's canvas order.
    anime.bagLayerOrder = kRunCanvasOrder + 10;
    std::array<Ref<GameObject>, 8> points;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject& p = Kit::Box(&field.transform(), "spawn" + std::to_string(i), {0.0f, 0.0f}, {10.0f, 10.0f});
        // Splits the width into equal strips and uses their middles: point 0 is at 0.5 / 8 =
        // 0.0625 and point 7 at 0.9375. The offset lifts the points a full bag height (210) above
        // the top edge, so bags start out of view.
        Kit::Pin(p, {(float(i) + 0.5f) / float(points.size()), 1.0f}, {0.0f, kBagSize.y});
        points[i] = &p;
    }
    // The points were made left to right and are handed over in order of use: first point 3 at
    // 0.4375 of the width, then point 6 at 0.8125. The entries are indices into points, so they
    // must stay below 8 and be distinct for every point to be used.
    for (int i : kSpawnOrder) anime.downPostions.push_back(points[size_t(i)]);
    Kit::Label(w, "tapHint", {"快点福袋!", "Tap the bags!"}, {0.0f, 0.0f}, {700.0f, 70.0f}, Kit::kBodySize,
               Kit::kWhite);
    // Found again by the name given just above; rename both together.
    Kit::Pin(w->Find("tapHint")->gameObject(), {0.5f, 1.0f}, {0.0f, -110.0f});
    Text& time = Kit::Value(w, "timeText", std::to_string(RainAnime::kRainSeconds), {0.0f, 0.0f}, {300.0f, 150.0f},
                            Kit::kHeroSize, Kit::kGold);
    Kit::Pin(time.gameObject(), {0.5f, 1.0f}, {0.0f, -220.0f});
    GameObject& count = Kit::Box(w, "caught", {0.0f, 0.0f}, {300.0f, 96.0f});
    Kit::Pin(count, {0.5f, 1.0f}, {0.0f, -340.0f});
    Kit::Icon(&count.transform(), "bagIcon", rewardsprites::Use(rewardsprites::LuckyBag), {-70.0f, 0.0f}, 90.0f);
    Text& caught = Kit::Value(&count.transform(), "caughtText", "0/5", {40.0f, 0.0f}, {180.0f, 90.0f}, Kit::kTitleSize,
                              Kit::kWhite);
    anime.timeText = &time;
    // Switched off after its children are in place. The intro stays on, so the panel opens with
    // the card and not the rain.
    rain.SetActive(false);

    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.rainAnime = &anime;
    panel.fdItem = &bag;
    panel.closeBtn = &CornerClose(r);
    panel.openBtn = &start;
    panel.formBtn = &bagButton;
    panel.OpenForm = &intro;
    panel.FDYForm = &rain;
    panel.caughtText = &caught;
    return root;
}

// Panels are registered under the UIManager prefix plus their panel name; the bag and the two
// launchers use their own template names without that prefix being added here.
void RegisterLuckyBagTemplates() {
    const std::string prefix = UIManager::kTemplatePrefix;
    World::RegisterTemplate(prefix + FDPanel::kPanelName, BuildFDPanel);
    World::RegisterTemplate(prefix + FDYPanel::kPanelName, BuildFDYPanel);
    World::RegisterTemplate(RainAnime::kBagTemplate, BuildFDBtn);
    World::RegisterTemplate(kLuckyBagRainTemplate, BuildLBR);
    World::RegisterTemplate(kRandomPropsTemplate, BuildRP);
}

} // namespace tw

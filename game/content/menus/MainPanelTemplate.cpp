#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/menus/MenuLayout.h"
#include "game/content/ui/Kit.h"
#include "game/menus/MainPanel.h"
#include "game/ui/LandscapePlace.h"

#include <utility>

namespace tw {

namespace {

using namespace menulayout;

constexpr float kSideButton = 150.0f;
constexpr float kSideStep = 220.0f; // between the side entrances, label included
constexpr float kSideInset = 145.0f;
// Landscape: the columns' distance from the centre (clear of the title plate) and the first row
// from the top edge (level with the plate).
constexpr float kBesideTitle = -560.0f;
constexpr float kLandscapeTop = -250.0f;
constexpr glm::vec4 kPlateColor{0.02f, 0.12f, 0.24f, 0.85f};

// A small green "+" beside a balance.
Button& PlusButton(Transform* parent, std::string name, glm::vec2 anchor, glm::vec2 pos) {
    GameObject& go = Kit::Pin(Kit::Box(parent, std::move(name), {0.0f, 0.0f}, {88.0f, 88.0f}), anchor, pos);
    auto& face = go.AddComponent<Image>();
    face.sprite = sprites::ButtonGreen;
    face.type = Image::Sliced;
    auto& button = go.AddComponent<Button>();
    Kit::Value(&go.transform(), "plus", "+", {0.0f, 6.0f}, {88.0f, 88.0f}, Kit::kTitleSize, Kit::kCaption);
    return button;
}

// A round entrance with its name under it, on a dark capsule so it reads over any scenery. In
// portrait it keeps to a screen edge; in landscape it stands beside the title.
Button& SideButton(Transform* parent, std::string name, std::string_view icon, const TextPair& label,
                   LandscapePlace::Place portrait, LandscapePlace::Place landscape) {
    Button& b = Kit::IconButton(parent, name, icon, {0.0f, 0.0f}, kSideButton);
    b.gameObject().AddComponent<LandscapePlace>().Set(portrait, landscape);
    const glm::vec2 captionPos{0.0f, -kSideButton * 0.5f - 24.0f};
    GameObject& back = Kit::Box(&b.transform(), "labelBack", captionPos, {250.0f, 60.0f});
    Kit::Picture(back, sprites::Pill, Kit::kWhite, true).raycastTarget = false;
    GameObject& caption =
        Kit::Label(&b.transform(), "label", label, captionPos, {260.0f, 56.0f}, Kit::kSmallSize, Kit::kWhite)
            .gameObject();
    caption.GetComponent<Text>()->bold = true;
    return b;
}

// A plain text link for the host's optional entrances.
Button& LinkButton(Transform* parent, std::string name, const TextPair& label, glm::vec2 anchor, glm::vec2 pos) {
    GameObject& go = Kit::Pin(Kit::Box(parent, std::move(name), {0.0f, 0.0f}, {260.0f, 80.0f}), anchor, pos);
    auto& pill = go.AddComponent<Image>();
    pill.sprite = sprites::Pill;
    pill.type = Image::Sliced;
    auto& button = go.AddComponent<Button>();
    Kit::Label(&go.transform(), "label", label, {0.0f, 0.0f}, {250.0f, 70.0f}, Kit::kSmallSize, Kit::kWhite);
    return button;
}

} // namespace

// The home screen over the idle boat: the balances and the settings along the top, the title
// plate (the host's picture goes there), the reward entrances down both edges, and the play
// buttons at the bottom; the river and the boat show through the middle.
GameObject& BuildMainPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, MainPanel::kPanelName);
    Transform* r = &root.transform();

    // First child: the game's name on its plate, a deep-sea card that lets a little of the river
    // through; the host's picture (bgImg) fades in over the plate when one comes.
    GameObject& title = Kit::Stretched(r, "title");
    auto& titleGroup = title.AddComponent<CanvasGroup>();
    Transform* t = &title.transform();
    GameObject& plate = Kit::Pin(Kit::Box(t, "plate", {0.0f, 0.0f}, {760.0f, 300.0f}), kTop, {0.0f, -400.0f});
    Kit::Picture(Kit::Stretched(&plate.transform(), "face"), sprites::Rounded, kPlateColor, true).raycastTarget = false;
    GameObject& bgGo = Kit::Stretched(&plate.transform(), "bgImg");
    auto& bg = bgGo.AddComponent<Image>();
    bg.sprite = sprites::Rounded;
    bg.type = Image::Sliced;
    bg.color = {0.0f, 0.0f, 0.0f, 0.0f};
    bg.raycastTarget = false;
    Text& name = Kit::Label(t, "gameName", {"潮汐快艇", "Tidewake"}, {0.0f, 0.0f}, {740.0f, 170.0f}, Kit::kHeroSize,
                            Kit::kWhite);
    name.bold = true;
    Kit::Pin(name.gameObject(), kTop, {0.0f, -370.0f});
    Kit::Pin(Kit::Label(t, "tagline", {"乘风破浪 一路向前", "Ride the tide, dodge the rocks"}, {0.0f, 0.0f},
                        {740.0f, 60.0f}, Kit::kSmallSize, Kit::kWhite)
                 .gameObject(),
             kTop, {0.0f, -490.0f});

    // The top bar.
    Text& coins = Kit::Counter(r, "coinsPill", sprites::IconCoin, "0", {0.0f, 0.0f}, {300.0f, 96.0f});
    PinCounter(coins, kTop, {-330.0f, -100.0f});
    coins.gameObject().SetName("coins");
    Button& coinsBtn = PlusButton(r, "coinsBtn", kTop, {-130.0f, -100.0f});
    Text& stamina = Kit::Counter(r, "brawnsPill", sprites::IconStamina, "0/10", {0.0f, 0.0f}, {300.0f, 96.0f});
    PinCounter(stamina, kTop, {120.0f, -100.0f});
    stamina.gameObject().SetName("brawns");
    Button& brawnBtn = PlusButton(r, "brawnBtn", kTop, {320.0f, -100.0f});
    GameObject& timerBack =
        Kit::Pin(Kit::Box(r, "brawnsTimeBack", {0.0f, 0.0f}, {170.0f, 60.0f}), kTop, {150.0f, -185.0f});
    Kit::Picture(timerBack, sprites::Pill, Kit::kWhite, true).raycastTarget = false;
    Text& timer = Kit::Value(r, "brawnsTime", "0:0", {0.0f, 0.0f}, {260.0f, 56.0f}, Kit::kSmallSize, Kit::kWhite);
    Kit::Pin(timer.gameObject(), kTop, {150.0f, -185.0f});
    Button& setting = Kit::IconButton(r, "settingBtn", sprites::IconSettings, {0.0f, 0.0f}, 110.0f);
    Kit::Pin(setting.gameObject(), kTop, {460.0f, -100.0f});

    // The reward entrances: down both edges in portrait, in two columns beside the title in landscape.
    auto side = [](glm::vec2 edge, float x, float row) {
        return std::pair{LandscapePlace::Place{edge, {x * kSideInset, kSideStep * (1.0f - row)}},
                         LandscapePlace::Place{kTop, {x * kBesideTitle, kLandscapeTop - kSideStep * row}}};
    };
    auto entrance = [&](const char* field, std::string_view icon, const TextPair& text, glm::vec2 edge, float x,
                        float row) -> Button& {
        auto [portrait, landscape] = side(edge, x, row);
        return SideButton(r, field, icon, text, portrait, landscape);
    };
    Button& sign = entrance("signBtn", sprites::IconCheck, {"签到", "Sign in"}, kLeft, 1.0f, 0.0f);
    Button& turn = entrance("turnBtn", sprites::IconStar, {"转盘", "Wheel"}, kLeft, 1.0f, 1.0f);
    Button& gird = entrance("girdBtn", sprites::IconLock, {"九宫格", "Lucky grid"}, kLeft, 1.0f, 2.0f);
    Button& shop = entrance("shopBtn", sprites::IconHome, {"商店", "Shop"}, kRight, -1.0f, 0.0f);
    Button& pack = entrance("packBtn", sprites::IconGift, {"礼包", "Gift"}, kRight, -1.0f, 1.0f);
    Button& draw = entrance("drawBtn", sprites::IconVideo, {"抽奖", "Lucky draw"}, kRight, -1.0f, 2.0f);

    // The play buttons.
    Button& playOne = Kit::PrimaryButton(r, "playOneBtn", {"开始航行", "Set sail"}, {0.0f, 0.0f}, {620.0f, 180.0f});
    Kit::Pin(playOne.gameObject(), kBottom, {0.0f, 300.0f});
    GameObject& cost = Kit::Box(&playOne.transform(), "cost", {250.0f, 74.0f}, {120.0f, 64.0f});
    cost.AddComponent<Image>().sprite = sprites::Pill;
    cost.GetComponent<Image>()->type = Image::Sliced;
    Kit::Icon(&cost.transform(), "icon", sprites::IconStamina, {-28.0f, 0.0f}, 56.0f);
    Kit::Value(&cost.transform(), "costText", "-1", {22.0f, 0.0f}, {60.0f, 56.0f}, Kit::kSmallSize, Kit::kWhite);
    Button& playTwo = Kit::SecondaryButton(r, "playTwoBtn", {"换条航道", "New course"}, {0.0f, 0.0f}, {460.0f, 140.0f});
    Kit::Pin(playTwo.gameObject(), kBottom, {0.0f, 130.0f});

    // The host's optional entrances, hidden until the channel asks for them.
    // Beside the second play button, clear of it on the narrowest phone.
    Button& privacy = LinkButton(r, "privacyBtn", {"隐私政策", "Privacy"}, kBottomLeft, {150.0f, 130.0f});
    Button& more = LinkButton(r, "moveBtn", {"更多游戏", "More games"}, kBottomRight, {-150.0f, 130.0f});
    privacy.gameObject().SetActive(false);
    more.gameObject().SetActive(false);
    GameObject& debug = Kit::Pin(Kit::Box(r, "debugBtn", {0.0f, 0.0f}, {80.0f, 80.0f}), kBottomLeft, {40.0f, 40.0f});
    Button& debugBtn = debug.AddComponent<Button>();
    debug.SetActive(false);

    auto& panel = root.AddComponent<MainPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.coins = &coins;
    panel.brawns = &stamina;
    panel.brawnsTime = &timer;
    panel.brawnsTimeBack = &timerBack;
    panel.playOneBtn = &playOne;
    panel.playTwoBtn = &playTwo;
    panel.privacyBtn = &privacy;
    panel.moveBtn = &more;
    panel.settingBtn = &setting;
    panel.coinsBtn = &coinsBtn;
    panel.brawnBtn = &brawnBtn;
    panel.signBtn = &sign;
    panel.shopBtn = &shop;
    panel.turnBtn = &turn;
    panel.packBtn = &pack;
    panel.girdBtn = &gird;
    panel.drawBtn = &draw;
    panel.debugBtn = &debugBtn;
    panel.bgImg = &bg;
    panel.titleGroup = &titleGroup;
    panel.sceneEntrance = {&pack.gameObject(), &draw.gameObject()};
    return root;
}

} // namespace tw

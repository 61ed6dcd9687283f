#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuLayout.h"
#include "game/content/shop/ShopContent.h"
#include "game/content/ui/Kit.h"
#include "game/run/ABtnClickBBtn.h"
#include "game/run/BoatBuyingSelection.h"
#include "game/run/GameButton.h"
#include "game/ui/BKMusic.h"
#include "game/ui/FocusScreen.h"
#include "game/ui/LandscapePlace.h"

namespace tw {
namespace {

using namespace menulayout;

constexpr const char* kChevronLeft = "tidewake_chevron_left";
constexpr const char* kChevronRight = "tidewake_chevron_right";
constexpr glm::vec2 kCardSize{880.0f, 330.0f};
constexpr float kCardY = 205.0f; // the card's centre above the bottom edge
// The name sits just under the boat in focus, which the camera holds at the same share of the
// screen's height whatever its shape: a tall phone and a wide window alike.
constexpr glm::vec2 kNameAnchor{0.5f, 0.385f};
constexpr float kArrowsApart = 640.0f; // landscape: each arrow from the centre
constexpr float kArrowY = 90.0f;       // the arrows' height from the screen's centre, beside the boat
constexpr float kArrowSize = 150.0f;
constexpr float kPressedScale = 0.88f;

// A white chevron with a faint shadow, pointing left or right.
PixelImage PaintChevron(bool right) {
    SpritePainter p(96, 96);
    const float tip = right ? 64.0f : 32.0f, tail = right ? 38.0f : 58.0f;
    auto shape = [tip, tail](glm::vec2 q) {
        return SpritePainter::Union(SpritePainter::Segment(q, {tail, 22.0f}, {tip, 48.0f}, 8.0f),
                                    SpritePainter::Segment(q, {tip, 48.0f}, {tail, 74.0f}, 8.0f));
    };
    p.Soft([&](glm::vec2 q) { return shape(q - glm::vec2(0.0f, 3.0f)); }, {0.0f, 0.05f, 0.15f, 0.3f}, 2.5f);
    p.Fill(shape, {1.0f, 1.0f, 1.0f, 1.0f});
    return p.Finish();
}

void RegisterShopSprites() {
    if (!SpriteLibrary::Find(kChevronLeft)) SpriteLibrary::Register(kChevronLeft, PaintChevron(false));
    if (!SpriteLibrary::Find(kChevronRight)) SpriteLibrary::Register(kChevronRight, PaintChevron(true));
}

// A click runs one of the shop's handlers, with the button sound.
void Bind(Button& button, BoatBuyingSelection& shop, void (BoatBuyingSelection::*handler)()) {
    button.onClick.Add(&shop, [ref = Ref<BoatBuyingSelection>(&shop), handler] {
        if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
        if (BoatBuyingSelection* s = ref.get()) (s->*handler)();
    });
}

// The control gives a little under the finger while it is held.
void Squash(GameObject& go) {
    auto& press = go.AddComponent<GameButton>();
    press.onPointerDown.Add(&go, [ref = Ref<GameObject>(&go)] {
        if (GameObject* g = ref.get()) g->transform().SetLocalScale(glm::vec3(kPressedScale, kPressedScale, 1.0f));
    });
    press.onPointerUp.Add(&go, [ref = Ref<GameObject>(&go)] {
        if (GameObject* g = ref.get()) g->transform().SetLocalScale(glm::vec3(1.0f));
    });
}

Image& AddImage(GameObject& go, const char* sprite, glm::vec4 colour = Kit::kWhite, bool sliced = false) {
    auto& img = go.AddComponent<Image>();
    img.sprite = sprite;
    img.color = colour;
    img.raycastTarget = false;
    if (sliced) img.type = Image::Sliced;
    return img;
}

// The top bar: back to the harbour at the left, the coin and gem balances, the shop's title.
Button& BuildTopBar(Transform* r, BoatBuyingSelection& shop) {
    Button& back = Kit::IconButton(r, "backBtn", sprites::IconHome, {0.0f, 0.0f}, 120.0f);
    Kit::Pin(back.gameObject(), {0.0f, 1.0f}, {100.0f, -100.0f});
    Bind(back, shop, &BoatBuyingSelection::Back);
    Squash(back.gameObject());

    Text& coins = Kit::Counter(r, "coinsPill", sprites::IconCoin, "0 X", {0.0f, 0.0f}, {300.0f, 96.0f});
    PinCounter(coins, kTop, {-40.0f, -100.0f});
    coins.gameObject().SetName("coinCount");
    shop.coinCount = &coins;
    Text& gems = Kit::Counter(r, "gemsPill", sprites::IconGem, "0 X", {0.0f, 0.0f}, {260.0f, 96.0f});
    PinCounter(gems, kTop, {300.0f, -100.0f});
    gems.gameObject().SetName("gemCount");
    shop.gemCount = &gems;

    GameObject& ribbon = Kit::Pin(Kit::Box(r, "titleRibbon", {0.0f, 0.0f}, {560.0f, 130.0f}), kTop, {0.0f, -250.0f});
    AddImage(ribbon, sprites::PanelHeader, Kit::kWhite, true);
    Kit::Title(&ribbon.transform(), "title", {"船坞", "Boat shop"}, {0.0f, 6.0f}, {520.0f, 110.0f}, Kit::kCaption);
    return back;
}

// Left and right through the row, beside the boat in focus.
void BuildArrows(Transform* r, BoatBuyingSelection& shop) {
    // At the screen's edges in portrait; in landscape beside the boat rather than far from it.
    Button& left = Kit::IconButton(r, "leftBtn", kChevronLeft, {0.0f, 0.0f}, kArrowSize);
    left.gameObject().AddComponent<LandscapePlace>().Set({kLeft, {110.0f, kArrowY}},
                                                         {Kit::kCentre, {-kArrowsApart, kArrowY}});
    Bind(left, shop, &BoatBuyingSelection::SelectOnLeft);
    Squash(left.gameObject());
    Button& right = Kit::IconButton(r, "rightBtn", kChevronRight, {0.0f, 0.0f}, kArrowSize);
    right.gameObject().AddComponent<LandscapePlace>().Set({kRight, {-110.0f, kArrowY}},
                                                          {Kit::kCentre, {kArrowsApart, kArrowY}});
    Bind(right, shop, &BoatBuyingSelection::SelectOnRight);
    Squash(right.gameObject());
}

// Locked: the lock, the price, and the buy control — "Get coins" while the coins fall short (it
// opens the free-coins offer), covered by the green "Buy" offer once they reach the price.
void BuildLockedBox(Transform* card, BoatBuyingSelection& shop) {
    GameObject& box = Kit::Stretched(card, "isLockedBox");
    Transform* b = &box.transform();
    GameObject& badge = Kit::Box(b, "lockBadge", {-230.0f, 90.0f}, {300.0f, 84.0f});
    AddImage(badge, sprites::Rounded, {0.16f, 0.22f, 0.36f, 0.9f}, true);
    Kit::Icon(&badge.transform(), "lockIcon", sprites::IconLock, {-100.0f, 0.0f}, 64.0f);
    Kit::Label(&badge.transform(), "lockText", {"未解锁", "Locked"}, {30.0f, 0.0f}, {200.0f, 70.0f}, Kit::kBodySize,
               Kit::kWhite)
        .bold = true;

    Kit::Icon(b, "priceIcon", sprites::IconCoin, {80.0f, 90.0f}, 96.0f);
    shop.buyValue = &Kit::Value(b, "buyValue", "X 0", {270.0f, 90.0f}, {260.0f, 100.0f}, Kit::kTitleSize,
                                {0.85f, 0.55f, 0.05f, 1.0f});
    Kit::SetAlign(*shop.buyValue, TextAlign::MiddleLeft);

    Button& buy = Kit::SecondaryButton(b, "buyBtn", {"领取金币", "Get coins"}, {0.0f, -62.0f}, {560.0f, 160.0f});
    Bind(buy, shop, &BoatBuyingSelection::BuyCall);
    Squash(buy.gameObject());
    // The offer's own face over the button; the button under it still takes the tap.
    GameObject& offer = Kit::Stretched(&buy.transform(), "isBuyBox");
    AddImage(offer, sprites::ButtonGreen, Kit::kWhite, true);
    Kit::Label(&offer.transform(), "buyText", {"购买", "Buy"}, {0.0f, 10.0f}, {500.0f, 120.0f}, Kit::kButtonSize,
               Kit::kCaption)
        .bold = true;
    offer.SetActive(false);
    shop.isBuyBox = &offer;
    shop.isLockedBox = &box;
}

// Owned: the mark of the selected boat and "Done", which leaves as the back button does.
void BuildSelectedBox(Transform* card, BoatBuyingSelection& shop, Button& back) {
    GameObject& box = Kit::Stretched(card, "isSelectedBox");
    Transform* b = &box.transform();
    GameObject& badge = Kit::Box(b, "selectedBadge", {0.0f, 90.0f}, {420.0f, 92.0f});
    AddImage(badge, sprites::Rounded, {0.13f, 0.45f, 0.18f, 1.0f}, true); // deep enough for its white text
    Kit::Icon(&badge.transform(), "checkIcon", sprites::IconCheck, {-150.0f, 0.0f}, 72.0f);
    Kit::Label(&badge.transform(), "selectedText", {"已选用", "Selected"}, {40.0f, 0.0f}, {300.0f, 80.0f},
               Kit::kBodySize, Kit::kWhite)
        .bold = true;
    Button& done = Kit::PrimaryButton(b, "doneBtn", {"完成", "Done"}, {0.0f, -62.0f}, {560.0f, 160.0f});
    done.gameObject().AddComponent<ABtnClickBBtn>().B = &back;
    Squash(done.gameObject());
    box.SetActive(false);
    shop.isSelectedBox = &box;
}

} // namespace

void BuildShopInterface(BoatBuyingSelection& shop) {
    RegisterShopSprites();
    GameObject& canvasObj = CreateGameObject("ShopCanvas");
    Kit::ScreenCanvas(canvasObj);
    GameObject& root = Kit::Stretched(&canvasObj.transform(), "Shop");
    Transform* r = &root.transform();

    Button& back = BuildTopBar(r, shop);
    BuildArrows(r, shop);

    // The boat's name on a dark capsule, so it reads over the water and the sky alike.
    GameObject& nameBack =
        Kit::Pin(Kit::Box(r, "boatNameBack", {0.0f, 0.0f}, {520.0f, 110.0f}), kNameAnchor, {0.0f, 0.0f});
    AddImage(nameBack, sprites::Pill, Kit::kWhite, true).raycastTarget = false;
    Text& name = Kit::Value(r, "boatName", "", {0.0f, 0.0f}, {800.0f, 110.0f}, Kit::kTitleSize, Kit::kWhite);
    Kit::Pin(name.gameObject(), kNameAnchor, {0.0f, 0.0f});
    shop.boatName = &name;

    GameObject& card = Kit::Pin(Kit::Box(r, "card", {0.0f, 0.0f}, kCardSize), kBottom, {0.0f, kCardY});
    AddImage(card, sprites::Panel, Kit::kWhite, true).raycastTarget = true;
    BuildLockedBox(&card.transform(), shop);
    BuildSelectedBox(&card.transform(), shop, back);

    auto& focus = canvasObj.AddComponent<FocusScreen>();
    focus.start = {"buyBtn", "doneBtn"};
    focus.back = "backBtn";
}

} // namespace tw

/*
 * Builds interface pieces for the screens out of plain game objects and paints two sprites they
 * can show. Control runs in layers: a public builder makes a node through Box or Stretched, which
 * go through Node and so carry a RectTransform, then the file's helpers add the image, text and
 * translation, and the caller gets a reference to the part it is likely to wire or change.
 * Positions are in the parent's coordinates with y upwards, while the painters work in pixels with
 * y downwards. The builders keep no state of their own; the sprites must be registered under their
 * names before a screen draws them.
 */
#include "game/content/ui/Kit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageManager.h"
#include "game/language/LanguageTextComponent.h"

#include <cmath>

namespace tw {

namespace {

// Returns the rectangle the object already has and adds one only when there is none, so calling it
// repeatedly on one node never stacks a second component.
RectTransform& RectOf(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return go.AddComponent<RectTransform>();
}

// Leaves raycastTarget at the component's own default; callers switch it off for pictures that
// must not take the tap meant for the control beneath them.
Image& AddImage(GameObject& go, std::string_view sprite, Image::Type type = Image::Simple,
                glm::vec4 color = Kit::kWhite) {
    auto& img = go.AddComponent<Image>();
    img.sprite = std::string(sprite);
    img.type = type;
    img.color = color;
    return img;
}

Text& AddText(GameObject& go, int fontSize, glm::vec4 color, bool bold) {
    auto& t = go.AddComponent<Text>();
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = TextAlign::MiddleCenter;
    return t;
}

// The component keeps both languages, while the text itself holds only the one chosen now. `text`
// should be the Text on `go`, as with each caller here.
void Translate(GameObject& go, Text& text, const TextPair& pair) {
    auto& lt = go.AddComponent<LanguageTextComponent>();
    lt.ChineseText = pair.zh;
    lt.EnglishText = pair.en;
    // Shown at once too, for objects built outside a build scope.
    text.text =
        LanguageTextComponent::WithLineBreaks(LanguageManager::mLanguage == Language::Chinese ? pair.zh : pair.en);
}

// The object returned with the button is the face itself, so anything stretched over it covers the
// whole control, lip included.
Button& FacedButton(Transform* parent, std::string name, std::string_view face, const TextPair& text, glm::vec2 pos,
                    glm::vec2 size) {
    GameObject& go = Kit::Box(parent, std::move(name), pos, size);
    AddImage(go, face, Image::Sliced);
    auto& button = go.AddComponent<Button>();
    // The face's lip takes the bottom eighth: the caption sits on the face above it.
    GameObject& label = Kit::Stretched(&go.transform(), "label");
    // At a height of 160 the caption's area starts 19.2 above the bottom edge, which lifts its
    // centre by 9.6. The share is worked out from `size` now, so a later resize keeps this lift in
    // units.
    RectOf(label).offsetMin = {24.0f, size.y * 0.12f};
    RectOf(label).offsetMax = {-24.0f, 0.0f};
    Text& caption = AddText(label, Kit::kButtonSize, Kit::kCaption, true);
    // Taps on the words have to reach the face behind them, which belongs to the button.
    caption.raycastTarget = false;
    Translate(label, caption, text);
    return button;
}

} // namespace

Canvas& Kit::ScreenCanvas(GameObject& go, int sortingOrder) {
    // Gives the root its rectangle before the canvas is added, since children made with Stretched
    // measure themselves against it.
    RectOf(go);
    auto& canvas = go.AddComponent<Canvas>();
    canvas.referenceResolution = kReference;
    canvas.landscapeReference = kLandscapeReference;
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

GameObject& Kit::Node(Transform* parent, std::string name) {
    GameObject& go = CreateGameObject(std::move(name), parent);
    RectOf(go);
    return go;
}

GameObject& Kit::Box(Transform* parent, std::string name, glm::vec2 pos, glm::vec2 size, glm::vec2 anchor) {
    GameObject& go = Node(parent, std::move(name));
    RectTransform& rt = RectOf(go);
    // Both anchors on one point make the size delta the real size, independent of the parent's.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

// A positive inset pulls all four sides in and a negative one pushes them out: 6 gives offsets of
// 6 and -6, leaving a rim of 6 units around.
GameObject& Kit::Stretched(Transform* parent, std::string name, float inset) {
    GameObject& go = Node(parent, std::move(name));
    RectTransform& rt = RectOf(go);
    rt.Stretch();
    rt.offsetMin = {inset, inset};
    rt.offsetMax = {-inset, -inset};
    return go;
}

// Moves a node made by Box to another anchor and keeps its size; the position given to Box is
// replaced. A stretched node is no fit, because its size delta is relative to its parent and would
// be taken as a full size.
GameObject& Kit::Pin(GameObject& go, glm::vec2 anchor, glm::vec2 pos) {
    RectTransform& rt = RectOf(go);
    // Read before the anchors change, because the size delta only has meaning relative to them.
    const glm::vec2 size = rt.sizeDelta();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

GameObject& Kit::PanelRoot(Transform* parent, std::string name) {
    GameObject& root = Stretched(parent, std::move(name));
    root.AddComponent<CanvasGroup>();
    return root;
}

Image& Kit::Shade(Transform* parent, std::string name) {
    // The negative inset carries the shade 1200 units past its parent on each side, so it still
    // covers the surroundings when the parent is smaller than the screen.
    GameObject& go = Stretched(parent, std::move(name), -1200.0f);
    go.AddComponent<CanvasGroup>();
    return AddImage(go, sprites::Shade, Image::Sliced);
}

Image& Kit::Backdrop(Transform* parent, std::string name, std::string_view sprite) {
    GameObject& go = Stretched(parent, std::move(name));
    // An empty sprite name selects the painted sky and sea, which needs RegisterSprites to have
    // run.
    Image& img = AddImage(go, sprite.empty() ? std::string_view(kBackdropSprite) : sprite);
    img.preserveAspect = img.cropToFill = true; // never stretched, whatever the window's shape
    return img;
}

// Card and header are siblings under `parent`, not parent and child. Content placed with the
// returned card's edges therefore belongs under the same parent, and moving the card object alone
// leaves the header behind.
Kit::Card Kit::Panel(Transform* parent, const TextPair& title, glm::vec2 size, glm::vec2 pos) {
    Card c;
    // Centre and size are filled in first because c.top() below is worked out from them.
    c.center = pos;
    c.size = size;
    c.card = &Box(parent, "card", pos, size);
    AddImage(*c.card, sprites::Panel, Image::Sliced);

    // The ribbon leaves 80 units free at each side until it reaches 620: a card 700 wide gets 540,
    // one 880 wide gets 620. Cards need to be wider than 160, or the width is no longer positive.
    const glm::vec2 ribbon{std::min(size.x - 160.0f, 620.0f), 140.0f};
    // Centred 8 below the card's top edge, the 140 high ribbon stands 62 above that edge and
    // overlaps the card by 78.
    GameObject& header = Box(parent, "header", {pos.x, c.top() - 8.0f}, ribbon);
    AddImage(header, sprites::PanelHeader, Image::Sliced).raycastTarget = false;
    GameObject& label = Stretched(&header.transform(), "title");
    // The uneven margins, 22 below and 6 above, raise the title's centre by 8 on the ribbon.
    RectOf(label).offsetMin = {24.0f, 22.0f};
    RectOf(label).offsetMax = {-24.0f, -6.0f};
    c.title = &AddText(label, kTitleSize, kCaption, true);
    c.title->raycastTarget = false;
    Translate(label, *c.title, title);
    return c;
}

Button& Kit::PrimaryButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size) {
    return FacedButton(parent, std::move(name), sprites::ButtonPrimary, text, pos, size);
}

Button& Kit::SecondaryButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size) {
    return FacedButton(parent, std::move(name), sprites::ButtonSecondary, text, pos, size);
}

Button& Kit::GreenButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size) {
    return FacedButton(parent, std::move(name), sprites::ButtonGreen, text, pos, size);
}

// The corner comes from the card's own edges, so `parent` must be the one the card was built
// under; with the card object as parent its position would be counted twice.
Button& Kit::CloseButton(Transform* parent, const Card& card, std::string name) {
    const glm::vec2 corner{card.right() - 30.0f, card.top() - 30.0f};
    GameObject& go = Box(parent, std::move(name), corner, {kCloseSize, kCloseSize});
    AddImage(go, sprites::ButtonClose);
    return go.AddComponent<Button>();
}

// The coloured circle takes the tap and the symbol lies over it at 62% of its size: a button of
// 150 gets a symbol of 93.
Button& Kit::IconButton(Transform* parent, std::string name, std::string_view symbol, glm::vec2 pos, float size) {
    GameObject& go = Box(parent, std::move(name), pos, {size, size});
    AddImage(go, sprites::Circle, Image::Simple, {0.13f, 0.45f, 0.85f, 1.0f});
    auto& button = go.AddComponent<Button>();
    GameObject& icon = Box(&go.transform(), "icon", {0.0f, 0.0f}, {size * 0.62f, size * 0.62f});
    AddImage(icon, symbol).raycastTarget = false;
    return button;
}

Image& Kit::Picture(GameObject& go, std::string_view sprite, glm::vec4 color, bool sliced) {
    return AddImage(go, sprite, sliced ? Image::Sliced : Image::Simple, color);
}

Image& Kit::Icon(Transform* parent, std::string name, std::string_view sprite, glm::vec2 pos, float size) {
    GameObject& go = Box(parent, std::move(name), pos, {size, size});
    Image& img = AddImage(go, sprite);
    // The box is square, so a sprite of another shape is fitted inside it rather than stretched.
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

// For fixed wording in both languages. Text that changes while playing belongs in Value, which
// carries no translation component.
Text& Kit::Label(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size, int fontSize,
                 glm::vec4 color) {
    GameObject& go = Box(parent, std::move(name), pos, size);
    Text& t = AddText(go, fontSize, color, false);
    t.raycastTarget = false;
    Translate(go, t, text);
    return t;
}

Text& Kit::Title(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size,
                 glm::vec4 color) {
    Text& t = Label(parent, std::move(name), text, pos, size, kTitleSize, color);
    t.bold = true;
    return t;
}

// The caller owns the string from here on and writes new values straight to the returned Text.
Text& Kit::Value(Transform* parent, std::string name, std::string text, glm::vec2 pos, glm::vec2 size, int fontSize,
                 glm::vec4 color, glm::vec2 anchor) {
    GameObject& go = Box(parent, std::move(name), pos, size, anchor);
    Text& t = AddText(go, fontSize, color, true);
    t.raycastTarget = false;
    t.text = std::move(text);
    return t;
}

// The Text returned is the number inside the pill, so moving or hiding the whole counter means
// going to its parent.
Text& Kit::Counter(Transform* parent, std::string name, std::string_view iconSprite, std::string value, glm::vec2 pos,
                   glm::vec2 size) {
    // `name` is copied here, not moved, because the number's node is named from it below.
    GameObject& pill = Box(parent, name, pos, size);
    AddImage(pill, sprites::Pill, Image::Sliced).raycastTarget = false;
    const float icon = size.y * 1.15f;
    // With a size of 300 by 96 the icon is 110.4 wide and centred at -111.36, so it sticks out
    // about 16.6 past the pill's left end.
    Icon(&pill.transform(), "icon", iconSprite, {-size.x * 0.5f + icon * 0.35f, 0.0f}, icon);
    GameObject& number = Stretched(&pill.transform(), name + "Text");
    // 0.85 is the icon's centre at 0.35 plus half its width, so the number's area begins exactly
    // at the icon's right edge, 93.84 in for a height of 96.
    RectOf(number).offsetMin = {icon * 0.85f, 0.0f};
    RectOf(number).offsetMax = {-20.0f, 0.0f};
    Text& t = AddText(number, kBodySize, kWhite, true);
    t.raycastTarget = false;
    t.text = std::move(value);
    return t;
}

Kit::LoadingBarParts Kit::LoadingBar(Transform* parent, std::string name, glm::vec2 pos, glm::vec2 size) {
    LoadingBarParts parts;
    GameObject& bar = Box(parent, std::move(name), pos, size);
    parts.back = &AddImage(bar, sprites::LoadingBack, Image::Sliced);
    parts.back->raycastTarget = false;
    parts.slider = &bar.AddComponent<Slider>();
    // The bar only shows progress; the player can't drag it.
    parts.slider->interactable = false;
    // The fill grows from the left inside the track's rim.
    GameObject& area = Stretched(&bar.transform(), "fillArea", 6.0f);
    GameObject& fill = Stretched(&area.transform(), "fillImg");
    parts.fill = &AddImage(fill, sprites::LoadingFill, Image::Sliced);
    parts.fill->raycastTarget = false;
    parts.slider->fillRect = &RectOf(fill);
    // Comes after fillRect is set, so the fill agrees with the slider's value from the start.
    parts.slider->UpdateVisuals();
    return parts;
}

void Kit::SetAlign(Text& text, TextAlign align) { text.alignment = align; }

namespace {

// Sky and sea, wider than any screen: a backdrop covers its rectangle and crops what sticks out,
// so a portrait screen shows the middle (with the sun right of centre) and a wide one more sea.
constexpr int kBackdropWidth = 960, kBackdropHeight = 600, kEmblemSide = 512;

// Shapes are distance functions, negative inside, and later fills lie over earlier ones. SetClip
// limits painting to a rectangle and holds until the next call, so each part sets its own before
// it is drawn.
PixelImage PaintBackdrop() {
    constexpr int w = kBackdropWidth, h = kBackdropHeight;
    constexpr float k = h / 640.0f; // the bands and the sun were drawn for a picture 640 high
    SpritePainter p(w, h);
    // Negative everywhere, so the whole clip rectangle counts as inside.
    auto all = [](glm::vec2) { return -1.0f; };
    const float horizon = h * 0.34f;
    p.SetClip(0, 0, w, int(horizon) + 2);
    p.Fill(all, SpritePainter::Vertical({0.36f, 0.72f, 0.93f, 1.0f}, {0.70f, 0.90f, 0.98f, 1.0f}, 0.0f, horizon));
    // The horizon falls at row 204; sky runs to 206 and sea starts at 203, so the overlap leaves
    // no unpainted seam where the sea's edge is blended.
    p.SetClip(0, int(horizon) - 1, w, h);
    auto sea = [horizon](glm::vec2 q) { return horizon - q.y; };
    p.Fill(sea, SpritePainter::Vertical({0.09f, 0.52f, 0.72f, 1.0f}, {0.03f, 0.18f, 0.36f, 1.0f}, horizon, float(h)));
    // Soft bands of light on the water, closer together towards the horizon.
    for (int i = 0; i < 9; ++i) {
        // The square term widens the gaps: bands 0, 1 and 2 lie about 13, 28 and 52 pixels below
        // the horizon.
        const float y = horizon + (14.0f + float(i * i) * 5.5f + float(i) * 10.0f) * k;
        const float amp = (2.0f + float(i) * 0.8f) * k, len = (40.0f + float(i) * 9.0f) * k;
        const float half = (1.2f + 0.12f * amp) * k;
        auto band = [y, amp, len, half](glm::vec2 q) {
            // The factor is a full turn, which makes `len` the wavelength in pixels: 37.5 for the
            // first band.
            return std::abs(q.y - (y + amp * std::sin(q.x / len * 6.2831f))) - half;
        };
        // Wave height plus half the thickness, rounded up, with 2 spare for the blended edge; a
        // smaller reach would cut the crests flat.
        const int reach = int(std::ceil(amp + half)) + 2;
        p.SetClip(0, int(y) - reach, w, int(y) + reach + 1);
        p.Fill(band, {1.0f, 1.0f, 1.0f, 0.10f + 0.015f * float(i)});
    }
    const glm::vec2 sun{560.0f, 120.0f * k};
    const float glow = 34.0f * k, soft = 30.0f * k, disc = 26.0f * k;
    // Glow and softness add up to 60, so the reach is 62 and the glow ends above the horizon at
    // row 204.
    const int reach = int(std::ceil(glow + soft)) + 2;
    p.SetClip(int(sun.x) - reach, int(sun.y) - reach, int(sun.x) + reach, int(sun.y) + reach);
    p.Soft([sun, glow](glm::vec2 q) { return SpritePainter::Circle(q, sun, glow); }, {1.0f, 0.97f, 0.80f, 0.9f}, soft);
    p.Fill([sun, disc](glm::vec2 q) { return SpritePainter::Circle(q, sun, disc); }, {1.0f, 0.98f, 0.88f, 1.0f});
    return p.Finish();
}

PixelImage PaintEmblem() {
    constexpr int s = kEmblemSide;
    const glm::vec2 c{256.0f, 256.0f};
    SpritePainter p(s, s);
    // The lowest point of the shadow is 256 + 10 + 226 + 18 = 510, just inside the 512 picture.
    p.Soft([c](glm::vec2 q) { return SpritePainter::Circle(q, c + glm::vec2(0, 10), 226.0f); }, {0, 0, 0, 0.35f},
           18.0f);
    p.Fill([c](glm::vec2 q) { return SpritePainter::Circle(q, c, 232.0f); }, {1, 1, 1, 1});
    // A radius of 212 inside the white 232 leaves a rim 20 wide. The gradient starts at the disc's
    // top, 256 - 212 = 44, and ends at the first wave's level, 300.
    auto disc = [c](glm::vec2 q) { return SpritePainter::Circle(q, c, 212.0f); };
    p.Fill(disc, SpritePainter::Vertical({1.0f, 0.62f, 0.25f, 1.0f}, {1.0f, 0.86f, 0.45f, 1.0f}, 44.0f, 300.0f));
    p.Fill([c](glm::vec2 q) { return SpritePainter::Circle(q, c + glm::vec2(0, 30), 70.0f); },
           {1.0f, 0.96f, 0.75f, 1.0f});
    // Waves: the disc below a wavy line, in two blues.
    auto water = [disc](float level, float amp, float phase) {
        // Everything is captured by value because the returned shape is used after this call's
        // parameters are gone.
        return [disc, level, amp, phase](glm::vec2 q) {
            float wave = level + amp * std::sin(q.x / 38.0f + phase);
            // Intersecting with the disc keeps the water off the white rim.
            return SpritePainter::Intersect(disc(q), wave - q.y);
        };
    };
    p.Fill(water(300.0f, 10.0f, 0.0f), {0.12f, 0.55f, 0.85f, 1.0f});
    // The phase shifts this wave about 72 pixels (1.9 times 38), so its crests don't line up with
    // the first one's.
    p.Fill(water(350.0f, 9.0f, 1.9f), {0.05f, 0.36f, 0.66f, 1.0f});
    // The boat on the first wave: a hull and a sail.
    p.Fill(
        [](glm::vec2 q) {
            return SpritePainter::Polygon(q, {{150.0f, 268.0f}, {362.0f, 268.0f}, {330.0f, 306.0f}, {182.0f, 306.0f}});
        },
        {0.95f, 0.28f, 0.22f, 1.0f});
    p.Fill(
        [](glm::vec2 q) {
            return SpritePainter::Polygon(q, {{262.0f, 112.0f}, {262.0f, 256.0f}, {170.0f, 256.0f}});
        },
        {1.0f, 1.0f, 1.0f, 1.0f});
    p.Fill(
        [](glm::vec2 q) {
            return SpritePainter::Polygon(q, {{274.0f, 140.0f}, {340.0f, 256.0f}, {274.0f, 256.0f}});
        },
        {0.93f, 0.96f, 1.0f, 1.0f});
    p.Fill(
        [](glm::vec2 q) {
            // The mast is 10 wide around x = 268 and fills the gap between the sails' edges at 262
            // and 274, ending on the hull's top at 268.
            return SpritePainter::Segment(q, {268.0f, 104.0f}, {268.0f, 268.0f}, 5.0f);
        },
        {0.35f, 0.22f, 0.15f, 1.0f});
    return p.Finish();
}

} // namespace

// Painted when a screen first draws them, after the game's first frame is on the screen.
void Kit::RegisterSprites() {
    // The check makes repeated calls harmless and keeps a sprite already registered under the
    // name. The size passed must match what the painter produces, so both use the same constants.
    if (!SpriteLibrary::Has(kBackdropSprite))
        SpriteLibrary::RegisterPainter(kBackdropSprite, PaintBackdrop, kBackdropWidth, kBackdropHeight);
    if (!SpriteLibrary::Has(kEmblemSprite))
        SpriteLibrary::RegisterPainter(kEmblemSprite, PaintEmblem, kEmblemSide, kEmblemSide);
}

} // namespace tw

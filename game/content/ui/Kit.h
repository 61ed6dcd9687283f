#pragma once
// Kit: the builders every panel template is made of, so all panels share one look — the reference
// canvas of 1080x1920, rounded cards with a title ribbon, orange primary and blue secondary buttons,
// a red close button, coin, gem and stamina icons, the loading bar and the type sizes.
//
// Panels are flat: the root (named after the panel class) holds every named control directly, so
// the driver reaches them as "Panel/field". Positions are canvas units from the parent's centre
// (or from another point of it, where a builder takes an anchor), y up.
//
//   GameObject& root = Kit::PanelRoot(parent, "MsgPanel");
//   Kit::Shade(root.transform());                                   // first child: the dimmer
//   Kit::Card card = Kit::Panel(root.transform(), {"提示", "Notice"});
//   Kit::Label(root.transform(), "msgText", {"你好", "Hello"}, card.At({0, 60}), {760, 300});
//   Button& ok = Kit::PrimaryButton(root.transform(), "okBtn", {"确定", "OK"}, card.At({0, -360}));
//   Kit::CloseButton(root.transform(), card);
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace tw {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
enum class TextAlign;

// A text in both languages: (Chinese, English).
struct TextPair {
    std::string zh;
    std::string en;
};

class Kit {
public:
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};
    // What a landscape window keeps whole: the reference's width and room for a popup card, so
    // panels and labels read at a size of their own instead of the portrait screen shrunk.
    static constexpr glm::vec2 kLandscapeReference{1080.0f, 1600.0f};

    // Type sizes, canvas units.
    static constexpr int kHeroSize = 128;  // the game's name
    static constexpr int kTitleSize = 64;  // panel titles
    static constexpr int kButtonSize = 56; // button captions
    static constexpr int kBodySize = 46;   // body text
    static constexpr int kSmallSize = 40;  // the smallest text shown

    // Palette.
    static constexpr glm::vec4 kInk{0.16f, 0.22f, 0.36f, 1.0f};     // text on cards
    static constexpr glm::vec4 kSoftInk{0.32f, 0.38f, 0.50f, 1.0f}; // secondary text on cards
    static constexpr glm::vec4 kCaption{0.09f, 0.12f, 0.22f, 1.0f}; // text on the bright button faces and ribbons
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};  // coin gold (icons, dark grounds)
    static constexpr glm::vec4 kAmber{0.70f, 0.40f, 0.0f, 1.0f}; // amounts on a white card
    static constexpr glm::vec4 kSea{0.05f, 0.27f, 0.45f, 1.0f};  // deep water behind screens

    // Default sizes.
    static constexpr glm::vec2 kCardSize{920.0f, 1120.0f};
    static constexpr glm::vec2 kButtonSizeLarge{560.0f, 170.0f};
    static constexpr glm::vec2 kButtonSizeSmall{380.0f, 150.0f};
    static constexpr float kCloseSize = 120.0f;
    static constexpr glm::vec2 kLoadingBarSize{820.0f, 72.0f};

    // Anchors: points of the parent a node keeps its place from.
    static constexpr glm::vec2 kCentre{0.5f, 0.5f};
    static constexpr glm::vec2 kTop{0.5f, 1.0f};
    static constexpr glm::vec2 kBottom{0.5f, 0.0f};
    static constexpr glm::vec2 kLeft{0.0f, 0.5f};
    static constexpr glm::vec2 kRight{1.0f, 0.5f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};
    static constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

    // The card Panel made: its centre and size, and its title text.
    struct Card {
        GameObject* card = nullptr;
        Text* title = nullptr;
        glm::vec2 center{0.0f};
        glm::vec2 size{0.0f};
        // A point given from the card's centre, in the panel's frame.
        glm::vec2 At(glm::vec2 offset) const { return center + offset; }
        float top() const { return center.y + size.y * 0.5f; }
        float bottom() const { return center.y - size.y * 0.5f; }
        float left() const { return center.x - size.x * 0.5f; }
        float right() const { return center.x + size.x * 0.5f; }
    };

    struct LoadingBarParts {
        Slider* slider = nullptr;
        Image* back = nullptr;
        Image* fill = nullptr;
    };

    // The canvas every screen of the game is laid out on: the reference size, kept whole on screen
    // at any portrait or square window (a squarer one adds room at the sides, a tall one above and
    // below); a landscape window keeps kLandscapeReference whole and adds room at the sides.
    // Layouts keep what must show within 1080 wide and 1600 high.
    static Canvas& ScreenCanvas(GameObject& go, int sortingOrder = 0);

    // Plain nodes.
    static GameObject& Node(Transform* parent, std::string name);
    // A node centred on `pos` from the parent's point `anchor`, with `size`.
    static GameObject& Box(Transform* parent, std::string name, glm::vec2 pos, glm::vec2 size,
                           glm::vec2 anchor = kCentre);
    // A node over its whole parent, inset by `inset` on every side (negative: beyond it).
    static GameObject& Stretched(Transform* parent, std::string name, float inset = 0.0f);
    // Holds `go` at `pos` from the point `anchor` (fractions) of its parent, keeping its size, so it
    // keeps its place at a screen edge on a tall phone and a wide window alike.
    static GameObject& Pin(GameObject& go, glm::vec2 anchor, glm::vec2 pos);

    // The root of a panel template: full screen, named after its class, with its alpha group.
    static GameObject& PanelRoot(Transform* parent, std::string name);
    // The dimmer behind a pop-up card. Larger than the screen, so the panel's pop and slide never
    // uncover an edge.
    static Image& Shade(Transform* parent, std::string name = "shade");
    // A full-screen picture (the sea backdrop unless another sprite is given), at its own
    // proportions: it covers the screen and crops what sticks out.
    static Image& Backdrop(Transform* parent, std::string name, std::string_view sprite = {});
    // A rounded card with a title ribbon across its top edge.
    static Card Panel(Transform* parent, const TextPair& title, glm::vec2 size = kCardSize,
                      glm::vec2 pos = {0.0f, 0.0f});

    // Buttons: a sliced face with a centred caption (child "label").
    static Button& PrimaryButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos,
                                 glm::vec2 size = kButtonSizeLarge);
    static Button& SecondaryButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos,
                                   glm::vec2 size = kButtonSizeLarge);
    static Button& GreenButton(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos,
                               glm::vec2 size = kButtonSizeLarge);
    // The red close button at the card's upper-right corner.
    static Button& CloseButton(Transform* parent, const Card& card, std::string name = "closeBtn");
    // A round button showing a white symbol (pause, settings, sound).
    static Button& IconButton(Transform* parent, std::string name, std::string_view symbol, glm::vec2 pos,
                              float size = 140.0f);

    // A picture filling `go` itself: a plain or sliced sprite, tinted by `color`. It takes pointer
    // events (a button's face) unless told otherwise.
    static Image& Picture(GameObject& go, std::string_view sprite, glm::vec4 color = kWhite, bool sliced = false);
    // A picture from the kit (icons: sprites::IconCoin, IconGem, IconStamina ...).
    static Image& Icon(Transform* parent, std::string name, std::string_view sprite, glm::vec2 pos, float size = 96.0f);
    // A text in both languages; the current language is shown (and follows LanguageManager).
    static Text& Label(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size,
                       int fontSize = kBodySize, glm::vec4 color = kInk);
    static Text& Title(Transform* parent, std::string name, const TextPair& text, glm::vec2 pos, glm::vec2 size,
                       glm::vec4 color = kWhite);
    // A bold text shown as it is (numbers, times).
    static Text& Value(Transform* parent, std::string name, std::string text, glm::vec2 pos, glm::vec2 size,
                       int fontSize = kBodySize, glm::vec4 color = kInk, glm::vec2 anchor = kCentre);
    // A dark capsule with an icon at its left and a number (child "<name>Text"), for balances.
    static Text& Counter(Transform* parent, std::string name, std::string_view iconSprite, std::string value,
                         glm::vec2 pos, glm::vec2 size = {300.0f, 96.0f});
    // The loading bar: a slider with a dark track and a cyan fill (child "fillImg").
    static LoadingBarParts LoadingBar(Transform* parent, std::string name, glm::vec2 pos,
                                      glm::vec2 size = kLoadingBarSize);

    static void SetAlign(Text& text, TextAlign align);

    // The game's own pictures beyond the engine's kit: the sea backdrop and the logo emblem.
    static constexpr const char* kBackdropSprite = "tidewake_backdrop";
    static constexpr const char* kEmblemSprite = "tidewake_emblem";
    static void RegisterSprites();
};

} // namespace tw

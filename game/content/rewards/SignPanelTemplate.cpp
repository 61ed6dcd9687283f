/*
 * Builds the sign-in card and wires it to its SignPanel. The panel component is added before the
 * entries, because their buttons bind to it while they are built. Entries go into checkInButtons
 * in day order, so day d sits at index d - 1, and each entry keeps a fixed child order. The marks
 * are left hidden, so a freshly built card shows no day as signed, missed or due.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/rewards/RewardLook.h"
#include "game/content/ui/Kit.h"
#include "game/rewards/SignPanel.h"
#include "game/rewards/SignWeek.h"
#include "game/ui/PanelClicks.h"

#include <string>

namespace tw {

namespace {

using namespace rewardlook;

// The form is taller than the card. With the card moved down by 30, 110 units stay free above it
// and 50 below.
constexpr glm::vec2 kFormSize{1000.0f, 1480.0f};
constexpr glm::vec2 kCardSize{940.0f, 1320.0f};
constexpr glm::vec2 kEntrySize{270.0f, 340.0f};
// As wide as a row of three day entries: two steps of 290 plus one width of 270 make 850.
constexpr glm::vec2 kWeekEndSize{850.0f, 300.0f};
constexpr glm::vec4 kTile{1.0f, 0.96f, 0.86f, 1.0f};
constexpr glm::vec4 kWeekEndTile{1.0f, 0.9f, 0.7f, 1.0f};

// Returns the new image so that a caller can go on to change it, as BuildEntry does to switch off
// raycasts.
Image& Tint(GameObject& go, std::string_view sprite, glm::vec4 colour, bool sliced) {
    auto& img = go.AddComponent<Image>();
    img.sprite = std::string(sprite);
    img.color = colour;
    if (sliced) img.type = Image::Sliced;
    return img;
}

// A control of a day entry: runs the panel's operation with the entry's day number, then the button
// sound, while the panel lives.
void BindDay(Button& button, SignPanel& panel, void (SignPanel::*op)(int32_t), int32_t day) {
    // The operation and day are captured by value because the click comes long after BindDay has
    // returned. The Ref is checked at click time, so a click after the panel is gone does nothing.
    button.onClick.Add(&panel, [self = Ref<SignPanel>(&panel), op, day] {
        SignPanel* p = self.get();
        if (!p) return;
        (p->*op)(day);
        PanelClicks::PlaySound(PanelClicks::kButtonSound);
    });
}

// One day: its tile with the day's name and coins (children 0-2), the waiting, today and signed
// marks (3-5), and the make-up control (6). Marks and make-up start hidden: a plain entry.
GameObject& BuildEntry(Transform* form, SignPanel& panel, int day, glm::vec2 pos, glm::vec2 size) {
    const bool weekEnd = day == SignWeek::kDays;
    const std::string n = std::to_string(day);
    GameObject& entry = Kit::Box(form, "day" + n, pos, size);
    Tint(entry, sprites::Rounded, weekEnd ? kWeekEndTile : kTile, true);
    Transform* e = &entry.transform();
    // Positions are measured from the entry's centre, so top is its upper edge and -top its lower
    // one. The 104 high buttons at -top + 20 therefore hang 32 units below the tile.
    const float top = size.y * 0.5f;

    Kit::Label(e, "dayName", {"第" + n + "天", "Day " + n}, {0.0f, top - 40.0f}, {size.x - 20.0f, 56.0f},
               Kit::kSmallSize, Kit::kSoftInk)
        .bold = true;
    const float iconSize = weekEnd ? 150.0f : 110.0f;
    const glm::vec2 iconAt = weekEnd ? glm::vec2(-170.0f, -6.0f) : glm::vec2(0.0f, 34.0f);
    Kit::Icon(e, "coinIcon", weekEnd ? sprites::IconGift : sprites::IconCoin, iconAt, iconSize).color =
        weekEnd ? glm::vec4(0.95f, 0.45f, 0.2f, 1.0f) : Kit::kWhite;
    const glm::vec2 amountAt = weekEnd ? glm::vec2(110.0f, -6.0f) : glm::vec2(0.0f, -50.0f);
    // Reward counts days from zero, while day here runs from 1: day 7 asks for Reward(6).
    Kit::Value(e, "amount", std::to_string(SignWeek::Reward(day - 1)), amountAt, {360.0f, 80.0f},
               weekEnd ? Kit::kHeroSize * 3 / 4 : Kit::kBodySize, {0.85f, 0.52f, 0.05f, 1.0f});

    GameObject& waiting = Kit::Stretched(e, "waitMark");
    // The marks cover the entry, so they must not take part in raycasts, or they could catch the
    // taps meant for the buttons beneath them.
    Tint(waiting, sprites::Rounded, {1.0f, 1.0f, 1.0f, 0.5f}, true).raycastTarget = false;

    GameObject& today = Kit::Stretched(e, "todayMark", -8.0f);
    Tint(today, sprites::Rounded, {1.0f, 0.78f, 0.2f, 0.35f}, true).raycastTarget = false;
    // The sign-in button is a child of today's mark, so it shows and hides with it. The make-up
    // button hangs on the entry itself and is switched separately.
    Button& sign = Kit::GreenButton(&today.transform(), "signBtn", {"签到", "Sign in"}, {0.0f, -top + 20.0f},
                                    {weekEnd ? 360.0f : 240.0f, 104.0f});
    CaptionSize(sign, Kit::kSmallSize);
    BindDay(sign, panel, &SignPanel::Sign, day);

    GameObject& signedMark = Kit::Stretched(e, "signedMark");
    Tint(signedMark, sprites::Rounded, {0.1f, 0.2f, 0.35f, 0.45f}, true).raycastTarget = false;
    // The same spot as the coin or gift icon, so the stamp lands on top of the picture. The two
    // pairs of positions have to be changed together.
    const glm::vec2 stampAt = weekEnd ? glm::vec2(-170.0f, -6.0f) : glm::vec2(0.0f, 34.0f);
    Image& disc = Kit::Icon(&signedMark.transform(), "stamp", sprites::Circle, stampAt, weekEnd ? 130.0f : 104.0f);
    disc.color = {0.3f, 0.78f, 0.36f, 1.0f};
    Kit::Icon(&disc.transform(), "check", sprites::IconCheck, {0.0f, 0.0f}, weekEnd ? 100.0f : 80.0f);
    Kit::Label(&signedMark.transform(), "signedText", {"已签到", "Signed"}, {0.0f, -top + 40.0f},
               {size.x - 20.0f, 56.0f}, Kit::kSmallSize, Kit::kWhite)
        .bold = true;

    Button& makeUp = Kit::SecondaryButton(e, "makeUpBtn", {"补签", "Make up"}, {0.0f, -top + 20.0f},
                                          {weekEnd ? 380.0f : 256.0f, 104.0f});
    CaptionSize(makeUp, Kit::kSmallSize - 6);
    IconCaption(makeUp, sprites::IconVideo, 50.0f);
    BindDay(makeUp, panel, &SignPanel::BuSign, day);

    for (GameObject* mark : {&waiting, &today, &signedMark, &makeUp.gameObject()}) mark->SetActive(false);
    return entry;
}

} // namespace

// The week: six days in two rows of three, the seventh day's big prize across the bottom; today's
// entry glows with its sign-in button, a missed day offers its make-up for a video.
GameObject& BuildSignPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, SignPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    auto& panel = root.AddComponent<SignPanel>();

    Transform* f = &FitForm(r, kFormSize).transform();
    Kit::Card card = Kit::Panel(f, {"七日签到", "Daily sign-in"}, kCardSize, {0.0f, -30.0f});
    Kit::Label(f, "hint", {"每天签到领金币，第7天领大奖!", "Sign in every day. Day 7 brings the big prize!"},
               card.At({0.0f, 560.0f}), {860.0f, 70.0f}, Kit::kSmallSize, Kit::kSoftInk);
    for (int day = 1; day <= SignWeek::kDays - 1; ++day) {
        // Days fill the rows from left to right: day 5 gives row 1, column 1, which is x 0 and y
        // -50 on the card.
        const int row = (day - 1) / 3, col = (day - 1) % 3;
        const glm::vec2 at = card.At({-290.0f + 290.0f * float(col), 330.0f - 380.0f * float(row)});
        panel.checkInButtons.emplace_back(&BuildEntry(f, panel, day, at, kEntrySize));
    }
    // The seventh day must be added after the loop to land at index 6.
    panel.checkInButtons.emplace_back(&BuildEntry(f, panel, SignWeek::kDays, card.At({0.0f, -430.0f}), kWeekEndSize));
    Button& close = Kit::CloseButton(f, card);

    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.closeBtn = &close;
    return root;
}

} // namespace tw

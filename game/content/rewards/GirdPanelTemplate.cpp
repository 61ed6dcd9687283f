/*
 * Builds the nine-box prize card. BuildGirdPanel lays out the form and calls BuildBox for one id
 * after another; BuildBox makes the box and appends its GirdItem and GirdImg to the panel's lists.
 * The id links a box to its prize in RewardPrizes::Grid and, because ids run upward from 0, to its
 * index in both lists.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/rewards/RewardLook.h"
#include "game/content/rewards/RewardSprites.h"
#include "game/content/ui/Kit.h"
#include "game/rewards/GirdImg.h"
#include "game/rewards/GirdItem.h"
#include "game/rewards/GirdPanel.h"
#include "game/rewards/RewardPrizes.h"

#include <string>

namespace tw {

namespace {

using namespace rewardlook;

constexpr glm::vec2 kFormSize{1000.0f, 1540.0f};
constexpr glm::vec2 kCardSize{940.0f, 1380.0f};
constexpr float kCell = 262.0f;
// Centre to centre: 286 - 262 leaves a gap of 24, and three boxes span 2 * 286 + 262 = 834 of the
// card's 940 width.
constexpr float kStep = 286.0f;
constexpr float kPrizeScale = 1.2f; // the picture takes its icon's own size (128), shown larger

// One box: its tile, the prize picture with its amount (hidden until opened), and the lid over it.
void BuildBox(Transform* form, GirdPanel& panel, int32_t id, glm::vec2 pos) {
    const std::string n = std::to_string(id);
    GameObject& cell = Kit::Box(form, "box" + n, pos, {kCell, kCell});
    auto& tile = cell.AddComponent<Image>();
    tile.sprite = sprites::Rounded;
    tile.type = Image::Sliced;
    tile.color = {1.0f, 0.95f, 0.84f, 1.0f};
    tile.raycastTarget = false;
    Transform* c = &cell.transform();
    Kit::Icon(c, "burst", rewardsprites::Use(rewardsprites::Burst), {0.0f, 0.0f}, kCell);

    // The holder carries the scale, so resizing the icon to its picture does not undo it. The
    // amount below is a child of the icon and is scaled too: its offset of -88 becomes -105.6 in
    // the cell.
    GameObject& holder = Kit::Box(c, "prize", {0.0f, 22.0f}, {128.0f, 128.0f});
    holder.transform().SetLocalScale({kPrizeScale, kPrizeScale, 1.0f});
    Image& icon = Kit::Icon(&holder.transform(), "img", sprites::IconCoin, {0.0f, 0.0f}, 128.0f);
    auto& img = icon.gameObject().AddComponent<GirdImg>();
    img.id = id;
    // An id without a prize gets no amount text. A stamina count of 3 reads "x3"; for other types
    // it is the bare "3".
    if (std::optional<Prize> prize = RewardPrizes::Grid(id))
        Kit::Value(&icon.transform(), "count",
                   (prize->type == RewardPrizes::kStamina ? "x" : "") + std::to_string(prize->count), {0.0f, -88.0f},
                   {220.0f, 56.0f}, Kit::kSmallSize, {0.85f, 0.45f, 0.05f, 1.0f});

    // Made last so it draws over the prize. At 262 - 16 = 246 it leaves an 8-unit rim of the tile
    // showing on each side.
    GameObject& lid = Kit::Box(c, "lid", {0.0f, 0.0f}, {kCell - 16.0f, kCell - 16.0f});
    lid.AddComponent<CanvasGroup>();
    auto& lidFace = lid.AddComponent<Image>();
    lidFace.sprite = rewardsprites::Use(rewardsprites::GiftBox);
    lidFace.preserveAspect = true;
    lidFace.raycastTarget = false;
    Kit::Value(&lid.transform(), "mark", "?", {0.0f, -30.0f}, {100.0f, 100.0f}, Kit::kTitleSize, Kit::kCaption);

    auto& item = cell.AddComponent<GirdItem>();
    item.id = id;
    item.box = &lid;
    panel.Items.emplace_back(&item);
    panel.imgs.emplace_back(&img);
}

} // namespace

// Nine boxes in three rows; the free button (first two openings of a showing while more than seven
// are closed) and the video button share the place under the grid.
GameObject& BuildGirdPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, GirdPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    // Must exist before the loop, since BuildBox appends to its lists.
    auto& panel = root.AddComponent<GirdPanel>();

    Transform* f = &FitForm(r, kFormSize).transform();
    Kit::Card card = Kit::Panel(f, {"幸运九宫格", "Lucky grid"}, kCardSize, {0.0f, -40.0f});
    Kit::Label(f, "hint", {"每次随机打开一个盒子，九份奖励等你拿!", "Nine boxes, nine prizes: open them all!"},
               card.At({0.0f, 560.0f}), {880.0f, 70.0f}, Kit::kSmallSize, Kit::kSoftInk);
    for (int32_t id = 0; id < GirdPanel::kBoxes; ++id) {
        // Id 5 gives row 1, col 2, so x = 286 * (2 - 1) = 286 and y = 360 - 286 = 74: the
        // right-hand box of the middle row.
        const int row = id / 3, col = id % 3;
        BuildBox(f, panel, id, card.At({kStep * float(col - 1), 360.0f - kStep * float(row)}));
    }
    Button& free =
        Kit::PrimaryButton(f, "freeBtn", {"免费开启", "Open for free"}, card.At({0.0f, -490.0f}), {520.0f, 170.0f});
    Button& open =
        Kit::GreenButton(f, "openBtn", {"看视频开启", "Open for a video"}, card.At({0.0f, -490.0f}), {640.0f, 170.0f});
    CaptionSize(open, Kit::kBodySize);
    IconCaption(open, sprites::IconVideo, 76.0f);
    Button& close = Kit::CloseButton(f, card);

    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.closeBtn = &close;
    panel.openBtn = &open;
    panel.freeBtn = &free;
    panel.sprites = {sprites::IconCoin, sprites::IconStamina};
    return root;
}

} // namespace tw

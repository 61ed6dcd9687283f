#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/menus/MenuLayout.h"
#include "game/content/ui/Kit.h"
#include "game/menus/GamePanel.h"
#include "game/menus/SteerHint.h"

namespace tw {

using namespace menulayout;

// The HUD along the top edge: the run's coins, the score in the middle, settings and pause at the
// right, the sidebar offer under them (shown where the host has a side bar). Nothing reaches the
// bottom of the screen, where the end-of-run strip comes in.
GameObject& BuildGamePanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, GamePanel::kPanelName);
    Transform* r = &root.transform();
    Transform* b = r;

    Text& coins = Kit::Counter(b, "coinsPill", sprites::IconCoin, "0", {0.0f, 0.0f}, {260.0f, 96.0f});
    PinCounter(coins, kTop, {-370.0f, -100.0f});
    coins.gameObject().SetName("CoinsText");

    GameObject& scorePill = Kit::Pin(Kit::Box(b, "scorePill", {0.0f, 0.0f}, {440.0f, 96.0f}), kTop, {-10.0f, -100.0f});
    auto& pill = scorePill.AddComponent<Image>();
    pill.sprite = sprites::Pill;
    pill.type = Image::Sliced;
    pill.raycastTarget = false;
    Text& score =
        Kit::Value(&scorePill.transform(), "ScoreText", "", {0.0f, 0.0f}, {420.0f, 90.0f}, Kit::kBodySize, Kit::kWhite);

    Button& setting = Kit::IconButton(b, "settingBtn", sprites::IconSettings, {0.0f, 0.0f}, 110.0f);
    Kit::Pin(setting.gameObject(), kTop, {330.0f, -100.0f});
    Button& pause = Kit::IconButton(b, "pauseBtn", sprites::IconPause, {0.0f, 0.0f}, 110.0f);
    Kit::Pin(pause.gameObject(), kTop, {460.0f, -100.0f});
    Button& sidebar = Kit::IconButton(b, "sidebarBrn", sprites::IconGift, {0.0f, 0.0f}, 110.0f);
    Kit::Pin(sidebar.gameObject(), kTop, {460.0f, -230.0f});
    sidebar.gameObject().SetActive(false);

    // How to steer, low over the river, until the player has steered once.
    GameObject& hintNode = Kit::Stretched(r, "steerHint");
    GameObject& hintPill =
        Kit::Pin(Kit::Box(&hintNode.transform(), "hint", {0.0f, 0.0f}, {980.0f, 120.0f}), kBottom, {0.0f, 560.0f});
    Kit::Picture(hintPill, sprites::Pill, Kit::kWhite, true).raycastTarget = false;
    Text& hintWords =
        Kit::Value(&hintPill.transform(), "label", "", {0.0f, 0.0f}, {950.0f, 110.0f}, Kit::kBodySize, Kit::kWhite);
    hintPill.SetActive(false);
    auto& hint = hintNode.AddComponent<SteerHint>();
    hint.label = &hintWords;
    hint.backing = &hintPill;

    auto& panel = root.AddComponent<GamePanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.pauseBtn = &pause;
    panel.settingBtn = &setting;
    panel.sidebarBrn = &sidebar;
    panel.CoinsText = &coins;
    panel.ScoreText = &score;
    return root;
}

} // namespace tw

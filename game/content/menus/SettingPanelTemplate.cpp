#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/menus/SettingPanel.h"

namespace tw {

namespace {

constexpr glm::vec2 kSwitchSize{220.0f, 120.0f};

// One face of the audio switch: green "on" or grey "off", both in the same place.
Button& SwitchFace(Transform* parent, std::string name, bool on, glm::vec2 pos) {
    Button& b = on ? Kit::GreenButton(parent, std::move(name), {"开", "On"}, pos, kSwitchSize)
                   : Kit::PrimaryButton(parent, std::move(name), {"关", "Off"}, pos, kSwitchSize);
    if (!on) b.GetComponent<Image>()->sprite = sprites::ButtonGrey;
    return b;
}

// The sound volume's state, shown as a speaker beside the switch's name; it takes no taps.
Button& SpeakerMark(Transform* parent, std::string name, bool on, glm::vec2 pos) {
    Button& b =
        Kit::IconButton(parent, std::move(name), on ? sprites::IconSoundOn : sprites::IconSoundOff, pos, 100.0f);
    b.interactable = false;
    b.GetComponent<Image>()->color = on ? glm::vec4{0.13f, 0.45f, 0.85f, 1.0f} : glm::vec4{0.55f, 0.58f, 0.64f, 1.0f};
    return b;
}

} // namespace

// The settings card: the audio row (speaker, name, switch), the support e-mail line, then exit
// and, where the host allows it, logout.
GameObject& BuildSettingPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, SettingPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"设置", "Settings"}, {860.0f, 860.0f});

    Button& soundOn = SpeakerMark(r, "soundCloseBtn", true, card.At({-300.0f, 220.0f}));
    Button& soundOff = SpeakerMark(r, "soundOpenBtn", false, card.At({-300.0f, 220.0f}));
    Text& audio =
        Kit::Label(r, "audioLabel", {"声音", "Sound"}, card.At({-70.0f, 220.0f}), {320.0f, 80.0f}, Kit::kBodySize);
    audio.alignment = TextAlign::MiddleLeft;
    Button& musicClose = SwitchFace(r, "musicCloseBtn", true, card.At({250.0f, 220.0f}));
    Button& musicOpen = SwitchFace(r, "musicOpenBtn", false, card.At({250.0f, 220.0f}));

    Text& email = Kit::Value(r, "email", "", card.At({0.0f, 90.0f}), {760.0f, 70.0f}, Kit::kSmallSize, Kit::kSoftInk);
    email.bold = false;
    email.gameObject().SetActive(false);

    Button& exit = Kit::PrimaryButton(r, "exitBtn", {"退出游戏", "Exit game"}, card.At({0.0f, -60.0f}));
    Button& logout = Kit::SecondaryButton(r, "logoutBtn", {"退出登录", "Log out"}, card.At({0.0f, -240.0f}));
    logout.gameObject().SetActive(false);
    Button& close = Kit::CloseButton(r, card);

    auto& panel = root.AddComponent<SettingPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.closeBtn = &close;
    panel.musicOpenBtn = &musicOpen;
    panel.musicCloseBtn = &musicClose;
    panel.soundOpenBtn = &soundOff;
    panel.soundCloseBtn = &soundOn;
    panel.exitBtn = &exit;
    panel.logoutBtn = &logout;
    panel.email = &email;
    return root;
}

} // namespace tw

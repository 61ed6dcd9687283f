/*
 * Builds the node trees of three menu cards under a given parent and returns the root of each. The
 * exit and logout cards share one template that differs only in panel type and wording, while the
 * side-bar offer is laid out by hand. Each builder makes the root, shade and card first, places
 * the contents relative to that card, and adds the panel component last, handing it pointers to
 * buttons in the same tree. What a button does is not decided here.
 */
#include "engine/core/GameObject.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/LogoutPanel.h"
#include "game/menus/SidebarPanel.h"

namespace tw {

namespace {

// BuildConfirm's offsets and its 760-wide question are fixed numbers chosen against this size, so
// change them together.
constexpr glm::vec2 kConfirmCard{860.0f, 640.0f};

// Filled by position, and all four fields have the same type, so swapping no and yes compiles and
// mislabels the buttons. Each pair is Chinese first, then English.
struct Question {
    TextPair title;
    TextPair question;
    TextPair no;
    TextPair yes;
};

// A yes/no card: the question, "no" at the left and "yes" at the right.
template <class T>
GameObject& BuildConfirm(Transform* parent, const Question& q) {
    GameObject& root = Kit::PanelRoot(parent, T::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, q.title, kConfirmCard);
    Kit::Label(r, "question", q.question, card.At({0.0f, 60.0f}), {760.0f, 160.0f});
    Button& no = Kit::SecondaryButton(r, "noBtn", q.no, card.At({-200.0f, -170.0f}), Kit::kButtonSizeSmall);
    Button& yes = Kit::PrimaryButton(r, "yesBtn", q.yes, card.At({200.0f, -170.0f}), Kit::kButtonSizeSmall);

    // T must offer kPanelName and these four members. Both transform fields get the root's own
    // RectTransform.
    auto& panel = root.AddComponent<T>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.noBtn = &no;
    panel.yesBtn = &yes;
    return root;
}

} // namespace

GameObject& BuildExitPanel(Transform* parent) {
    return BuildConfirm<ExitPanel>(
        parent,
        {{"退出游戏", "Exit game"}, {"确定要离开吗?", "Leave the game now?"}, {"再玩一会", "Stay"}, {"退出", "Exit"}});
}

GameObject& BuildLogoutPanel(Transform* parent) {
    return BuildConfirm<LogoutPanel>(parent, {{"退出登录", "Log out"},
                                              {"确定要退出登录吗?", "Log out of your account?"},
                                              {"取消", "Cancel"},
                                              {"确定", "Log out"}});
}

// The side-bar offer: a gift, what it is about, the accept button; the close button declines.
GameObject& BuildSidebarPanel(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, SidebarPanel::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"侧边栏", "Side bar"}, {860.0f, 820.0f});
    // Shares the gift's centre and is larger, 360 against 200, so it shows around it.
    Kit::Icon(r, "glow", sprites::Glow, card.At({0.0f, 160.0f}), 360.0f).color = {1.0f, 0.9f, 0.5f, 0.8f};
    Kit::Icon(r, "giftIcon", sprites::IconGift, card.At({0.0f, 160.0f}), 200.0f);
    Kit::Label(r, "offer", {"从侧边栏进入游戏，更快回到航道", "Open the game from the side bar to sail again sooner"},
               card.At({0.0f, -40.0f}), {740.0f, 130.0f});
    Button& ok = Kit::GreenButton(r, "okBtm", {"去看看", "Show me"}, card.At({0.0f, -240.0f}));
    Button& close = Kit::CloseButton(r, card);

    auto& panel = root.AddComponent<SidebarPanel>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.okBtm = &ok;
    panel.closeBtn = &close;
    return root;
}

} // namespace tw

#include "game/ui/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/host/HostBridge.h"
#include "game/ui/ButtonAnime.h"
#include "game/ui/RunHolds.h"

namespace tw {

namespace {
CanvasGroup& GroupOn(GameObject& go) {
    if (CanvasGroup* g = go.GetComponent<CanvasGroup>()) return *g;
    return go.AddComponent<CanvasGroup>();
}
} // namespace

void BasePanel::Awake() {
    panelCanvasGroup = &GroupOn(gameObject());
    Transform& root = transform();
    canvasGroup = &GroupOn(root.childCount() > 0 ? root.GetChild(0)->gameObject() : gameObject());
    if (HostBridge* host = HostBridge::Current())
        host->RequestChannelInfo(
            [self = Ref<BasePanel>(this)](const ChannelObj& info) {
                if (BasePanel* p = self.get()) p->ApplySafeSize(info.safeSize);
            },
            this);
}

void BasePanel::ApplySafeSize(int32_t s) {
    RectTransform* form = formTransForm.get();
    if (!form) return;
    if (IsPortrait) {
        hight = s;
        form->offsetMax = {0.0f, float(s)};
        form->offsetMin = {0.0f, 0.0f};
    } else {
        // In landscape a size of 80 gives offsetMin (80, 0) and offsetMax (-80, 0), moving the
        // left and right edges in by 80 each.
        width = s;
        form->offsetMax = {-float(s), 0.0f};
        form->offsetMin = {float(s), 0.0f};
    }
}

void BasePanel::Start() {
    Init();
    ButtonsAnime();
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

// A second hide during the fade restarts it and replaces the callback, so only the latest callback
// runs.
void BasePanel::HidePanel(std::function<void()> callback) {
    PanelFadeOut();
    hideCellBack = std::move(callback);
}

// A new show or hide replaces one still running, so a panel shown again while it fades out stays.
void BasePanel::KillFades() {
    pop_.Kill();
    fadeFirst_.Kill();
    fadeRoot_.Kill();
    slide_.Kill();
    shrink_.Kill();
    fadeOut_.Kill();
}

void BasePanel::ShowAtOnce() {
    // Tested before KillFades, because a killed fade no longer counts as active and the cancelled
    // hide's callback would stay stored.
    if (fadeOut_.IsActive()) hideCellBack = nullptr;
    KillFades();
    gameObject().SetActive(true);
    if (CanvasGroup* first = canvasGroup.get()) first->alpha = 1.0f;
    if (CanvasGroup* root = panelCanvasGroup.get()) root->alpha = 1.0f;
    if (RectTransform* form = formTransForm.get()) {
        form->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        form->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void BasePanel::PanelFadeIn() {
    if (fadeOut_.IsActive()) hideCellBack = nullptr; // that hide is cancelled
    KillFades();
    gameObject().SetActive(true);
    CanvasGroup* first = canvasGroup.get();
    CanvasGroup* root = panelCanvasGroup.get();
    if (first) first->alpha = 0.0f;
    if (root) root->alpha = 0.0f;
    // Real time throughout: a panel pops in fully while the game is paused.
    if (first) fadeFirst_ = DOFade(*first, 1.0f, kFadeInTime).SetClock(Clock::Real);
    if (root) fadeRoot_ = DOFade(*root, 1.0f, kFadeInTime).SetClock(Clock::Real);
    if (RectTransform* form = formTransForm.get()) {
        Transform& t = form->transform();
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The bounce takes 0.1 + 0.12 + 0.1 = 0.32 seconds, about as long as the 0.3 second alpha
        // fade. The scale is not reset first, so a panel caught while shrinking grows on from the
        // size it had.
        pop_ = Sequence::Create();
        pop_.Append(DOScale(t, glm::vec3(1.5f), 0.1f))
            .Append(DOScale(t, glm::vec3(0.8f), 0.12f))
            .Append(DOScale(t, glm::vec3(1.0f), 0.1f))
            .SetClock(Clock::Real);
    }
}

void BasePanel::PanelFadeOut() {
    KillFades();
    CanvasGroup* first = canvasGroup.get();
    CanvasGroup* root = panelCanvasGroup.get();
    if (first) first->alpha = 1.0f;
    if (RectTransform* form = formTransForm.get()) {
        Transform& t = form->transform();
        t.SetLocalPosition({0.0f, 0.0f, 0.0f});
        t.SetLocalScale(glm::vec3(1.0f));
        // Real time: the form leaves even while the game is paused.
        slide_ = DOLocalMoveY(t, kSlideY, kSlideTime).SetEase(Ease::OutQuint).SetClock(Clock::Real);
        shrink_ = DOScale(t, glm::vec3(0.0f), kShrinkTime).SetClock(Clock::Real);
    }
    // Game time, so a panel hidden at time scale 0 waits for time to run again; but while the run
    // is held, real time: a panel leaving from over another that holds the run (the pause panel
    // resumed over a lucky-bag game) must not stay in front of it until that one closes.
    fadeOut_ = Sequence::Create();
    if (first) fadeOut_.Append(DOFade(*first, 0.0f, kFadeOutTime));
    if (root) fadeOut_.Join(DOFade(*root, 0.0f, kFadeOutTime));
    fadeOut_.SetClock(RunHolds::Held() ? Clock::Real : Clock::Game).OnComplete([self = Ref<BasePanel>(this)] {
        BasePanel* p = self.get();
        if (!p) return;
        p->gameObject().SetActive(false);
        if (p->hideCellBack) {
            auto done = p->hideCellBack; // the callback may destroy the panel
            done();
        }
    });
}

void BasePanel::ButtonsAnime() {
    if (buttons.empty() || !OpenButtnAnime) return;
    for (const Ref<GameObject>& ref : buttons) {
        GameObject* button = ref.get();
        if (!button) continue;
        button->transform().SetLocalScale(glm::vec3(0.0f));
        // Game time, as a pop-in on the first frame of a running game.
        DOScale(button->transform(), glm::vec3(1.0f), fadeTime).SetEase(Ease::OutBounce).OnComplete([ref] {
            // ButtonAnime is added only once the pop-in is done: its Start takes the current scale
            // as BaseScale, and added earlier it would capture a size near zero. The check keeps a
            // button from getting a second one.
            GameObject* b = ref.get();
            if (b && !b->GetComponent<ButtonAnime>()) b->AddComponent<ButtonAnime>();
        });
    }
}

} // namespace tw

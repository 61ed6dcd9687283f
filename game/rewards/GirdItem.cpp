/*
 * Keeps a box lid in step with its state. UpdateState switches the lid at once, while OpenLid
 * records the opened state first and then plays three tweens together, the fade's end hiding the
 * lid.
 */
#include "game/rewards/GirdItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"

namespace tw {

void GirdItem::InitItem() { UpdateState(state); }

void GirdItem::UpdateState(int32_t newState) {
    state = newState;
    GameObject* lid = box.get();
    if (!lid) return;
    if (state == 0) {
        lid->SetActive(true);
        lid->transform().SetLocalScale(glm::vec3(1.0f));
        if (CanvasGroup* g = lid->GetComponent<CanvasGroup>()) g->alpha = 1.0f;
    } else if (state == 1) {
        lid->SetActive(false);
    }
}

void GirdItem::OpenLid() {
    state = 1;
    GameObject* lid = box.get();
    // A lid that is absent or not visible in the hierarchy has nothing to animate, so it goes
    // straight to the hidden state.
    if (!lid || !lid->activeInHierarchy()) {
        UpdateState(1);
        return;
    }
    CanvasGroup* group = lid->GetComponent<CanvasGroup>();
    // The fade works on a canvas group's alpha, so a lid without one gets it here.
    if (!group) group = &lid->AddComponent<CanvasGroup>();
    // Real time, like every panel animation: the lid lifts off while the game is paused too.
    Transform& t = lid->transform();
    DOLocalMoveY(t, t.localPosition().y + kLift, kOpenSeconds).SetClock(Clock::Real);
    DOScale(t, glm::vec3(kGrow), kOpenSeconds).SetClock(Clock::Real);
    // The callback holds a Ref, not the raw pointer, because the lid may be destroyed before the
    // 0.35 s are over.
    Tween fade = DOFade(*group, 0.0f, kOpenSeconds).SetClock(Clock::Real).OnComplete([ref = Ref<GameObject>(lid)] {
        if (GameObject* l = ref.get()) l->SetActive(false);
    });
    if (!fade.IsActive()) lid->SetActive(false); // no tweens in this world
}

} // namespace tw

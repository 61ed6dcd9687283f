#include "game/rewards/LuckyBagGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "game/rewards/FDPanel.h"
#include "game/rewards/FDYPanel.h"
#include "game/rewards/RewardPrizes.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

#include <utility>

namespace tw {

// Panels are asked first because they need no world; the tag search does. A launcher already being
// destroyed can still turn up in that search, so it is skipped and does not block the next game.
bool LuckyBagGame::IsOpen() {
    const UIManager& ui = UIManager::Instance();
    if (ui.IsLive<FDPanel>() || ui.IsLive<FDYPanel>()) return true;
    if (!World::HasCurrent()) return false;
    for (const char* tag : {kPropsTag, kRainTag})
        for (GameObject* go : World::Current().FindGameObjectsWithTag(tag))
            if (!go->IsDestroying()) return true;
    return false;
}

double LuckyBagGame::PlayTime(HoldKind own) {
    return RunHolds::HeldOtherThan(own) ? 0.0 : double(Time::unscaledDeltaTime());
}

bool LuckyBagGame::WaitDone(double left) { return left <= kWaitTolerance; }

void LuckyBagGame::DestroyTagged(std::string_view tag) {
    if (!World::HasCurrent()) return;
    for (GameObject* go : World::Current().FindGameObjectsWithTag(tag)) Destroy(go);
}

void LuckyBagGame::GetReward() {
    const int outcome = Random::Range(0, RewardPrizes::kLuckyBagOutcomes);
    const std::optional<Prize> prize = RewardPrizes::LuckyBag(outcome);
    if (!prize) return;
    RewardPrizes::Grant(*prize);
    RewardPrizes::Announce(*prize, [] { RewardPrizes::RefreshMenu(); });
}

// Both routines are static, and clang 14 cannot build a coroutine that is a free or static
// function when UBSan's function check and libFuzzer's coverage are both on ("Cannot represent a
// difference across sections"); a member function's is fine. So each hands its work to a
// captureless lambda, whose call operator is the coroutine; its parameters are copied into the
// coroutine's frame as any coroutine's are, so nothing refers to the lambda once it has returned.
Routine LuckyBagGame::PictureRoutine(Ref<GameObject> picture) {
    return [](Ref<GameObject> picture) -> Routine {
        GameObject* go = picture.get();
        if (!go) co_return;
        go->SetActive(true);
        if (go->transform().childCount() == 0) co_return;
        Ref<GameObject> child(&go->transform().GetChild(0)->gameObject());
        child->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        co_await WaitRealSeconds(kPictureDelay);
        GameObject* c = child.get();
        if (!c) co_return;
        Transform& t = c->transform();
        Sequence::Create()
            .Append(DOScale(t, glm::vec3(1.0f), kPicturePop).SetEase(Ease::InOutBack))
            .Append(DOLocalRotate(t, {0.0f, 0.0f, kPictureSwing}, kPictureSwingTime)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo))
            .SetClock(Clock::Real); // real time
    }(std::move(picture));
}

Routine LuckyBagGame::CloseButtonRoutine(Ref<Button> close, double wait, float pop) {
    return [](Ref<Button> close, double wait, float pop) -> Routine {
        Button* b = close.get();
        if (!b) co_return;
        b->gameObject().SetActive(true);
        b->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        co_await WaitRealSeconds(wait);
        if (Button* again = close.get())
            DOScale(again->transform(), glm::vec3(1.0f), pop).SetEase(Ease::OutBounce).SetClock(Clock::Real);
    }(std::move(close), wait, pop);
}

} // namespace tw

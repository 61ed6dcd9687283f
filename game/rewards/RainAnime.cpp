#include "game/rewards/RainAnime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/FDYPanel.h"
#include "game/rewards/LuckyBagGame.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>

namespace tw {

namespace {
// Routine kinds: at most one of each runs at a time.
constexpr RoutineKind kSpawnRoutine{"spawn"};
constexpr RoutineKind kCountdownRoutine{"countdown"};
} // namespace

namespace {

// A tap on a bag counts only for a rain that is playing; a late bag just goes.
void OnBagTapped(const Ref<GameObject>& bag) {
    // The bag is destroyed whether or not the tap counts. Its entry stays in the list as a dead
    // Ref, which is why bagCount and ClearBtn test each one.
    UIManager& ui = UIManager::Instance();
    if (ui.IsLive<FDYPanel>())
        if (FDYPanel* panel = ui.GetPanel<FDYPanel>(); panel && panel->Playing()) panel->OnBtnClick();
    if (GameObject* go = bag.get()) Destroy(go);
}

} // namespace

void RainAnime::Start() {
    if (downPostions.empty())
        Log::Warning("RainAnime: no spawn points; no bags will fall");
    else
        StartRoutine(kSpawnRoutine, Spawning());
    // The countdown runs even without spawn points, so the game still ends by itself.
    StartRoutine(kCountdownRoutine, Countdown());
}

void RainAnime::Update() {
    const bool wait = RunHolds::HeldOtherThan(HoldKind::BagRain);
    if (wait == waiting_) return;
    waiting_ = wait;
    // The bags lie above every panel: hidden while the rain waits, so none shows or takes a tap
    // over the panel that holds the run.
    for (const Ref<GameObject>& ref : buttons)
        if (GameObject* bag = ref.get()) bag->SetActive(!wait);
    if (wait)
        Tweens::Pause(kFallTweens);
    else
        Tweens::Play(kFallTweens);
}

// The bag canvas is not a child of this object and survives scene changes, so it has to be
// destroyed here explicitly.
void RainAnime::OnDestroy() { StopRain(); }

void RainAnime::StopRain() {
    StopRoutine(kSpawnRoutine);
    StopRoutine(kCountdownRoutine);
    ClearBtn();
    if (GameObject* layer = layer_.get()) Destroy(layer);
    layer_ = nullptr;
}

void RainAnime::ClearBtn() {
    for (const Ref<GameObject>& ref : buttons)
        if (GameObject* bag = ref.get()) Destroy(bag);
    buttons.clear();
}

size_t RainAnime::bagCount() const {
    return size_t(std::count_if(buttons.begin(), buttons.end(), [](const Ref<GameObject>& r) {
        return r.get() && !r->IsDestroying() && r->activeInHierarchy();
    }));
}

void RainAnime::Forget(const Ref<GameObject>& bag) {
    std::erase_if(buttons, [&](const Ref<GameObject>& r) { return r == bag; });
}

Routine RainAnime::Spawning() {
    while (time > 0) {
        CreateBag();
        for (double left = createSpeed; !LuckyBagGame::WaitDone(left);) {
            co_await NextFrame();
            left -= LuckyBagGame::PlayTime(HoldKind::BagRain);
        }
    }
}

Routine RainAnime::Countdown() {
    while (time > 0) {
        --time;
        if (Text* t = timeText.get()) t->text = std::to_string(time);
        for (double left = 1.0; !LuckyBagGame::WaitDone(left);) {
            co_await NextFrame();
            left -= LuckyBagGame::PlayTime(HoldKind::BagRain);
        }
    }
    Log::Info("红包雨结束");
    UIManager::Instance().HidePanel<FDYPanel>();
    ClearBtn();
}

// The bags' own canvas, above the panels and the run's interface (or the panels' canvas).
Transform& RainAnime::BagLayer() {
    if (bagLayerOrder == 0) return UIManager::Instance().canvasTrans();
    GameObject* layer = layer_.get();
    if (!layer) {
        layer = &CreateGameObject(Panels::RainLayer);
        layer->AddComponent<RectTransform>();
        layer->AddComponent<Canvas>().sortingOrder = bagLayerOrder;
        DontDestroyOnLoad(*layer); // as the panels' canvas: the rain goes on across a scene change
        layer_ = layer;
    }
    return layer->transform();
}

void RainAnime::CreateBag() {
    GameObject* bag = World::Current().Instantiate(kBagTemplate, &BagLayer());
    if (!bag) return;
    bag->SetName("FDBtn" + std::to_string(++created_));
    const float size = Random::Range(0.8f, 1.2f);
    bag->transform().SetLocalScale({size, size, 1.0f});
    if (index >= int32_t(downPostions.size())) index = 0;
    if (GameObject* point = downPostions[size_t(index)].get())
        bag->transform().SetPosition(point->transform().position());
    const Ref<GameObject> ref(bag);
    if (Button* button = bag->GetComponent<Button>()) button->onClick.Add(bag, [ref] { OnBagTapped(ref); });

    const glm::vec3 at = bag->transform().position();
    DownLine = {at.x - DidLine, at.y - DidLine, 0.0f};
    // World units are pixels with y up from the bottom edge: the bag ends wholly below it.
    float height = 0.0f;
    if (auto* rt = bag->GetComponent<RectTransform>()) height = rt->sizeDelta().y * bag->transform().lossyScale().y;
    const float bottom = std::min(DownLine.y, -height);
    buttons.push_back(ref);
    const float fall = Random::Range(minDownSpeed, maxDownSpeed);
    DOMoveY(bag->transform(), bottom, fall)
        .SetEase(Ease::Linear)
        .SetClock(Clock::Real)
        .SetId(kFallTweens)
        .OnComplete([self = Ref<RainAnime>(this), ref] {
            if (RainAnime* rain = self.get()) rain->Forget(ref);
            if (GameObject* go = ref.get()) Destroy(go);
        });
    ++index;
}

} // namespace tw

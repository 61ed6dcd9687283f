/*
 * Update drives the screen from currentSelected: each frame it rewrites changed balances, bobs the
 * row, moves the camera towards the selected boat and refreshes that boat's lock, price and name.
 * Stepping only changes the index, so the next Update does the showing and storing. Awake must run
 * first, because it sizes the info and position lists that Update reads with allBoats' index; the
 * row must not grow afterwards.
 */
#include "game/ui/SceneNames.h"
#include "game/run/BoatBuyingSelection.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"
#include "game/run/BoatBuyingInfo.h"
#include "game/run/RunHooks.h"
#include "game/ui/SceneNames.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

void SetShown(const Ref<GameObject>& box, bool shown) {
    // Called every frame, so SetActive runs only when the state differs.
    if (GameObject* go = box.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get(); t && t->text != text) t->text = text;
}

} // namespace

// A stored selection outside the row (a damaged profile) starts at boat 0, which the first frame
// then stores.
void BoatBuyingSelection::Awake() {
    currentSelected = Keys::SelectedBoat.Get();
    const int count = int(allBoats.size());
    if (count > 0 && (currentSelected < 0 || currentSelected >= count)) {
        Log::Warning("shop: stored boat " + std::to_string(currentSelected) + " is not in the row; using boat 0");
        currentSelected = 0;
    }
    // Sized for the whole row before the loop, so a missing boat leaves a gap instead of shifting
    // later indices.
    allBoatInfos.assign(allBoats.size(), nullptr);
    boatPositions.assign(allBoats.size(), glm::vec3(0.0f));
    for (size_t n = 0; n < allBoats.size(); ++n) {
        GameObject* boat = allBoats[n].get();
        if (!boat) continue;
        boatPositions[n] = boat->transform().localPosition();
        allBoatInfos[n] = boat->GetComponent<BoatBuyingInfo>();
    }
}

void BoatBuyingSelection::Update() {
    ShowBalances();
    const float bob = std::sin(Time::time() * waveFrequency) * waveHeight;
    for (i = 0; i < int(allBoats.size()); ++i) {
        GameObject* boat = allBoats[size_t(i)].get();
        if (!boat) continue;
        Transform& t = boat->transform();
        const glm::vec3 p = t.localPosition();
        // The bob is added to the stored rest height, not the current y, so it cannot accumulate.
        t.SetLocalPosition({p.x, boatPositions[size_t(i)].y + bob, p.z});
        if (i != currentSelected) continue;
        if (GameObject* cam = viewCamera.get()) {
            Transform& c = cam->transform();
            glm::vec3 at = c.position();
            // A 0.02 s frame gives 0.1, closing a tenth of the gap; from 0.2 s on the clamp holds
            // it at 1, so a long frame cannot overshoot.
            const float k = std::clamp(Time::deltaTime() * kCameraGlide, 0.0f, 1.0f);
            at.z += (t.position().z - at.z) * k;
            c.SetPosition(at);
        }
        if (BoatBuyingInfo* info = allBoatInfos[size_t(i)].get()) ShowFocus(*info);
    }
}

void BoatBuyingSelection::ShowBalances() {
    if (!gemCount || !coinCount) return;
    const int coins = BrawnManager::Instance().Coins();
    const int gems = Keys::Gems.Get();
    if (coins == shownCoins_ && gems == shownGems_) return;
    shownCoins_ = coins;
    shownGems_ = gems;
    SetText(gemCount, std::to_string(gems) + " X");
    SetText(coinCount, std::to_string(coins) + " X");
}

void BoatBuyingSelection::ShowFocus(BoatBuyingInfo& info) {
    info.AssesInfo(); // the balance may have changed since the last frame
    SetText(boatName, AdShow::AdFanYi(info.nameChinese, info.nameEnglish));
    if (info.isLocked) {
        SetShown(isLockedBox, true);
        SetShown(isBuyBox, info.canBuy);
        SetText(buyValue, "X " + std::to_string(info.cost));
        SetShown(isSelectedBox, false);
        return;
    }
    // isBuyBox is not touched here; it disappears with isLockedBox when placed inside it.
    SetShown(isLockedBox, false);
    SetShown(isSelectedBox, true);
    // The comparison limits the save to a change of boat; without it every frame would save. A
    // boat just bought also gets here on the next frame.
    if (Keys::SelectedBoat.Get() != currentSelected) {
        Keys::SelectedBoat.Set(currentSelected);
        Store::Instance().Save(); // the next run's boat survives the app being killed here
    }
}

void BoatBuyingSelection::Step(int by) {
    const int count = int(allBoats.size());
    if (count == 0) return;
    AdShow::AdLevelChoose();
    // The remainder keeps the sign, hence the added count: with 4 boats, left from 0 gives -1,
    // then 3.
    currentSelected = ((currentSelected + by) % count + count) % count;
}

void BoatBuyingSelection::SelectOnLeft() { Step(-1); }
void BoatBuyingSelection::SelectOnRight() { Step(1); }

void BoatBuyingSelection::BuyCall() {
    if (BoatBuyingInfo* info = FocusedInfo()) info->BuyTheBoat();
}

void BoatBuyingSelection::Back() {
    AdShow::AdStartToGame();
    RunHooks::Fade(Scenes::Run, glm::vec4(1.0f), 2.0f);
}

void BoatBuyingSelection::refresh() {
    // Lasts until the next ShowFocus, which shows the box again for a locked boat.
    if (GameObject* box = isLockedBox.get()) box->SetActive(false);
}

BoatBuyingInfo* BoatBuyingSelection::FocusedInfo() const {
    // Also covers an empty row, where index 0 is already out of range.
    if (currentSelected < 0 || size_t(currentSelected) >= allBoatInfos.size()) return nullptr;
    return allBoatInfos[size_t(currentSelected)].get();
}

} // namespace tw

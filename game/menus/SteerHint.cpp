#include "game/menus/SteerHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/language/LanguageManager.h"
#include "game/profile/StoredKeys.h"
#include "game/run/BoatControllers.h"
#include "game/run/ControlTypes.h"

#include <cmath>

namespace tw {

std::string SteerHint::Words(ControlTypes control) {
    switch (control) {
    case ControlTypes::TapControls:
        return AdShow::AdFanYi("点击屏幕左半边或右半边转向", "Tap the left or right half to steer");
    case ControlTypes::Accelerometer: return AdShow::AdFanYi("左右倾斜手机转向", "Tilt the phone to steer");
    case ControlTypes::Keyboard: break;
    }
    return AdShow::AdFanYi("按左右方向键转向", "Steer with the arrow keys");
}

// The flag is written at once and reaches the disk with the profile's next flush (a crash credits
// the run's coins): a flush of its own would stall the run.
void SteerHint::OnEnable() { done_ = Keys::SteerHintDone.Get() != 0; }

void SteerHint::Update() {
    if (done_) {
        Hide();
        return;
    }
    if (!boat_) boat_ = World::Current().FindObjectOfType<BoatControllers>();
    const BoatControllers* b = boat_.get();
    if (!b || !b->isStartedRun() || b->isOverRun()) {
        Hide();
        return;
    }
    if (std::fabs(b->input()) >= kSteered) {
        Keys::SteerHintDone.Set(1);
        done_ = true;
        Hide();
        return;
    }
    Show(b);
}

// The words are rewritten only when the control or the language changes.
void SteerHint::Show(const BoatControllers* b) {
    const bool chinese = LanguageManager::mLanguage == Language::Chinese;
    Text* t = label.get();
    if (t && (int(b->controlType) != shownControl_ || chinese != shownChinese_)) {
        shownControl_ = int(b->controlType);
        shownChinese_ = chinese;
        t->text = Words(b->controlType);
    }
    if (GameObject* go = backing.get(); go && !go->activeSelf()) go->SetActive(true);
}

void SteerHint::Hide() {
    if (GameObject* go = backing.get(); go && go->activeSelf()) go->SetActive(false);
}

} // namespace tw

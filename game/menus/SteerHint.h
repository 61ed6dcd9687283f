#pragma once
// SteerHint: on the HUD, tells a new player how to steer with the control the boat takes (a tap on
// either half of the screen, the arrow keys, or a tilt) until the player has steered once in a
// run. Then it goes, and the stored flag keeps it away on later runs and launches.
//
//   auto& hint = hintObject.AddComponent<tw::SteerHint>();
//   hint.label = &hintText; hint.backing = &hintObject;   // hidden until a run needs it
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace tw {

class BoatControllers;
enum class ControlTypes;
class GameObject;
class Text;

class SteerHint : public Component {
public:
    // Steering at least this far (of a full turn) counts as having steered.
    static constexpr float kSteered = 0.35f;

    Ref<Text> label;
    Ref<GameObject> backing; // the shown part: the label on its capsule

    void OnEnable() override; // reads the stored flag
    void Update() override;

    // What the hint says for a control, in the current language.
    static std::string Words(ControlTypes control);

private:
    void Show(const BoatControllers* boat);
    void Hide();

    Ref<BoatControllers> boat_;
    bool done_ = false;
    int shownControl_ = -1; // the control the label's words are for; -1: none yet
    bool shownChinese_ = false;
};

} // namespace tw

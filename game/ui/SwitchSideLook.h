#pragma once
// SwitchSideLook: draws one side of a two-way switch (the strip's tilt | tap control) from its
// indicator. The run controller marks the chosen side's indicator green and the other black; this
// turns that mark into the switch's own look: the chosen side's face shown in the palette's colour
// with a white icon and label, the other side plain, its icon and label in soft ink on the track.
// The indicator itself is not drawn.
//
//   auto& look = tiltButton.AddComponent<tw::SwitchSideLook>();
//   look.indicator = &indicator; look.face = &face; look.icon = &icon; look.label = &label;
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

namespace tw {

class Image;
class Text;

class SwitchSideLook : public Component {
public:
    Ref<Image> indicator; // coloured by the run controller
    Ref<Image> face;
    Ref<Image> icon;
    Ref<Text> label;
    glm::vec4 chosenInk{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 otherInk{0.38f, 0.45f, 0.58f, 1.0f};

    // Whether an indicator colour marks the chosen side (green), not the other one (black).
    static bool MarksChosen(glm::vec4 indicatorColor);
    bool chosen() const { return chosen_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(bool chosen);
    bool chosen_ = false;
    bool shown_ = false;
};

} // namespace tw

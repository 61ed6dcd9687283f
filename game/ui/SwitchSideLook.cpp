#include "game/ui/SwitchSideLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw {

bool SwitchSideLook::MarksChosen(glm::vec4 c) { return c.g > 0.5f && c.g > c.r && c.g > c.b; }

void SwitchSideLook::Awake() {
    if (Image* i = indicator.get()) i->SetEnabled(false);
}

// After the frame's clicks and updates, so a switch shows its new side in the same frame.
void SwitchSideLook::LateUpdate() {
    const Image* i = indicator.get();
    if (!i) return;
    const bool now = MarksChosen(i->color);
    if (!shown_ || now != chosen_) Show(now);
}

void SwitchSideLook::Show(bool chosen) {
    chosen_ = chosen;
    shown_ = true;
    if (Image* f = face.get()) f->color.a = chosen ? 1.0f : 0.0f; // still catches taps when clear
    if (Image* i = icon.get()) i->color = chosen ? chosenInk : otherInk;
    if (Text* t = label.get()) t->color = chosen ? chosenInk : otherInk;
}

} // namespace tw

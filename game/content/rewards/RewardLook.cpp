/*
 * Makes the scaled "form" box that a template parents its controls to, and restyles kit buttons
 * after the kit has built them. The button helpers work by finding the child named "label", so a
 * button without one keeps its caption settings as they were.
 */
#include "game/content/rewards/RewardLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/PanelNames.h"

namespace tw::rewardlook {

GameObject& FitForm(Transform* root, glm::vec2 size, glm::vec4 insets) {
    GameObject& form = Kit::Box(root, "form", {0.0f, 0.0f}, size);
    form.AddComponent<ScaleToFit>().insets = insets;
    return form;
}

GameObject& FitFormAboveRunStrip(Transform* root, glm::vec2 size) {
    GameObject& form = FitForm(root, size);
    // The strip is looked up once, while the form is built, and is found even when hidden. With no
    // strip in the world, keepAbove stays unset.
    if (GameObject* strip = World::Current().FindIncludingInactive(Panels::EndOfRunStrip))
        form.GetComponent<ScaleToFit>()->keepAbove = strip->GetComponent<RectTransform>();
    return form;
}

void CaptionSize(Button& button, int fontSize) {
    if (Transform* label = button.transform().Find("label"))
        if (Text* t = label->gameObject().GetComponent<Text>()) t->fontSize = fontSize;
}

void IconCaption(Button& button, std::string_view sprite, float iconSize) {
    const glm::vec2 size = button.gameObject().GetComponent<RectTransform>()->sizeDelta();
    constexpr float kEdge = 28.0f;
    // On the face above its lip, as the caption.
    Kit::Icon(&button.transform(), "icon", sprite, {-size.x * 0.5f + kEdge + iconSize * 0.5f, size.y * 0.06f},
              iconSize);
    // With a 256 wide button and a 50 unit icon, the icon's centre lies at x -75 and the caption's
    // room starts 82 units from the left edge.
    if (Transform* label = button.transform().Find("label"))
        label->gameObject().GetComponent<RectTransform>()->offsetMin.x = kEdge + iconSize + 4.0f;
}

} // namespace tw::rewardlook

/*
 * Shows the prize icon of one box. InitItem takes the icon for the prize type from the live grid
 * panel and shrinks the picture to nothing; ShowImg then sizes it to the icon and grows it. The
 * type and state fields must be set before InitItem, which reads both.
 */
#include "game/rewards/GirdImg.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/GirdPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void GirdImg::Awake() { reward = gameObject().GetComponent<Image>(); }

void GirdImg::InitItem() {
    UIManager& ui = UIManager::Instance();
    if (Image* img = reward.get(); img && ui.IsLive<GirdPanel>())
        if (GirdPanel* panel = ui.GetPanel<GirdPanel>()) img->sprite = panel->GetImg(type);
    transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
    Tween grow = DOScale(transform(), glm::vec3(1.0f), kGrowSeconds).SetClock(Clock::Real);
    if (!grow.IsActive()) transform().SetLocalScale(glm::vec3(1.0f)); // no tweens in this world
    Image* img = reward.get();
    if (!img) return;
    const Sprite* picture = SpriteLibrary::Find(img->sprite);
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // The rectangle takes the picture's own pixel size, so a 120 by 90 icon gets a 120 by 90 size
    // delta.
    if (picture && rt) rt->SetSizeDelta({float(picture->image.width), float(picture->image.height)});
}

} // namespace tw

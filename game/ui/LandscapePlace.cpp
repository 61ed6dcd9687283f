/*
 * Moves a box between two places as the window changes shape; Awake, Set and a check each frame
 * all go through Apply, which returns early while the shape is unchanged.
 */
#include "game/ui/LandscapePlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace tw {

// A square window counts as portrait.
bool LandscapePlace::IsLandscape() { return Screen::width() > Screen::height(); }

void LandscapePlace::Set(Place inPortrait, Place inLandscape) {
    portrait = inPortrait;
    landscape = inLandscape;
    // Without this, Apply would skip new places until the shape changed.
    applied_ = -1;
    Apply(IsLandscape());
}

void LandscapePlace::Awake() { Apply(IsLandscape()); }

void LandscapePlace::LateUpdate() { Apply(IsLandscape()); }

void LandscapePlace::Apply(bool landscapeNow) {
    if (applied_ == int(landscapeNow)) return;
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // applied_ stays unset, so the next frame tries again.
    if (!rt) return;
    applied_ = int(landscapeNow);
    const Place& p = landscapeNow ? landscape : portrait;
    const glm::vec2 size = rt->sizeDelta();
    rt->SetAnchors(p.anchor, p.anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(p.position);
}

} // namespace tw

#pragma once
// UIRenderer: implemented by a drawing backend (GL) and given to UISystem::SetRenderer. UISystem's
// OnRender lays out, runs the OnGUI pass, then calls DrawUI once: draw the canvases' items, then
// the overlay commands on top. Both lists are valid for the duration of the call.
#include "engine/ui/Overlay.h"
#include "engine/ui/UIDrawList.h"

namespace tw {

class UIRenderer {
public:
    virtual ~UIRenderer() = default;
    virtual void DrawUI(const UIDrawList& canvases, const Overlay& overlay) = 0;
};

} // namespace tw

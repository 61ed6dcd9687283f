#pragma once
// DesktopHostView: the frame hooks of the DesktopHost (see DesktopHost::CreateView): reads its keys
// and advances it in real time each Update, and draws its video overlay and toasts in the overlay pass.
#include "engine/core/Component.h"

namespace tw {

class DesktopHostView : public Component {
public:
    void Update() override;
    void OnGUI(Overlay& overlay) override;
};

} // namespace tw

#pragma once
// ShowOrHideMe: controls bind Show and Hide to put their object on screen and take it away again.
// Showing also tells the host that a run is starting (its advert placement).
//
//   button.onClick.Add(&card, [ref = Ref<ShowOrHideMe>(&card)] { if (ref) ref->Show(); });
#include "engine/core/Component.h"

namespace tw {

class ShowOrHideMe : public Component {
public:
    void Show();
    void Hide();
};

} // namespace tw

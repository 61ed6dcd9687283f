/*
 * Enabling this component activates the panel it refers to, if any.
 */
#include "game/run/CallLostPanel.h"

namespace tw {

void CallLostPanel::OnEnable() {
    if (GameObject* panel = lostPanel.get()) panel->SetActive(true);
}

} // namespace tw

/*
 * Sends a few calls of the run through one shared set of replaceable functions; a hook that is set
 * runs instead of the default, not in addition to it.
 */
#include "game/run/RunHooks.h"

#include "game/ui/Initiate.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

namespace tw {

RunHooks& RunHooks::Get() {
    static RunHooks hooks;
    return hooks;
}

// Assigns into the shared object, so references obtained from Get() stay valid.
void RunHooks::Reset() { Get() = RunHooks(); }

void RunHooks::ShowLostPanel() {
    if (auto& f = Get().showLostPanel)
        f();
    else
        UIManager::Instance().ShowPanel(Panels::Lost);
}

void RunHooks::HideLostPanel() {
    if (auto& f = Get().hideLostPanel)
        f();
    else
        UIManager::Instance().HidePanel(Panels::Lost);
}

void RunHooks::Fade(const std::string& scene, glm::vec4 colour, float speed) {
    if (auto& f = Get().fade)
        f(scene, colour, speed);
    else
        Initiate::Fade(scene, colour, speed);
}

void RunHooks::KeepScreenOn() {
    if (auto& f = Get().keepScreenOn) f();
}

} // namespace tw

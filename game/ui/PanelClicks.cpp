/*
 * Keeps one lock flag for a panel's buttons; Bind applies it to later ones, and dead references
 * are skipped.
 */
#include "game/ui/PanelClicks.h"

#include "game/ui/BKMusic.h"

namespace tw {

void PanelClicks::PlaySound(std::string_view res) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(res);
}

void PanelClicks::SetLocked(bool locked) {
    locked_ = locked;
    for (const Ref<Button>& ref : buttons_)
        if (Button* b = ref.get()) b->interactable = !locked;
}

} // namespace tw

/*
 * Switches its own object on and off, making the advert call before each activation.
 */
#include "game/run/ShowOrHideMe.h"

#include "engine/core/GameObject.h"
#include "game/host/AdShow.h"

namespace tw {

void ShowOrHideMe::Show() {
    AdShow::AdStartToGame();
    gameObject().SetActive(true);
}

void ShowOrHideMe::Hide() { gameObject().SetActive(false); }

} // namespace tw

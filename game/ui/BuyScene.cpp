/*
 * Start-up consists solely of the clean-up shared with the loading scenes.
 */
#include "game/ui/BuyScene.h"

#include "game/ui/LoadScene.h"

namespace tw {

void BuyScene::Start() { LoadScene::ClearRunPanels(); }

} // namespace tw

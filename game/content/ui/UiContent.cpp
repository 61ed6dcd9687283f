/*
 * Runs the four registration steps of the UI content, sprites first.
 */
#include "game/content/ui/UiContent.h"

#include "game/content/ui/Kit.h"

namespace tw {

void RegisterUiContent() {
    Kit::RegisterSprites();
    RegisterUiTemplates();
    RegisterUiScenes();
    RegisterUiAutomation();
}

} // namespace tw

/*
 * Holds one process-wide background flag and announces its changes through an event.
 */
#include "engine/core/AppLifecycle.h"

namespace tw {
namespace {
bool g_background = false;
} // namespace

Event<bool>& AppLifecycle::backgroundChanged() {
    static Event<bool> e;
    return e;
}

bool AppLifecycle::inBackground() { return g_background; }

void AppLifecycle::SetBackground(bool background) {
    if (background == g_background) return;
    // Stored before the Invoke, so a listener calling inBackground() sees the new state.
    g_background = background;
    backgroundChanged().Invoke(background);
}

} // namespace tw

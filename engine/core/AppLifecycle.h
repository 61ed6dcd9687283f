#pragma once
// AppLifecycle: the app going to the background and coming back, for game code that wants to react
// (pause a run, for example). The platform layer fires it; nothing here knows about windows.
//
//   AppLifecycle::backgroundChanged().Add(this, [self = Ref<PauseOnBackground>(this)](bool background) {
//       if (auto* p = self.get(); p && background) p->Pause();
//   });
#include "engine/core/Event.h"

namespace tw {

class AppLifecycle {
public:
    // true: going to the background (minimised, focus lost, the OS backgrounding the app).
    static Event<bool>& backgroundChanged();
    static bool inBackground();
    // The platform layer calls this on every change.
    static void SetBackground(bool background);
};

} // namespace tw

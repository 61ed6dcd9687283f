#pragma once
// TurnSeriesOwed: waits for the home screen with the wheel's spins that a watched video paid when
// its answer arrived away from it (the wheel was closed and a run started, or ended, or a loading
// bar shows). The spins themselves are stored (TurnPanel::OwedSpins). The wheel does not open over
// a run (nothing should spin or ask for a tap while the boat runs or stands held) nor over what a
// run leaves behind; this waits across scene loads and opens the wheel to play them once the home
// screen is up again.
//
//   tw::TurnSeriesOwed::Wait();   // the wheel opens with the owed spins at the home screen
#include "engine/core/Component.h"

namespace tw {

class TurnSeriesOwed : public Component {
public:
    // Makes the one waiting object when there is none.
    static void Wait();

    // The home screen is up (or no menu at all), with nothing of a run over it.
    static bool HomeUp();

    void Update() override;
};

} // namespace tw

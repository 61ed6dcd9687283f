#pragma once
// TurnSeriesOwed: the wheel's five-spin series that a watched video pays when its answer arrives
// away from the home screen (the wheel was closed and a run started, or ended, or a loading bar
// shows). The wheel does not open over a run (nothing should spin or ask for a tap while the boat
// runs or stands held) nor over what a run leaves behind; the series waits here, across scene
// loads, and opens the wheel to play once the home screen is up again.
//
//   tw::TurnSeriesOwed::Owe();   // one series more; the wheel opens with it at the home screen
#include "engine/core/Component.h"

namespace tw {

class TurnSeriesOwed : public Component {
public:
    // One series more, kept by the one owed object (made when there is none).
    static void Owe();
    // Series still owed.
    static int Owed();

    // The home screen is up (or no menu at all), with nothing of a run over it.
    static bool HomeUp();

    void Update() override;

private:
    int series_ = 0;
};

} // namespace tw

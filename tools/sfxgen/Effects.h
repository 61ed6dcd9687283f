#pragma once
// Effects: the one-shot sounds of the interface and of the run, each rendered raw (mastering is
// applied by the caller). Every one is deterministic.
//
//   Track coin = MakeCoin();
//   FinishOneShot(coin, -3.0);
#include "Track.h"

namespace tw::sfxgen {

Track MakeButton();    // interface click: a soft rising pop
Track MakeLost();      // run over: a falling "wah-wah-wah-waah", under one second
Track MakeFdBtn();     // tap on a falling lucky bag: paper rustle, pop, chime
Track MakeCoin();      // two-note chime
Track MakeGem();       // sparkling bell arpeggio
Track MakeShieldUp();  // rising sweep into a shimmering chord
Track MakeShieldOff(); // crack and a wobbling fall
Track MakeMagnet();    // rising warble
Track MakeGas();       // ignition thump, engine rise and whoosh
Track MakeCrash();     // thump, crunch and splash
Track MakeRevive();    // ascending harp arpeggio over a swelling chord

} // namespace tw::sfxgen

#pragma once
// MusicLoop: the run scene's music, a bright twelve-bar tune at 128 BPM (22.5 s, stereo):
// plucked-string strums, a round bass, a mallet melody with an echo, a glockenspiel double and
// light drums. Rendered into a looping track, so notes ringing past the end continue at the start
// and the loop joins without a seam.
//
//   Track music = MakeMusicLoop();
//   FinishLoop(music, -6.0);
#include "Track.h"

namespace tw::sfxgen {

Track MakeMusicLoop();

} // namespace tw::sfxgen

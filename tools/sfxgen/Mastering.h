#pragma once
// Mastering: the last steps before a track is written, so every file starts and ends at zero and
// sits at a matched level.
//
//   FinishOneShot(track, -3.0);   // effects and voice lines
//   FinishLoop(music, -6.0);      // seamless loops: no fades, nothing that breaks the wrap
#include "Track.h"

namespace tw::sfxgen {

// Removes DC, cuts the silent tail, fades both ends to exactly zero, normalises the peak.
void FinishOneShot(Track& track, double peakDb);
// Removes each channel's mean (keeps the wrap continuous) and normalises the peak.
void FinishLoop(Track& track, double peakDb);
// Scales the whole track so its largest absolute sample is `peakDb` dBFS.
void NormalisePeak(Track& track, double peakDb);
// Gentle saturation for punch, applied in place with drive > 0.
void SoftClip(Track& track, float drive);

} // namespace tw::sfxgen

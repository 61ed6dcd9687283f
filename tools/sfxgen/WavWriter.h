#pragma once
// WavWriter: writes a track as a 16-bit PCM WAV file at 44100 Hz (mono or stereo).
//
//   std::string error;
//   if (!WriteWav("out/Coin.wav", track, error)) std::fprintf(stderr, "%s\n", error.c_str());
#include <string>

#include "Track.h"

namespace tw::sfxgen {

// Samples are rounded to 16 bits and clamped to the legal range. Returns false with a message
// naming the file when it cannot be written.
bool WriteWav(const std::string& path, const Track& track, std::string& error);

} // namespace tw::sfxgen

#pragma once
// Instruments: note renderers that add into a Track. Times are in seconds from the track's start,
// `length` is how long the note is held before it is released. Shared by effects and music.
//
//   FmTone bell;  bell.ratio = 3.5;
//   AddFm(track, 0.10, Hz(84), 0.05, 0.6f, Pan(), bell);
//   AddPluck(track, 0.0, Hz(60), 0.4, 0.5f, Pan(-0.3f), /*seed*/ 7);
#include <cstdint>
#include <vector>

#include "Track.h"

namespace tw::sfxgen {

// Two-operator FM voice: a bell when struck (sustain 0, inharmonic ratio), a mallet lead when held.
struct FmTone {
    double ratio = 2.0;     // modulator frequency / carrier frequency
    double index = 2.0;     // modulation index at the attack, in radians
    double indexEnd = 0.3;  // index it settles to
    double indexTau = 0.12; // how fast it settles
    double attack = 0.003;
    double decay = 0.3;   // amplitude time constant after the attack
    double sustain = 0.0; // level held until release
    double release = 0.06;
    double vibrato = 0.0; // depth in semitones, 5.5 Hz, after vibratoDelay
    double vibratoDelay = 0.15;
    double glide = 0.0; // semitones the pitch starts away from the note, gone in 40 ms
};
void AddFm(Track& track, double start, double freq, double length, float gain, const Pan& pan, const FmTone& tone);
// The same note as a block of mono samples (to mix more than once, e.g. for an echo), at most
// `maxSeconds` long.
std::vector<float> RenderFm(double freq, double length, const FmTone& tone, double maxSeconds = 60.0);

// Pulse wave through a low-pass: the chip-tune voice of coins and jingles. The pitch may slide
// from `freq` to `freqEnd` over the held part.
struct ChipTone {
    double duty = 0.5;
    double cutoff = 5000.0;
    double attack = 0.002;
    double decay = 10.0; // amplitude time constant while held
    double release = 0.05;
    double freqEnd = 0.0; // 0: no slide
    double vibrato = 0.0; // semitones, 6 Hz, after 60% of the held part
};
void AddChip(Track& track, double start, double freq, double length, float gain, const Pan& pan, const ChipTone& tone);

// Plucked string (Karplus-Strong). `brightness` 0..1 colours the pick; `ring` is the time in
// seconds for the string to fall by 60 dB.
void AddPluck(Track& track, double start, double freq, double length, float gain, const Pan& pan, uint32_t seed,
              double brightness = 0.5, double ring = 1.2);

// Round synth bass: sine body with a filtered saw edge.
void AddBass(Track& track, double start, double freq, double length, float gain);

// Drums, centred unless panned.
void AddKick(Track& track, double start, float gain);
void AddClap(Track& track, double start, float gain, uint32_t seed);
void AddHat(Track& track, double start, float gain, bool open, uint32_t seed, const Pan& pan);

} // namespace tw::sfxgen

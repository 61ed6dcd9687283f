#pragma once
// VoiceSynth: short cheerful vocal exclamations from a formant synthesiser. A line is a list of
// keys (time, vowel, pitch, loudness, breath); between keys every parameter glides smoothly.
// The source is a band-limited glottal buzz plus breath noise, shaped by three formant filters.
//
//   Track yay = MakeVoiceLine(VoiceLine::Yay);
#include <span>

#include "Track.h"

namespace tw::sfxgen {

struct Vowel {
    double f1, f2, f3; // formant centres in Hz (adult values; the synth raises them)
};

struct VoiceKey {
    double time; // seconds from the start of the line
    Vowel vowel;
    double pitch;  // fundamental in Hz
    double loud;   // 0..1
    double breath; // 0 voiced .. 1 whispered ("h")
};

class VoiceSynth {
public:
    explicit VoiceSynth(unsigned seed) : seed_(seed) {}
    // Renders keys (sorted by time) into a mono track as long as the last key.
    Track Render(std::span<const VoiceKey> keys) const;

private:
    unsigned seed_;
};

enum class VoiceLine { Yay, Woohoo, Wow, Yeah };
Track MakeVoiceLine(VoiceLine line);

} // namespace tw::sfxgen

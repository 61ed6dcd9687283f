#pragma once
// AudioClip: a sound loaded by resource path. "Sounds/Button" is <Resources root>/Sounds/Button.ogg
// (Ogg Vorbis), or Button.wav when there is no .ogg.
// Clips are cached for the process: loading the same path again gives the same clip. A missing or
// unreadable file gives null and one warning line (once per path). While sounds are expected later
// (the web page loads them after its first frame) a missing file gives an `arriving` clip instead:
// a source asked to play it waits and plays once Arrived() has read it; one-shots of it are skipped.
//
//   auto click = tw::AudioClip::Load("Sounds/Button");
//   if (click) source.PlayOneShot(click);
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class AudioClip {
public:
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Forgets every cached clip and every remembered miss (tests that switch resource roots).
    static void ClearCache();
    // Whether a missing file is one still to come (ExpectLater(true)) rather than a miss.
    static void ExpectLater(bool later);
    // The sounds have come: reads every arriving clip's file (one still missing is said once) and
    // stops expecting more. Sources waiting on a clip play at the end of the frame.
    static void Arrived();
    // How many times Arrived has run: waiting sources compare it.
    static uint32_t Arrivals();

    std::string name;           // the resource path it was loaded by
    std::filesystem::path file; // the Ogg Vorbis or WAV file on disk
    bool arriving = false;      // its file is still to come: no length yet, nothing to play
    float length = 0.0f;        // seconds
    int frequency = 0;          // samples per second
    int channels = 0;
};

} // namespace tw

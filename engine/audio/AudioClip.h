#pragma once
// AudioClip: a sound loaded by resource path. "Sounds/Button" is <Resources root>/Sounds/Button.ogg
// (Ogg Vorbis), or Button.wav when there is no .ogg.
// Clips are cached for the process: loading the same path again gives the same clip. A missing or
// unreadable file gives null and one warning line (once per path).
//
//   auto click = tw::AudioClip::Load("Sounds/Button");
//   if (click) source.PlayOneShot(click);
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

    std::string name;           // the resource path it was loaded by
    std::filesystem::path file; // the WAV file on disk
    float length = 0.0f;        // seconds
    int frequency = 0;          // samples per second
    int channels = 0;
};

} // namespace tw

// sfxgen: synthesises every sound of the game into 16-bit PCM WAV files.
//
//   sfxgen <build>/assets/Sounds      writes Button.wav, Coin.wav, ..., Music.wav there
//
// The file name is the sound's resource path after "Sounds/" plus ".wav". Output is the same
// bytes on every run: all noise comes from fixed seeds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Effects.h"
#include "Mastering.h"
#include "MusicLoop.h"
#include "VoiceSynth.h"
#include "WavWriter.h"

namespace {

using tw::sfxgen::Track;

// Effects peak at -3 dBFS; the music sits lower so effects stay on top of it.
constexpr double kEffectPeakDb = -3.0;
constexpr double kVoicePeakDb = -3.0;
constexpr double kMusicPeakDb = -6.0;

struct Sound {
    const char* name;
    Track (*make)();
    double peakDb;
};

Track Voice1() { return tw::sfxgen::MakeVoiceLine(tw::sfxgen::VoiceLine::Yay); }
Track Voice2() { return tw::sfxgen::MakeVoiceLine(tw::sfxgen::VoiceLine::Woohoo); }
Track Voice3() { return tw::sfxgen::MakeVoiceLine(tw::sfxgen::VoiceLine::Wow); }
Track Voice4() { return tw::sfxgen::MakeVoiceLine(tw::sfxgen::VoiceLine::Yeah); }

constexpr Sound kSounds[] = {
    {"Button", tw::sfxgen::MakeButton, kEffectPeakDb},
    {"Lost", tw::sfxgen::MakeLost, kEffectPeakDb},
    {"FDBtn", tw::sfxgen::MakeFdBtn, kEffectPeakDb},
    {"Coin", tw::sfxgen::MakeCoin, kEffectPeakDb},
    {"Gem", tw::sfxgen::MakeGem, kEffectPeakDb},
    {"ShieldUp", tw::sfxgen::MakeShieldUp, kEffectPeakDb},
    {"ShieldOff", tw::sfxgen::MakeShieldOff, kEffectPeakDb},
    {"Magnet", tw::sfxgen::MakeMagnet, kEffectPeakDb},
    {"Gas", tw::sfxgen::MakeGas, kEffectPeakDb},
    {"Crash", tw::sfxgen::MakeCrash, kEffectPeakDb},
    {"Revive", tw::sfxgen::MakeRevive, kEffectPeakDb},
    {"Voice1", Voice1, kVoicePeakDb},
    {"Voice2", Voice2, kVoicePeakDb},
    {"Voice3", Voice3, kVoicePeakDb},
    {"Voice4", Voice4, kVoicePeakDb},
    {"Music", tw::sfxgen::MakeMusicLoop, kMusicPeakDb},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sound& sound : kSounds) {
        Track track = sound.make();
        if (track.Loops()) {
            tw::sfxgen::FinishLoop(track, sound.peakDb);
        } else {
            tw::sfxgen::FinishOneShot(track, sound.peakDb);
        }
        std::string error;
        if (!tw::sfxgen::WriteWav((dir / (std::string(sound.name) + ".wav")).string(), track, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    std::printf("sfxgen: %zu sounds in %s (%lld ms)\n", std::size(kSounds), dir.c_str(),
                static_cast<long long>(ms.count()));
    return 0;
}

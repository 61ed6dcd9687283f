/*
 * Finds the file behind a resource path, reads its channels, rate and length, and keeps the
 * outcome in one process-wide map. Load answers from that map first, so callers share one clip
 * object and a failed read is logged once. While g_expectLater is set, a missing file is cached as
 * an arriving clip without a length; Arrived later fills in that same object, so sources already
 * holding it see the data. Arrived also raises g_arrivals, which AudioSystem compares at the end
 * of a frame to retry waiting sources.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <map>
#include <optional>
#include <system_error>

namespace tw {
namespace {
// By file path, so clips of different resource roots never mix; a null entry is a remembered miss.
std::map<std::filesystem::path, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<AudioClip>> cache;
    return cache;
}

bool g_expectLater = false;
uint32_t g_arrivals = 0;

// The channels, rate and length of an Ogg Vorbis or WAV file, by its name's ending.
struct SoundFormat {
    int channels = 0;
    int sampleRate = 0;
    float length = 0;
};
// The ending alone picks the reader: an .ogg that cannot be read is not tried as WAV, and any
// other ending is read as WAV. On failure the caller logs what the reader left in why.
std::optional<SoundFormat> ReadFormat(const std::filesystem::path& file, std::string& why) {
    if (file.extension() == ".ogg") {
        if (auto ogg = OggInfo::Read(file, &why)) return SoundFormat{ogg->channels, ogg->sampleRate, ogg->length()};
    } else if (auto wav = WavInfo::Read(file, &why)) {
        return SoundFormat{wav->channels, wav->sampleRate, wav->length()};
    }
    return std::nullopt;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::filesystem::path file = Resources::File(resourcePath, ".ogg");
    if (file.empty()) {
        Log::Warning("audio: refused sound path \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    std::error_code ec;
    // The .ogg wins when both exist. With neither, the path ends in .wav, and a miss or an
    // arriving clip is cached under that key.
    if (!std::filesystem::exists(file, ec)) file.replace_extension(".wav");
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    // Comes after the cache lookup, so a miss already remembered for this path stays null even
    // while sounds are expected.
    if (g_expectLater && !std::filesystem::exists(file, ec)) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(resourcePath);
        clip->file = file;
        clip->arriving = true;
        cache.emplace(file, clip);
        return clip;
    }
    std::string why;
    auto info = ReadFormat(file, why);
    if (!info) {
        Log::Warning("audio: no sound " + std::string(resourcePath) + " (" + file.string() + " " + why + ")");
        cache.emplace(file, nullptr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(resourcePath);
    clip->file = file;
    clip->length = info->length;
    clip->frequency = info->sampleRate;
    clip->channels = info->channels;
    cache.emplace(file, clip);
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

void AudioClip::ExpectLater(bool later) { g_expectLater = later; }

void AudioClip::Arrived() {
    g_expectLater = false;
    ++g_arrivals;
    for (auto& [path, clip] : Cache()) {
        if (!clip || !clip->arriving) continue;
        std::filesystem::path file = path;
        // An arriving clip's key ends in .wav, because Load found neither file, so the .ogg has to
        // be tried again first.
        file.replace_extension(".ogg");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) file.replace_extension(".wav");
        std::string why;
        auto info = ReadFormat(file, why);
        if (!info) {
            Log::Warning("audio: no sound " + clip->name + " (" + file.string() + " " + why + ")");
            continue; // stays arriving: its sources wait in silence
        }
        clip->file = file;
        clip->length = info->length;
        clip->frequency = info->sampleRate;
        clip->channels = info->channels;
        clip->arriving = false;
    }
}

uint32_t AudioClip::Arrivals() { return g_arrivals; }

} // namespace tw

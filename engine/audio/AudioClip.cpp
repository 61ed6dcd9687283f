/*
 * Turns a resource path into a shared AudioClip filled from the WAV file's header information.
 * Hits and unreadable files alike are remembered in one process-wide map until ClearCache.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <map>

namespace tw {
namespace {
// By file path, so clips of different resource roots never mix; a null entry is a remembered miss.
std::map<std::filesystem::path, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::filesystem::path, std::shared_ptr<AudioClip>> cache;
    return cache;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::filesystem::path file = Resources::File(resourcePath, ".wav");
    // Refused paths return before the cache, so each such call warns again.
    if (file.empty()) {
        Log::Warning("audio: refused sound path \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    std::string why;
    auto info = WavInfo::Read(file, &why);
    if (!info) {
        Log::Warning("audio: no sound " + std::string(resourcePath) + " (" + file.string() + " " + why + ")");
        // Later loads find this null and return it without reading the file or warning again.
        cache.emplace(file, nullptr);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(resourcePath);
    clip->file = file;
    clip->length = info->length();
    clip->frequency = info->sampleRate;
    clip->channels = info->channels;
    cache.emplace(file, clip);
    return clip;
}

// Clips still held elsewhere stay alive through their shared_ptr, but the next Load makes a new
// object.
void AudioClip::ClearCache() { Cache().clear(); }

} // namespace tw

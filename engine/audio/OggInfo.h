#pragma once
// OggInfo: the channels, rate and length of an Ogg Vorbis file, read from its identification header
// and the granule position of its last page (the samples are not decoded).
//
//   std::string why;
//   if (auto info = tw::OggInfo::Read(path, &why)) clip.length = info->length();
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tw {

struct OggInfo {
    int channels = 0;
    int sampleRate = 0;
    uint64_t frames = 0;

    float length() const { return sampleRate > 0 ? float(double(frames) / sampleRate) : 0.0f; }

    // Empty when the file cannot be read or is not Ogg Vorbis; *error says why.
    static std::optional<OggInfo> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace tw

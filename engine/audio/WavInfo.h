#pragma once
// WavInfo: the format and length of a RIFF/WAVE file, read from its header chunks (the samples are
// not loaded). PCM (integer), IEEE float and extensible formats are understood.
//
//   std::string why;
//   if (auto info = tw::WavInfo::Read(path, &why)) clip.length = info->length();
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tw {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    uint64_t dataBytes = 0;

    uint64_t frames() const { return blockAlign > 0 ? dataBytes / uint64_t(blockAlign) : 0; }
    float length() const { return sampleRate > 0 ? float(double(frames()) / sampleRate) : 0.0f; }

    // Empty when the file cannot be read or is not a WAV file; *error says why.
    static std::optional<WavInfo> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace tw

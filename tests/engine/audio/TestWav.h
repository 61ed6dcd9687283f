#pragma once
// Small WAV files for audio tests, written into a temporary resource root.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tw::test {

// 16-bit PCM, `frames` samples per channel of a quiet square wave.
inline void WriteWav(const std::filesystem::path& file, uint32_t frames, uint32_t rate = 8000, uint16_t channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.put(char(v));
        out.put(char(v >> 8));
    };
    const uint16_t block = uint16_t(2 * channels);
    const uint32_t data = frames * block;
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (uint32_t i = 0; i < frames * channels; ++i) u16(uint16_t((i / 20) % 2 ? 2000 : -2000));
}

// A fresh folder under the system's temp directory, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace tw::test

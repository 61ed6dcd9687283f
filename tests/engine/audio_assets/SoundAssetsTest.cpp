// The synthesised sound files: every clip the game loads exists, is a clean 16-bit PCM WAV at a
// matched level, starts and ends at silence (no click), and the music loop joins seamlessly; the
// Ogg Vorbis copy the game plays has the WAV's channels, rate and length.
#include "engine/audio/OggInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every WAV, and its Ogg copy, must have exactly this rate; ParseWav refuses another one.
constexpr int kRate = 44100;

struct Clip {
    const char* name;
    int channels;
    double minSeconds, maxSeconds;
    // Expected peak relative to full scale, where 32768 is 0 dB; -3 dB is a sample value of about
    // 23198.
    double peakDb;
};

// Panel sounds are destroyed 1 s after they start, so they must fit in one second.
constexpr Clip kClips[] = {
    {"Button", 1, 0.05, 1.0, -3.0},   {"Lost", 1, 0.5, 1.0, -3.0},   {"FDBtn", 1, 0.05, 1.0, -3.0},
    {"Coin", 1, 0.1, 1.5, -3.0},      {"Gem", 1, 0.1, 1.5, -3.0},    {"ShieldUp", 1, 0.2, 1.5, -3.0},
    {"ShieldOff", 1, 0.2, 1.5, -3.0}, {"Magnet", 1, 0.2, 1.5, -3.0}, {"Gas", 1, 0.2, 1.5, -3.0},
    {"Crash", 1, 0.2, 1.5, -3.0},     {"Revive", 1, 0.2, 1.5, -3.0}, {"Voice1", 1, 0.5, 1.0, -3.0},
    {"Voice2", 1, 0.5, 1.0, -3.0},    {"Voice3", 1, 0.5, 1.0, -3.0}, {"Voice4", 1, 0.5, 1.0, -3.0},
    {"Music", 2, 16.0, 30.0, -6.0},
};

// GoogleTest finds this by argument-dependent lookup and prints the clip's name instead of its raw
// bytes.
void PrintTo(const Clip& clip, std::ostream* os) { *os << clip.name; }

std::filesystem::path ClipPath(const std::filesystem::path& dir, const Clip& clip) {
    return dir / (std::string(clip.name) + ".wav");
}

// Opening at the end lets tellg give the size for the buffer. A file that cannot be opened gives
// an empty vector, which ParseWav then refuses as too short.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(std::size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 becomes
// 0xAC44, or 44100. The index is not checked here, so callers must know the bytes are there.
uint32_t Le(const std::vector<uint8_t>& b, std::size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

struct Wav {
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
    // Samples per channel; zero while no format has been read, which avoids dividing by zero.
    std::size_t Frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
};

// Parses a RIFF/WAVE file, walking its chunks; fails the test with the reason on a bad header.
::testing::AssertionResult ParseWav(const std::vector<uint8_t>& b, Wav& wav) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return ::testing::AssertionFailure() << "not a RIFF/WAVE file";
    }
    // The RIFF size counts what follows its own 8-byte header, so a cut-off file or trailing bytes
    // show up here.
    if (Le(b, 4, 4) != b.size() - 8) return ::testing::AssertionFailure() << "RIFF size mismatch";
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const std::size_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before the body is touched; with the minimum of 16 bytes for fmt, it keeps the
        // field reads below inside the buffer.
        if (body + size > b.size()) return ::testing::AssertionFailure() << "chunk " << id << " overruns";
        if (id == "fmt ") {
            if (size < 16 || Le(b, body, 2) != 1) return ::testing::AssertionFailure() << "not PCM";
            wav.channels = int(Le(b, body + 2, 2));
            const uint32_t rate = Le(b, body + 4, 4), byteRate = Le(b, body + 8, 4);
            const uint32_t align = Le(b, body + 12, 2), bits = Le(b, body + 14, 2);
            // Block size and byte rate must agree with the other fields: mono gives 2 and 88200,
            // stereo 4 and 176400.
            if (rate != kRate || bits != 16 || align != uint32_t(2 * wav.channels) || byteRate != rate * align) {
                return ::testing::AssertionFailure() << "format is not 16-bit 44100 Hz PCM";
            }
            haveFormat = true;
        } else if (id == "data") {
            // Before fmt is read the channel count is 0, and the remainder below would divide by
            // it.
            if (!haveFormat) return ::testing::AssertionFailure() << "data before fmt";
            if (size % std::size_t(2 * wav.channels) != 0) {
                return ::testing::AssertionFailure() << "partial frame in data";
            }
            // The bytes are copied into int16_t unchanged, which gives the right values just on a
            // little-endian machine, so other targets stop at compile time.
            static_assert(std::endian::native == std::endian::little);
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), &b[body], size);
            return ::testing::AssertionSuccess();
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    return ::testing::AssertionFailure() << "no data chunk";
}

// The small floor keeps the logarithm finite for a level of zero. Half of full scale, 16384, gives
// about -6 dB.
double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0); }

class SoundClip : public ::testing::TestWithParam<Clip> {};

TEST_P(SoundClip, IsACleanWavAtItsLevel) {
    const Clip& clip = GetParam();
    const std::filesystem::path path = ClipPath(TW_ASSETS_DIR "/Sounds", clip);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Wav wav;
    ASSERT_TRUE(ParseWav(ReadBytes(path), wav));
    EXPECT_EQ(wav.channels, clip.channels);
    const double seconds = double(wav.Frames()) / kRate;
    EXPECT_GE(seconds, clip.minSeconds);
    EXPECT_LE(seconds, clip.maxSeconds);
    ASSERT_GT(wav.Frames(), 0u);

    int peak = 0, clipped = 0;
    double energy = 0.0;
    for (int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(int(s)));
        // Counts samples at either limit; widening to int first leaves room for 32768, which
        // int16_t cannot hold.
        clipped += std::abs(int(s)) >= 32767;
        energy += double(s) * double(s);
    }
    EXPECT_EQ(clipped, 0);
    // For a -3 dB clip this allows peaks from about 22540 to 23875.
    EXPECT_NEAR(Db(peak), clip.peakDb, 0.25);
    // Root mean square over the samples of all channels together; -35 dB is a level of about 583.
    EXPECT_GT(Db(std::sqrt(energy / double(wav.samples.size()))), -35.0) << "too quiet";

    // The stereo music is left out because it loops; its join has its own test.
    if (clip.channels == 1) {
        // One-shots fade in from and out to silence: no click at either end.
        EXPECT_LE(std::abs(int(wav.samples.front())), 8);
        EXPECT_LE(std::abs(int(wav.samples.back())), 8);
    }
}

// The encoder keeps every frame: the music loop's length is its beat.
TEST_P(SoundClip, IsEncodedAsOggVorbisFrameForFrame) {
    const Clip& clip = GetParam();
    const std::filesystem::path wavPath = ClipPath(TW_ASSETS_DIR "/Sounds", clip);
    std::filesystem::path oggPath = wavPath;
    // The Ogg file sits beside the WAV under the same name, as the loader expects.
    oggPath.replace_extension(".ogg");
    Wav wav;
    ASSERT_TRUE(ParseWav(ReadBytes(wavPath), wav));
    std::string why;
    const auto ogg = tw::OggInfo::Read(oggPath, &why);
    ASSERT_TRUE(ogg) << oggPath << " " << why;
    EXPECT_EQ(ogg->channels, clip.channels);
    EXPECT_EQ(ogg->sampleRate, kRate);
    EXPECT_EQ(ogg->frames, wav.Frames());
}

// The lambda ends each test name with the clip's name, so names in the table must be unique and
// use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SoundAssets, SoundClip, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<Clip>& info) { return std::string(info.param.name); });

TEST(SoundAssets, MusicLoopJoinsWithoutAStep) {
    Wav wav;
    ASSERT_TRUE(ParseWav(ReadBytes(TW_ASSETS_DIR "/Sounds/Music.wav"), wav));
    ASSERT_EQ(wav.channels, 2);
    const std::size_t n = wav.Frames();
    constexpr std::size_t kAround = 64;
    // Keeps the start of the window from going below zero and its two halves from overlapping.
    ASSERT_GT(n, 2 * kAround);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c == 0 ? "left" : "right");
        // The remainder wraps the index, so frame n is frame 0 again, as it is when the loop
        // plays.
        auto at = [&](std::size_t frame) { return double(wav.samples[(frame % n) * 2 + std::size_t(c)]); };
        // The step from the last frame to the first must look like the steps around it.
        double local = 0.0;
        for (std::size_t i = n - kAround; i < n + kAround; ++i) {
            // The join itself is left out, or a click there would raise the limit it is measured
            // against. That leaves 127 of the 128 steps to average.
            if (i == n - 1) continue;
            local += std::pow(at(i + 1) - at(i), 2.0);
        }
        local = std::sqrt(local / double(2 * kAround - 1));
        // Twice the typical step plus a small allowance for quiet passages: a local value of 100
        // permits a jump of 216.
        EXPECT_LE(std::abs(at(0) - at(n - 1)), 2.0 * local + 16.0);
    }
}

TEST(SoundAssets, GenerationIsDeterministic) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tw_sfxgen_" + std::to_string(::getpid()));
    const std::string command = std::string(TW_TOOLS_DIR "/sfxgen ") + dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const Clip& clip : kClips) {
        SCOPED_TRACE(clip.name);
        // Compared byte for byte with the stored assets, so a change to the generator's output
        // also needs the WAV files written again.
        EXPECT_TRUE(ReadBytes(ClipPath(dir, clip)) == ReadBytes(ClipPath(TW_ASSETS_DIR "/Sounds", clip)));
    }
    std::filesystem::remove_all(dir);
}

} // namespace

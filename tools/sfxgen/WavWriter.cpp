/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go. Values go out low byte first, as RIFF requires, whatever the host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Dsp.h"

namespace tw::sfxgen {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

bool WriteWav(const std::string& path, const Track& track, std::string& error) {
    const uint32_t channels = uint32_t(track.Channels());
    const uint32_t dataBytes = uint32_t(track.Samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 36 more header bytes and the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, kRate);
    Put32(out, kRate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : track.Samples()) {
        // The range is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
        const long q = std::clamp(std::lround(double(s) * 32767.0), -32767L, 32767L);
        Put16(out, uint32_t(uint16_t(int16_t(q))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // Stream errors stick, so this one test covers a failed open as well as a failed write.
    if (!file) {
        error = "sfxgen: cannot write " + path;
        return false;
    }
    return true;
}

} // namespace tw::sfxgen

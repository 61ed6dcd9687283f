/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time, by way of a
 * 24-bit group. Decoding rejects malformed text instead of skipping over it.
 */
#include "engine/core/Base64.h"

#include <algorithm>
#include <cstdint>

namespace tw {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        // The uint8_t step stops a negative char from sign-extending over the other bits of the
        // group.
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (n > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (n > 2) v |= uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(n > 1 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(n > 2 ? kAlphabet[v & 63] : '=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padding positions count as zero bits. For "Zg==", pad is 2, Z is 25 and g is 32, so
            // v >> 16 is 102, the single byte 'f'. An '=' elsewhere yields -1 and fails.
            const int d = k >= size_t(4 - pad) ? 0 : Value(text[i + k]);
            if (d < 0) return std::nullopt;
            v = v << 6 | uint32_t(d);
        }
        out.push_back(char(v >> 16));
        if (pad < 2) out.push_back(char(v >> 8 & 0xff));
        if (pad < 1) out.push_back(char(v & 0xff));
    }
    return out;
}

} // namespace tw

/*
 * Both public functions step through the text with SequenceLength, which decodes one character and
 * returns 0 for a malformed one, so quoting and checking agree on what is valid.
 */
#include "engine/core/LogQuote.h"

namespace tw {
namespace {
// Length of the well-formed UTF-8 sequence at `i`, or 0.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    // C0 and C1 could only start overlong forms, so two-byte sequences need no overlong test
    // below.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else
        return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3F);
    }
    // E0 80 80 has the right bit pattern but decodes to 0, below 0x800, and is refused; so are
    // surrogates.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
} // namespace

std::string LogQuote(std::string_view text, size_t max) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = SequenceLength(text, i);
        // The opening quote is not counted. With max 40 and 39 bytes written, a three-byte
        // character would make 42, so the loop stops before it and the dots are added.
        if (out.size() - 1 + (n ? n : 1) > max) break;
        if (n == 0 || (n == 1 && IsControl(static_cast<unsigned char>(text[i])))) {
            out += '?';
            i += n ? n : 1;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    out += i < text.size() ? "...\"" : "\"";
    return out;
}

bool IsPlainUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceLength(text, i);
        if (n == 0 || (n == 1 && IsControl(static_cast<unsigned char>(text[i])))) return false;
        i += n;
    }
    return true;
}

} // namespace tw

/*
 * Checks encoding against known pairs, decoding back to the same bytes, and refusal of malformed
 * text.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Base64, EncodesTheStandardVectorsAndReadsThemBack) {
    // The last row gives its length explicitly, because its leading zero byte would otherwise end
    // the string.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x80", 3), "AP+A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(char(i));
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // Covers missing, excess and misplaced padding, foreign characters, and whitespace, even at
    // the end.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "Zg==Zm8=", "Z=g=", "Zm 9v", "====", "Zm8=\n"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

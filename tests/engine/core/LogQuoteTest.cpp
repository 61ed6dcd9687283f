// Outside text quoted for a log line: cut on a character boundary, anything that is not plain
// UTF-8 shown as '?', one '?' per byte it covers.
#include "engine/core/LogQuote.h"

#include <gtest/gtest.h>

#include <string>

using namespace tw;

namespace {

TEST(LogQuote, QuotesCutsAndMasks) {
    struct Row {
        std::string text;
        size_t max;
        std::string quoted;
    };
    const Row rows[] = {
        {"Lucky bag", 40, "\"Lucky bag\""},
        {"", 40, "\"\""},
        {"a\nb\x7f", 40, "\"a?b?\""},
        {"\xff", 40, "\"?\""},
        {"\xc0\xaf", 40, "\"??\""},      // an overlong '/'
        {"\xed\xa0\x80", 40, "\"???\""}, // a surrogate
        {"\xe4\xbd", 40, "\"??\""},      // 你 cut short
        {"你好", 4, "\"你...\""},        // the cut falls on a character boundary
        {"你好", 6, "\"你好\""},
        {std::string(50, 'a'), 40, "\"" + std::string(40, 'a') + "...\""},
    };
    for (const Row& r : rows) EXPECT_EQ(LogQuote(r.text, r.max), r.quoted) << r.quoted;
}

TEST(LogQuote, PlainUtf8HasNoControlsAndNoBadSequences) {
    EXPECT_TRUE(IsPlainUtf8(""));
    EXPECT_TRUE(IsPlainUtf8("随机道具 Random props"));
    EXPECT_FALSE(IsPlainUtf8("a\tb"));
    EXPECT_FALSE(IsPlainUtf8("\xff"));
    EXPECT_FALSE(IsPlainUtf8("\xf4\x90\x80\x80")); // past U+10FFFF
}

} // namespace

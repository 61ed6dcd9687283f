// Malformed host replies: each is dropped (or its bad field ignored) with one log line, the waiting
// requests stay waiting, and nothing crashes.
#include "game/host/HostReplyParser.h"

#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "game/host/HostBridge.h"
#include "game/host/ScriptedHost.h"
#include "tests/game/host/PictureBytes.h"

#include <gtest/gtest.h>

#include <random>

namespace tw {
namespace {

// Nested(3) gives "[[[]]]": valid JSON whose only feature is its depth.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
std::string NestedInObject(int depth) {
    // The outer object is itself one level, so it holds depth - 1 arrays: NestedInObject(3) ends
    // in "x":[[]]}. The total depth then equals the argument, which lets the limit be tested
    // exactly.
    std::string s = R"({"showExit":true,"x":)" + Nested(depth - 1) + "}";
    return s;
}
std::string Big(size_t n, char c = 'a') { return std::string(n, c); }

// A PNG whose header declares a size other than (or beyond) what it holds.
std::string WithDeclaredSize(std::string png, uint32_t w, uint32_t h) {
    // In a PNG the width starts at byte 16 and the height at byte 20, after the signature and the
    // header chunk's length and type. Both are stored high byte first: 2049 becomes 00 00 08 01.
    // The chunk's checksum is left as it was.
    for (int i = 0; i < 4; ++i) {
        png[16 + size_t(i)] = char(w >> (24 - 8 * i));
        png[20 + size_t(i)] = char(h >> (24 - 8 * i));
    }
    return png;
}

TEST(HostReplyParser, MalformedRepliesAreDroppedWithOneLineAndTheGameGoesOn) {
    struct Row {
        const char* what;
        std::string kind;
        std::string payload;
    };
    // The JSON around the text takes 9 + 2 bytes, so this payload is 11 bytes over the cap while
    // being well formed. Its size is the sole reason to refuse it.
    const std::string channelOverCap = R"({"mail":")" + Big(kMaxHostReplyBytes) + R"("})";
    // The kind with control bytes is given its length, 9, because otherwise the string would stop
    // before the final zero byte. The rows with "+ 1" sit just past a limit; their accepted
    // counterparts are in EdgesThatAreAccepted.
    const Row rows[] = {
        {"unknown kind", "callSomething", "{}"},
        {"empty kind", "", ""},
        {"kind with control bytes", std::string("call\nMsg\0", 9), "x"},
        {"not JSON", "callChannel", "showExit=true"},
        {"empty JSON", "callChannel", ""},
        {"truncated JSON", "callChannel", R"({"showExit":tr)"},
        {"JSON array", "callChannel", "[true]"},
        {"JSON string", "callChannel", R"("showExit")"},
        {"JSON null", "callChannel", "null"},
        {"trailing garbage", "callChannel", R"({"showExit":true} {})"},
        {"too deep", "callChannel", NestedInObject(kMaxHostJsonDepth + 1)},
        {"very deep", "callChannel", Nested(100000)},
        {"invalid UTF-8", "callChannel", "{\"mail\":\"\xff\xfe\"}"},
        {"over the cap", "callChannel", channelOverCap},
        {"callMsg over the cap", "callMsg", Big(kMaxHostReplyBytes + 1)},
        {"callBool over the cap", "callBool", "true" + Big(kMaxHostReplyBytes)},
        {"empty operation", "operate", ""},
        {"operation too long", "operate", Big(kMaxOperateNameBytes + 1)},
        {"operation with a line break", "operate", "Random props\nX"},
        {"operation not UTF-8", "operate", "Random \xc3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Log::Clear();
        // Each row gets its own host and bridge, so requests left waiting by one row cannot answer
        // for the next.
        ScriptedHost host;
        HostBridge bridge(host);
        int heard = 0;
        // Hold keeps the video unanswered. With one request of each of three kinds waiting on the
        // same counter, a bad reply that reached the wrong one would show up as well.
        host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
        bridge.ShowVideo("buy", true, [&heard](bool) { ++heard; });
        bridge.RequestChannelInfo([&heard](const ChannelObj&) { ++heard; });
        bridge.QueryBool("onHasShortcutInstalled", [&heard](bool) { ++heard; });
        host.Deliver(r.kind, r.payload);
        bridge.Update();
        EXPECT_EQ(heard, 0);
        EXPECT_TRUE(bridge.HasPendingVideo());
        EXPECT_EQ(bridge.WaitingChannelRequests(), 1u);
        EXPECT_EQ(bridge.WaitingBoolQueries(), 1u);
        const auto lines = Log::Take();
        // Must stop the test on a mismatch, because lines[0] is read next and would not exist in
        // an empty list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        // Holds even for payloads larger than the cap, so a reply cannot fill the log with its own
        // text.
        EXPECT_LT(lines[0].text.size(), 200u) << "outside text is cut short in the log";
        EXPECT_TRUE(IsPlainUtf8(lines[0].text)) << lines[0].text;
        // The bridge still works.
        host.Deliver("callChannel", R"({"showExit":true})");
        bridge.Update();
        // The good channel reply answers the channel request alone, taking the counter from 0 to
        // 1. The video and bool requests are still waiting.
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(bridge.channel().showExit);
    }
}

TEST(HostReplyParser, FieldsOfTheWrongKindAreIgnoredTheRestApplies) {
    const ParsedHostReply r = ParseHostReply("callChannel", R"({
        "showLogout": true, "showExit": "yes", "AGE": 1.5, "safeSize": 4294967296, "channelName": "nope",
        "platform": "Mars", "entrance": "true_maybe", "mail": 3, "SCIauthor": null, "moreGames": 1,
        "showMail": false})");
    // A reply can be accepted and still carry a problem: bad fields are reported, but they do not
    // cost the good ones.
    ASSERT_TRUE(r.accepted);
    // The fields are listed in the parser's own order, not that of the JSON: channelName comes
    // first here although showExit precedes it in the reply. Nothing is converted to fit, so 1 is
    // not a bool and 1.5 is not an integer; 4294967296 is 2^32, too large for a 32-bit int.
    EXPECT_EQ(r.problem,
              "host: callChannel fields ignored: channelName (unknown channel \"nope\"), mail (not a string), "
              "moreGames (not a bool), showExit (not a bool), platform (unknown platform \"Mars\"), "
              "safeSize (out of range), AGE (not an integer), entrance (not bools joined by _), "
              "SCIauthor (not a string)");
    // Filled beforehand with recognisable values, so a refused field that overwrote its target
    // would be seen.
    ChannelObj c;
    c.showExit = true;
    c.mail = "kept";
    c.platform = Platform::Pc;
    c.AGE = 12;
    c.entranceArr = {true};
    r.channel.ApplyTo(c);
    EXPECT_TRUE(c.showLogout);
    EXPECT_FALSE(c.showMail);
    EXPECT_TRUE(c.showExit);
    EXPECT_EQ(c.mail, "kept");
    EXPECT_EQ(c.AGE, 12);
    // One bad part, "maybe", refuses the whole list; the leading "true" is not applied on its own.
    EXPECT_EQ(c.entranceArr, std::vector<bool>{true});
    EXPECT_EQ(c.platform, Platform::Null) << "an unknown platform counts as none";
}

TEST(HostReplyParser, EdgesThatAreAccepted) {
    // The deepest nesting allowed. One level more is the "too deep" row above.
    EXPECT_TRUE(ParseHostReply("callChannel", NestedInObject(kMaxHostJsonDepth)).accepted);
    // The wrapper adds 11 bytes to the text, so the reply is one byte short of the cap.
    EXPECT_TRUE(ParseHostReply("callChannel", R"({"mail":")" + Big(kMaxHostReplyBytes - 12) + R"("})").accepted);
    const ParsedHostReply e = ParseHostReply("callChannel", R"({"entrance":"","AGE":-2147483648})");
    // Empty text means an empty list, not a list with one false entry.
    EXPECT_EQ(e.channel.entranceArr, std::vector<bool>{});
    EXPECT_EQ(e.channel.AGE, INT32_MIN);
    // The limit is inclusive: a name of exactly this many bytes is kept whole.
    EXPECT_EQ(ParseHostReply("operate", Big(kMaxOperateNameBytes)).text.size(), kMaxOperateNameBytes);
    EXPECT_EQ(ParseHostReply("operate", "随机道具").text, "随机道具");
    // Text other than "true" is not an error: "TRUE" is read as false.
    EXPECT_FALSE(ParseHostReply("callBool", "TRUE").value);
    EXPECT_TRUE(ParseHostReply("callBool", "true").value);
}

TEST(HostReplyParser, PicturesAreCheckedBeforeTheyAreDecoded) {
    const std::string png = test::PngBytes(4, 4);
    struct Row {
        const char* what;
        std::string payload;
        bool picture;
    };
    // The chunk row keeps 33 bytes, the 8 of the signature and the 25 of the header chunk, then
    // adds a chunk claiming 0x40000000 bytes with none behind it. The last JPEG row does the same
    // with a segment length of 65535. Such lengths must be checked against the payload before they
    // are followed.
    const Row rows[] = {
        {"a good PNG", png, true},
        {"a good JPEG", test::JpegBytes(4, 4), true},
        {"none", "none", false},
        {"empty", "", false},
        {"declares more than the cap", WithDeclaredSize(png, 2049, 4), false},
        {"declares a huge square", WithDeclaredSize(png, 60000, 60000), false},
        {"declares zero", WithDeclaredSize(png, 0, 4), false},
        {"declares another size than it holds", WithDeclaredSize(png, 5, 4), false},
        {"cut short", png.substr(0, png.size() / 2), false},
        {"a chunk running past the end", png.substr(0, 33) + std::string("\x40\x00\x00\x00tEXt", 8), false},
        {"a good PNG with bytes after its end", png + "trailing", true},
        {"only a signature", png.substr(0, 8), false},
        {"over 8 MiB", png + Big(HostPicture::kMaxBytes), false},
        {"a GIF", "GIF89a\x01\x00\x01\x00", false},
        {"a JPEG without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false},
        {"a JPEG with a bad segment length", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const ParsedHostReply p = ParseHostReply("callImgArr", r.payload);
        // A refused picture is still accepted as a reply. If it were dropped, the request would go
        // on waiting and would take the answer meant for the next one.
        EXPECT_TRUE(p.accepted) << "whoever waits for a picture always hears";
        EXPECT_EQ(bool(p.picture), r.picture);
        // "none" and an empty payload are ordinary ways to say there is no picture, so they bring
        // no problem. Other payloads that yield no picture must explain themselves.
        const bool expectProblem = !r.picture && r.payload != "none" && !r.payload.empty();
        EXPECT_EQ(!p.problem.empty(), expectProblem) << p.problem;
    }
}

// A picture is decoded only up to what the game can show, whatever its file costs; a larger one is
// logged and taken as none.
TEST(HostReplyParser, PicturesLargerThanTheGameCanShowAreNotDecoded) {
    struct Row {
        int w, h;
        bool picture;
    };
    // The limit applies to each side and includes 2048. These are complete PNGs, so 2049x1 is
    // refused for its size and not for damage, although it has few pixels.
    for (const Row& r : {Row{2048, 1, true}, Row{1, 2048, true}, Row{2049, 1, false}, Row{1, 2049, false}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        const ParsedHostReply p = ParseHostReply("callImgArr", test::PngBytes(r.w, r.h));
        EXPECT_EQ(bool(p.picture), r.picture);
        if (!r.picture) {
            EXPECT_EQ(p.problem, "host: callImgArr picture declares " + std::to_string(r.w) + "x" +
                                     std::to_string(r.h) +
                                     ", over the 2048x2048 the game can show; taken as no picture");
        }
    }
    // The file holds 4x4 pixels, yet the message gives 4096x4096: the size is taken from the
    // header, and the refusal comes before any pixels are decoded.
    const ParsedHostReply big = ParseHostReply("callImgArr", WithDeclaredSize(test::PngBytes(4, 4), 4096, 4096));
    EXPECT_EQ(big.problem,
              "host: callImgArr picture declares 4096x4096, over the 2048x2048 the game can show; taken as no picture");
}

// Random and mutated inputs through every kind: nothing may crash or trip the sanitizers.
TEST(HostReplyParser, SurvivesRandomAndMutatedInput) {
    // The fixed seed makes the run repeatable, since this generator's sequence is set by the
    // standard. A failing input comes back on the next run.
    std::mt19937 rng(20260314);
    const std::string seeds[] = {R"({"channelName":"oppo","showExit":true,"entrance":"true_false","AGE":3,"mail":"m"})",
                                 test::PngBytes(3, 3), test::JpegBytes(3, 3), "true", "Random props"};
    const char* kinds[] = {"callMsg", "callFail", "callChannel", "callBool", "callImgArr", "operate"};
    for (int i = 0; i < 3000; ++i) {
        // The seed text is random while the kind below goes round with i, so each of the six kinds
        // gets 500 inputs, often ones shaped for another kind.
        std::string payload = seeds[size_t(rng()) % std::size(seeds)];
        const int edits = 1 + int(rng() % 8);
        // An erase can empty the payload. The loop must then end, as the next line would take a
        // remainder by zero.
        for (int e = 0; e < edits && !payload.empty(); ++e) {
            const size_t at = rng() % payload.size();
            switch (rng() % 3) {
            case 0: payload[at] = char(rng()); break;
            // Removes one to four bytes; near the end, erase stops at the last byte, so the count
            // may run past it.
            case 1: payload.erase(at, 1 + rng() % 4); break;
            // The literal has nine characters, so index 9 picks its closing zero byte. Inputs with
            // a zero in the middle are thereby tried too.
            default: payload.insert(at, 1, "{}[]\":,\\\xff"[rng() % 10]); break;
            }
        }
        const ParsedHostReply r = ParseHostReply(kinds[size_t(i) % std::size(kinds)], payload);
        if (!r.problem.empty()) {
            // Whatever bytes went in, a message must come out as plain UTF-8, since it may quote
            // part of the payload.
            EXPECT_TRUE(IsPlainUtf8(r.problem)) << r.problem;
        }
    }
}

} // namespace
} // namespace tw

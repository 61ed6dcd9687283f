// Fuzz target host_reply: one message from the host through ParseHostReply, for every reply kind.
// Input: the kind's name, a newline, then the payload ("callChannel\n{...}"). Without a newline the
// whole input is the kind and the payload is empty, so unknown kinds are reached as well.
#include "engine/core/LogQuote.h"
#include "fuzz/support/FuzzCheck.h"
#include "game/host/HostReplyParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view kind = input.substr(0, newline);
    const std::string_view payload = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    const tw::ParsedHostReply r = tw::ParseHostReply(kind, payload);
    // Whatever the host sent, the problem is one plain log line, and a dropped reply says why.
    FUZZ_CHECK(tw::IsPlainUtf8(r.problem));
    FUZZ_CHECK(r.accepted || !r.problem.empty());
    FUZZ_CHECK(r.kind != tw::HostReplyKind::Unknown || !r.accepted);
    // Whoever waits for a picture always hears, with a picture or with none.
    FUZZ_CHECK(r.kind != tw::HostReplyKind::Picture || r.accepted);
    if (r.picture) {
        FUZZ_CHECK(r.kind == tw::HostReplyKind::Picture);
        FUZZ_CHECK(r.picture->rgba.size() == size_t(r.picture->width) * size_t(r.picture->height) * 4);
    }
    tw::ChannelObj channel;
    r.channel.ApplyTo(channel);
    return 0;
}

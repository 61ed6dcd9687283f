#pragma once
// ParseHostReply: turns one reply message from the host into what the bridge acts on. The host is not
// trusted, so this is the one place its bytes are read; it never throws and allocates in proportion
// to the (capped) input only. A fuzz target calls it directly.
//
//   tw::ParsedHostReply r = tw::ParseHostReply("callChannel", R"({"showExit":true})");
//   if (!r.problem.empty()) tw::Log::Warning(r.problem);   // one line per reply
//   if (r.accepted) r.channel.ApplyTo(bridgeChannel);
//
// Rules: an unknown kind, a payload over 64 KiB, an operation name that is not plain text, or channel
// JSON that is malformed, not an object or nested deeper than kMaxHostJsonDepth is refused as a whole.
// In a channel object, a field of the wrong type or naming an unknown channel or platform is
// ignored; the others still apply.
// A picture that cannot be used (over 8 MiB, over its size caps, not PNG or JPEG, damaged) arrives
// as "no picture", so whoever waits for it goes on.
#include "game/host/ChannelObj.h"
#include "game/host/HostPicture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class HostReplyKind { Unknown, Msg, Fail, Channel, Bool, Picture, Operate };

// The keys a channel reply carried; absent ones stay unset.
struct ChannelPatch {
    std::optional<Channel> initChannel;
    std::optional<std::string> mail;
    std::optional<bool> moreGames, ysclBtn, showMail, showAdIcon, showExit, showLogout, showSideCard;
    std::optional<Platform> platform; // unset: the reply names none (or an unknown one), giving Null
    std::optional<int32_t> safeSize, AGE;
    std::optional<std::vector<bool>> entranceArr;
    std::optional<std::string> SCIauthor, SCInumber;

    void ApplyTo(ChannelObj& channel) const;
};

struct ParsedHostReply {
    HostReplyKind kind = HostReplyKind::Unknown;
    bool accepted = false;                      // false: drop the whole reply
    std::string problem;                        // one line for the log when something was refused or ignored
    std::string text;                           // Msg, Fail, Operate: the payload
    bool value = false;                         // Bool: the payload was exactly "true"
    ChannelPatch channel;                       // Channel
    std::shared_ptr<const HostPicture> picture; // Picture: null for none
};

inline constexpr size_t kMaxHostReplyBytes = 64u << 10;
inline constexpr size_t kMaxOperateNameBytes = 256;
inline constexpr int kMaxHostJsonDepth = 8;

HostReplyKind HostReplyKindFromName(std::string_view kind);
ParsedHostReply ParseHostReply(std::string_view kind, std::string_view payload);

} // namespace tw

#pragma once
// ChannelObj: the distribution channel's settings as the host last reported them. The bridge keeps
// one; each channel reply overwrites the keys it carries and leaves the others as they were (except
// `platform`, which an absent key resets to Null).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// clang-format off
enum class Channel : int32_t {
    Null = 0, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, honor, honor_o, douyin, douyin_rpk,
    vivo_rpk, vivo_o_rpk, oppo_rpk, oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk, huawei_o_rpk, honor_rpk,
    honor_o_rpk, google, g233, wx, ohmo, other
};
// clang-format on

enum class Platform : int32_t { Android = 0, Ios, WebGL, Ohmo, Rpk, Ohter, Pc, Null };

// Exact, case-sensitive names as the host spells them ("huawei_o", "WebGL"); nullopt when unknown.
std::optional<Channel> ChannelFromName(std::string_view name);
std::optional<Platform> PlatformFromName(std::string_view name);
std::string_view ChannelName(Channel channel);
std::string_view PlatformName(Platform platform);

struct ChannelObj {
    Channel initChannel = Channel::Null; // key "channelName"
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
    bool showExit = false;
    bool showLogout = false;
    bool showSideCard = false;
    Platform platform = Platform::Null;
    int32_t safeSize = 0;
    int32_t AGE = 0;
    std::vector<bool> entranceArr; // key "entrance": "true_false_true"
    std::string SCIauthor;
    std::string SCInumber;
};

} // namespace tw

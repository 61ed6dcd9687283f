/*
 * Converts channels and platforms to and from the host's names. Each table is indexed by enum
 * value, so its order must follow the enum in the header.
 */
#include "game/host/ChannelObj.h"

#include <array>

namespace tw {
namespace {
constexpr std::array<std::string_view, 27> kChannels{
    "Null",        "vivo",       "huawei",     "huawei_o",     "huawei_blank", "test",         "xiaomi",
    "oppo",        "honor",      "honor_o",    "douyin",       "douyin_rpk",   "vivo_rpk",     "vivo_o_rpk",
    "oppo_rpk",    "oppo_o_rpk", "xiaomi_rpk", "xiaomi_o_rpk", "huawei_rpk",   "huawei_o_rpk", "honor_rpk",
    "honor_o_rpk", "google",     "g233",       "wx",           "ohmo",         "other"};
constexpr std::array<std::string_view, 8> kPlatforms{"Android", "Ios", "WebGL", "Ohmo", "Rpk", "Ohter", "Pc", "Null"};

// These catch a missing or extra name, but not two swapped ones. `other` and `Platform::Null` must
// stay the last enumerators.
static_assert(kChannels.size() == size_t(Channel::other) + 1);
static_assert(kPlatforms.size() == size_t(Platform::Null) + 1);

template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    // The index found is the enum value: "wx" is at 24, which is Channel::wx.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}
} // namespace

std::optional<Channel> ChannelFromName(std::string_view name) { return Lookup<Channel>(kChannels, name); }
std::optional<Platform> PlatformFromName(std::string_view name) { return Lookup<Platform>(kPlatforms, name); }
std::string_view ChannelName(Channel channel) {
    // The cast turns a negative value into a huge one, so one comparison covers both ends.
    return size_t(channel) < kChannels.size() ? kChannels[size_t(channel)] : kChannels[0];
}
std::string_view PlatformName(Platform platform) {
    // Null is the last platform, unlike the channels, where it is first.
    return size_t(platform) < kPlatforms.size() ? kPlatforms[size_t(platform)] : kPlatforms.back();
}

} // namespace tw

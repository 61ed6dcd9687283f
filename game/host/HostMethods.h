#pragma once
// HostMethods: every name that crosses the host bridge, spelled once here: the methods the game
// calls on the host SDK, the kinds of reply it sends back and the operations it may ask a scene
// to run. A method sent as a test call carries the "Test" prefix ("TestADShowVideo").
//
//   bridge.Send(tw::HostMethods::ShowNative, "106");               // "ADShowNative" "106"
//   if (tw::HostMethods::Is(command.method, tw::HostMethods::ShowVideo)) ...   // either form
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

namespace HostMethods {
inline constexpr std::string_view TestPrefix = "Test";

inline constexpr std::string_view Ready = "onReady";           // the bridge is up
inline constexpr std::string_view ShowNative = "ADShowNative"; // a native advert placement
inline constexpr std::string_view Interstitial = "ADInterstitial";
inline constexpr std::string_view ShowVideo = "ADShowVideo"; // a rewarded video for a cell
inline constexpr std::string_view ShowAlert = "ADShowAlert"; // a short notice
inline constexpr std::string_view Quit = "ADShowQuit";
inline constexpr std::string_view Logout = "onLogout";
inline constexpr std::string_view PrivacyPolicy = "YinSiZhengCe";
inline constexpr std::string_view MoreGames = "ADShowMoreExciting";
inline constexpr std::string_view SideCard = "onShowSideCardView";
inline constexpr std::string_view VibrateShort = "onVibrateShort";
inline constexpr std::string_view ChannelInfo = "onChannelInfo";
inline constexpr std::string_view Picture = "CustomizeImg"; // with a slot; also its sprites' prefix
inline constexpr std::string_view ReqOperate = "onReqOperate";
inline constexpr std::string_view HasShortcutInstalled = "onHasShortcutInstalled";
inline constexpr std::string_view InstallShortcut = "onInstallShortcut";
inline constexpr std::string_view ShowIconNative = "showIconNavtive";
// The audio methods, in the order of their numbers (1 to 8).
inline constexpr std::string_view Audio[] = {"PlayMusic", "PlaySound", "OpenMusic",  "OpenSound",
                                             "StopMusic", "StopSound", "PauseMusic", "PauseSound"};

// The sprite a host picture for `slot` is kept under ("CustomizeImg3").
inline std::string PictureSprite(int32_t slot) { return std::string(Picture) + std::to_string(slot); }

// `sent` is `method`, called plainly or as a test call.
constexpr bool Is(std::string_view sent, std::string_view method) {
    if (sent == method) return true;
    return sent.size() == TestPrefix.size() + method.size() && sent.starts_with(TestPrefix) &&
           sent.substr(TestPrefix.size()) == method;
}
} // namespace HostMethods

namespace HostReplies {
inline constexpr std::string_view VideoWatched = "callMsg";
inline constexpr std::string_view VideoFailed = "callFail";
inline constexpr std::string_view Channel = "callChannel";
inline constexpr std::string_view Bool = "callBool";
inline constexpr std::string_view Picture = "callImgArr";
inline constexpr std::string_view Operate = "operate";
} // namespace HostReplies

namespace HostOperations {
inline constexpr std::string_view RandomProps = "Random props";
inline constexpr std::string_view LuckyBagRain = "Lucky bag rain";
} // namespace HostOperations

} // namespace tw

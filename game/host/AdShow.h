#pragma once
// AdShow: every advert placement and host request of the game, by the moment it belongs to. Each
// sends at once through the current HostBridge (nothing happens when there is none).
//
//   tw::AdShow::AdHome();                                     // "ADShowNative" "106"
//   tw::AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
//   label.text = tw::AdShow::AdFanYi("开始", "Start");
#include "engine/core/WallClock.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

class AdShow {
public:
    // Native advert placements.
    static void AdCom();         // "ADShowNative" "101": a menu panel opens
    static void AdSetting();     // "TestADShowNative" "101": the settings button
    static void AdLoad();        // "ADShowNative" "102": a loading or start panel begins
    static void AdLoadEnd();     // "ADShowNative" "144": it finishes
    static void AdLost();        // "TestADShowNative" "104": the lost panel
    static void AdLevelChoose(); // "ADShowNative" "105": the boat selection moves
    static void AdHome();        // "ADShowNative" "106": back at the main menu
    static void AdInGame();      // "ADShowNative" "108": wheel, grid, message, side-bar; lost/pause close
    static void AdStartToGame(); // "ADShowNative" "110": a run starts
    static void AdPause();       // AdCom, then "TestADInterstitial" ""

    // Other host requests.
    static void AdQuit();     // "ADShowQuit"
    static void AdLogout();   // "onLogout"
    static void AdYscl();     // "YinSiZhengCe" (privacy policy)
    static void AdMore();     // "ADShowMoreExciting"
    static void AdSideBar();  // "onShowSideCardView"
    static void AdVibShort(); // "onVibrateShort"
    // "ADShowAlert" with the member of the pair for the current language: a short host notice.
    static void AdAlert(std::string_view ch, std::string_view en);

    // The member of a (Chinese, English) pair for the current language.
    static std::string AdFanYi(std::string_view ch, std::string_view en);
    // Asks for the channel information; when it comes, runs `action` if its showExit is true, else
    // `exitAction`. Either may be empty. Capture Refs: the answer may come frames later.
    static void AdQuitFrom(std::function<void()> action, std::function<void()> exitAction);
    // Whole calendar days from dateStart's day to dateEnd's day (negative when dateEnd is earlier).
    static int AdDayDiff(DateTime dateStart, DateTime dateEnd);
};

} // namespace tw

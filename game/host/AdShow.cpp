/*
 * Turns the game's requests for ads, alerts and app actions into messages to the host. Most
 * methods go through Send, which passes a method name, an optional text and a test flag to the
 * current HostBridge and expects no answer. AdQuitFrom instead asks the host for its channel info
 * and acts on the reply.
 */
#include "game/host/AdShow.h"

#include "engine/core/Log.h"
#include "game/host/HostBridge.h"
#include "game/host/HostMethods.h"
#include "game/language/LanguageManager.h"

namespace tw {
namespace {
constexpr bool kTest = true;

// With no current bridge the message is dropped silently, so callers need no check of their own.
void Send(std::string_view method, std::string_view text = "", bool test = false) {
    if (HostBridge* bridge = HostBridge::Current()) bridge->Send(method, text, test);
}
void Native(std::string_view cell, bool test = false) { Send(HostMethods::ShowNative, cell, test); }
} // namespace

void AdShow::AdCom() { Native("101"); }
void AdShow::AdSetting() { Native("101", kTest); }
void AdShow::AdLoad() { Native("102"); }
void AdShow::AdLoadEnd() { Native("144"); }
void AdShow::AdLost() { Native("104", kTest); }
void AdShow::AdLevelChoose() { Native("105"); }
void AdShow::AdHome() { Native("106"); }
void AdShow::AdInGame() { Native("108"); }
void AdShow::AdStartToGame() { Native("110"); }
// Sends two messages in order: the native cell "101" through AdCom, then the interstitial.
void AdShow::AdPause() {
    AdCom();
    Send(HostMethods::Interstitial, "", kTest);
}

void AdShow::AdQuit() { Send(HostMethods::Quit); }
void AdShow::AdLogout() { Send(HostMethods::Logout); }
void AdShow::AdYscl() { Send(HostMethods::PrivacyPolicy); }
void AdShow::AdMore() { Send(HostMethods::MoreGames); }
void AdShow::AdSideBar() { Send(HostMethods::SideCard); }
void AdShow::AdVibShort() { Send(HostMethods::VibrateShort); }
void AdShow::AdAlert(std::string_view ch, std::string_view en) { Send(HostMethods::ShowAlert, AdFanYi(ch, en)); }

// The language is read at the time of the call, and the result is a copy that does not depend on
// the views passed in.
std::string AdShow::AdFanYi(std::string_view ch, std::string_view en) {
    return std::string(LanguageManager::mLanguage == Language::Chinese ? ch : en);
}

// Without a bridge neither function runs. Both are moved into the reply handler, so they stay
// valid even if the reply comes after this method has returned.
void AdShow::AdQuitFrom(std::function<void()> action, std::function<void()> exitAction) {
    HostBridge* bridge = HostBridge::Current();
    if (!bridge) return;
    bridge->RequestChannelInfo([action = std::move(action), exitAction = std::move(exitAction)](const ChannelObj& c) {
        const std::function<void()>& run = c.showExit ? action : exitAction;
        // Calling an empty std::function would throw, so an unset choice is skipped.
        if (run) run();
    });
}

// Counts calendar days, not spans of 24 hours: from 23:50 to 00:10 the next day is 20 minutes, but
// the dates lie 86400000000 microseconds apart, which gives 1. An end date before the start gives
// a negative number.
int AdShow::AdDayDiff(DateTime dateStart, DateTime dateEnd) {
    constexpr int64_t kMicrosPerDay = 86400000000LL;
    const int days = int((dateEnd.date().micros() - dateStart.date().micros()) / kMicrosPerDay);
    Log::Info(dateEnd.ToText() + "-" + dateStart.ToText() + "=" + std::to_string(days));
    return days;
}

} // namespace tw

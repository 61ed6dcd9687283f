/*
 * Registers reward operations with Automation, each under a target name and a method name, as
 * handlers that take text arguments. A handler checks its arguments first and returns a message if
 * they do not fit, leaving the operation uncalled; otherwise it makes the call and returns an
 * empty string. Two templates build the handlers for panels, and the remaining two are written out
 * in place.
 */
#include "game/rewards/RewardAutomation.h"

#include "engine/core/Automation.h"
#include "game/rewards/FDPanel.h"
#include "game/rewards/FDYPanel.h"
#include "game/rewards/GirdPanel.h"
#include "game/rewards/JOperateFunction.h"
#include "game/rewards/RainAnime.h"
#include "game/rewards/SignPanel.h"
#include "game/rewards/TurnPanel.h"

#include <charconv>

namespace tw {
namespace {

using Args = Automation::Args;

// T must have a kPanelName, since the target name is taken from it.
template <class T>
void Plain(const char* method, void (T::*fn)()) {
    Automation::Register<T>(T::kPanelName, method, [fn](T& c, const Args& a) {
        if (!a.empty()) return std::string("takes no arguments");
        (c.*fn)();
        return std::string();
    });
}

template <class T>
void WithInt(const char* method, void (T::*fn)(int32_t)) {
    Automation::Register<T>(T::kPanelName, method, [fn](T& c, const Args& a) {
        if (a.size() != 1) return std::string("takes one whole number");
        int32_t v = 0;
        const std::string& s = a[0];
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The end pointer is compared too, because from_chars stops at the first character it
        // cannot use: "3x" would otherwise pass as 3.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return "'" + s + "' is not a whole number";
        (c.*fn)(v);
        // An empty result says only that the call was made: 9 passes here for Sign, and the panel
        // itself turns it down.
        return std::string();
    });
}

} // namespace

void RegisterRewardAutomation() {
    WithInt<SignPanel>("Sign", &SignPanel::Sign);
    WithInt<SignPanel>("BuSign", &SignPanel::BuSign);
    Plain<TurnPanel>("PlayTurn", &TurnPanel::PlayTurn);
    Plain<TurnPanel>("AdPlayTurn", &TurnPanel::AdPlayTurn);
    Plain<TurnPanel>("ClearTween", &TurnPanel::ClearTween);
    Plain<GirdPanel>("DrawBox", &GirdPanel::DrawBox);
    Plain<GirdPanel>("AdDrawBox", &GirdPanel::AdDrawBox);
    Plain<FDPanel>("onBtn", &FDPanel::onBtn);
    Plain<FDPanel>("onDele", &FDPanel::onDele);
    Plain<FDYPanel>("OnBtnClick", &FDYPanel::OnBtnClick);
    Plain<FDYPanel>("onDele", &FDYPanel::onDele);
    // Clears only the bags present now; the rain's routines run on and may drop more.
    Automation::Register<RainAnime>("RainAnime", "ClearBtn", [](RainAnime& r, const Args& a) {
        if (!a.empty()) return std::string("takes no arguments");
        r.ClearBtn();
        return std::string();
    });
    // The operation name is the rest of the line ("Lucky bag rain").
    Automation::Register<JOperateFunction>("JOperateFunction", "AcceptOperate", [](JOperateFunction& j, const Args& a) {
        if (a.empty()) return std::string("takes an operation name");
        std::string name = a[0];
        for (size_t i = 1; i < a.size(); ++i) name += " " + a[i];
        j.AcceptOperate(name);
        return std::string();
    });
}

} // namespace tw

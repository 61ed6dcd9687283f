/*
 * Builds the table of methods that can be called by class and method name. Each entry checks its
 * text arguments, calls the method on the given component only if they fit, and returns an empty
 * string or the complaint. Two templates wrap the member functions, one for methods without
 * parameters and one for those taking an int.
 */
#include "game/run/RunAutomation.h"

#include "engine/core/Automation.h"
#include "game/run/BoatBuyingSelection.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"

#include <charconv>

namespace tw {
namespace {

using Args = Automation::Args;

std::string NoArgs(const Args& args) { return args.empty() ? std::string() : "takes no arguments"; }

// `value` may be used only when the returned string is empty, since "12x" writes 12 before it is
// refused.
std::string OneInt(const Args& args, int& value) {
    if (args.size() != 1) return "takes one whole number";
    const std::string& s = args[0];
    auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    // The error code catches text without a number and values beyond int, such as 3000000000; the
    // pointer test catches trailing characters.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return "'" + s + "' is not a whole number";
    return {};
}

// The lambda copies `fn` because it runs long after this function has returned.
template <class T>
void Plain(const char* cls, const char* method, void (T::*fn)()) {
    Automation::Register<T>(cls, method, [fn](T& c, const Args& a) {
        std::string e = NoArgs(a);
        if (e.empty()) (c.*fn)();
        return e;
    });
}

// Any int passes, negative ones included, so the range is left to the method.
template <class T>
void WithInt(const char* cls, const char* method, void (T::*fn)(int)) {
    Automation::Register<T>(cls, method, [fn](T& c, const Args& a) {
        int v = 0;
        std::string e = OneInt(a, v);
        if (e.empty()) (c.*fn)(v);
        return e;
    });
}

} // namespace

// The string is the name a caller gives and the pointer is what runs. The compiler checks only the
// pointer, so renaming a method leaves the old string in force.
void RegisterRunAutomation() {
    const char* gc = "GameController";
    Plain<GameController>(gc, "StartTheGame", &GameController::StartTheGame);
    Plain<GameController>(gc, "ReviveWithGems", &GameController::ReviveWithGems);
    Plain<GameController>(gc, "Restart", &GameController::Restart);
    Plain<GameController>(gc, "Pause", &GameController::Pause);
    Plain<GameController>(gc, "UnPause", &GameController::UnPause);
    Plain<GameController>(gc, "SwitchAudio", &GameController::SwitchAudio);
    Plain<GameController>(gc, "AddCoins", &GameController::AddCoins);
    Plain<GameController>(gc, "Buy", &GameController::Buy);
    Plain<GameController>(gc, "Leaderboard", &GameController::Leaderboard);
    Plain<GameController>(gc, "Rate", &GameController::Rate);
    // Registered with a number, so a call without one is refused rather than run with 0.
    WithInt<GameController>(gc, "ChangeControlType", &GameController::ChangeControlType);
    WithInt<GameController>(gc, "SetCoinValue", &GameController::SetCoinValue);

    // Apart from Revive, these are the operations pickups send by name, so their effects can be
    // triggered without a pickup.
    const char* boat = "BoatControllers";
    Plain<BoatControllers>(boat, "Revive", &BoatControllers::Revive);
    Plain<BoatControllers>(boat, "AddCoin", &BoatControllers::AddCoin);
    Plain<BoatControllers>(boat, "AddGem", &BoatControllers::AddGem);
    Plain<BoatControllers>(boat, "EnableShield", &BoatControllers::EnableShield);
    Plain<BoatControllers>(boat, "FillUpGas", &BoatControllers::FillUpGas);
    Plain<BoatControllers>(boat, "EnableMagnet", &BoatControllers::EnableMagnet);

    const char* shop = "BoatBuyingSelection";
    Plain<BoatBuyingSelection>(shop, "SelectOnLeft", &BoatBuyingSelection::SelectOnLeft);
    Plain<BoatBuyingSelection>(shop, "SelectOnRight", &BoatBuyingSelection::SelectOnRight);
    Plain<BoatBuyingSelection>(shop, "BuyCall", &BoatBuyingSelection::BuyCall);
    Plain<BoatBuyingSelection>(shop, "Back", &BoatBuyingSelection::Back);
    Plain<BoatBuyingSelection>(shop, "refresh", &BoatBuyingSelection::refresh);
}

} // namespace tw

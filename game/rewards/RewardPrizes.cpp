/*
 * Looks a prize up by the number drawn and carries it through paying and announcing. Add puts it
 * in a grant that the caller commits, Pay also logs it, and Grant does both in a grant of its own
 * and commits at once. Announce pays nothing, so it goes with one of these.
 */
#include "game/rewards/RewardPrizes.h"

#include "engine/core/Log.h"
#include "game/menus/MainPanel.h"
#include "game/menus/TipsPanel.h"
#include "game/profile/Grant.h"
#include "game/ui/UIManager.h"

#include <array>

namespace tw {

namespace {

constexpr Prize Coins(int32_t n) { return {RewardPrizes::kCoins, n}; }
constexpr Prize Stamina(int32_t n) { return {RewardPrizes::kStamina, n}; }

// By segment 1..7; segment 8 is never drawn.
constexpr std::array kWheel{Coins(100), Stamina(1), Coins(200), Stamina(2), Coins(300), Stamina(3), Coins(400)};
constexpr std::array kLuckyBag{Coins(100), Stamina(1), Coins(200), Stamina(2), Coins(300), Stamina(3)};
constexpr std::array kGrid{Coins(100), Stamina(1), Coins(200), Stamina(2), Coins(300),
                           Stamina(3), Coins(400), Stamina(4), Coins(2000)};

// The negative test comes before the cast, which would turn -1 into a huge index.
template <size_t N>
std::optional<Prize> At(const std::array<Prize, N>& table, int index) {
    if (index < 0 || size_t(index) >= N) return std::nullopt;
    return table[size_t(index)];
}

} // namespace

// Segments count from 1 and the table from 0: segment 7 reads index 6, 400 coins, while 0 and 8
// give nullopt.
std::optional<Prize> RewardPrizes::Wheel(int dwId) { return At(kWheel, dwId - kWheelFirst); }
std::optional<Prize> RewardPrizes::LuckyBag(int outcome) { return At(kLuckyBag, outcome); }
std::optional<Prize> RewardPrizes::Grid(int boxId) { return At(kGrid, boxId); }

std::string RewardPrizes::DebugLine(const Prize& prize) {
    return "奖励" + std::to_string(prize.count) + (prize.type == kStamina ? "体力" : "金币");
}

// A type other than kStamina is paid as coins, and DebugLine words it the same way.
void RewardPrizes::Add(tw::Grant& grant, const Prize& prize) {
    if (prize.type == kStamina)
        grant.Stamina(prize.count);
    else
        grant.Coins(prize.count);
}

void RewardPrizes::Pay(tw::Grant& grant, const Prize& prize) {
    Add(grant, prize);
    Log::Info(DebugLine(prize));
}

void RewardPrizes::Grant(const Prize& prize) {
    // Inside this class plain Grant names the member function, so the type needs its tw:: prefix.
    tw::Grant grant;
    Pay(grant, prize);
    grant.Commit();
}

void RewardPrizes::Announce(const Prize& prize, std::function<void()> collect) {
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<TipsPanel>();
    if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) tips->UpdateContext(prize.type, prize.count, std::move(collect));
}

void RewardPrizes::RefreshMenu() {
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) {
        menu->ChangeBrawn();
        menu->ChangeCoins();
    }
}

} // namespace tw

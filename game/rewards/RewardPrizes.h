#pragma once
// RewardPrizes: the prize tables of the prize wheel, the prize grid and the lucky-bag games, and
// the steps they share: grant a prize through the profile, announce it on the tip panel, refresh
// the main menu's coins and stamina.
//
//   if (auto prize = tw::RewardPrizes::Wheel(dwId)) {
//       tw::RewardPrizes::Grant(*prize);                        // AddCoins or AddBrawns, debug line
//       tw::RewardPrizes::Announce(*prize, [] { tw::RewardPrizes::RefreshMenu(); });
//   }
//
// Prize types are the tip panel's: 1 coins, 2 stamina.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

struct Prize {
    int32_t type = 1;
    int32_t count = 0;
    bool operator==(const Prize&) const = default;
};

class RewardPrizes {
public:
    static constexpr int32_t kCoins = 1;
    static constexpr int32_t kStamina = 2;

    static constexpr int kWheelFirst = 1, kWheelLast = 7; // wheel segments that can be drawn
    static constexpr int kLuckyBagOutcomes = 6;           // outcomes 0..5
    static constexpr int kGridBoxes = 9;                  // box ids 0..8

    // nullopt outside the table.
    static std::optional<Prize> Wheel(int dwId);
    static std::optional<Prize> LuckyBag(int outcome);
    static std::optional<Prize> Grid(int boxId);

    // "奖励100金币", "奖励2体力".
    static std::string DebugLine(const Prize& prize);
    // Coins through AddCoins, stamina through AddBrawns (no cap); then the debug line.
    static void Grant(const Prize& prize);
    // Shows the tip panel with the prize's icon and count; `collect` runs on its get button.
    static void Announce(const Prize& prize, std::function<void()> collect);
    // The main menu's stamina and coin displays (made hidden when the menu is not live).
    static void RefreshMenu();
};

} // namespace tw

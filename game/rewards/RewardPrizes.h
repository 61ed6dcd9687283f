#pragma once
// RewardPrizes: the prize tables of the prize wheel, the prize grid and the lucky-bag games, and
// the steps they share: grant a prize through the profile, announce it on the tip panel, refresh
// the main menu's coins and stamina.
//
//   if (auto prize = tw::RewardPrizes::Wheel(dwId)) {
//       tw::RewardPrizes::Grant(*prize);                        // committed at once, debug line
//       tw::RewardPrizes::Announce(*prize, [] { tw::RewardPrizes::RefreshMenu(); });
//   }
//
// Prize types are the tip panel's: 1 coins, 2 stamina.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

class Grant;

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
    // Adds the prize to a grant (coins, or stamina without a cap) and logs its debug line; the
    // caller commits the grant with its claim.
    static void Pay(tw::Grant& grant, const Prize& prize);
    // As Pay, without the debug line (for a prize announced later).
    static void Add(tw::Grant& grant, const Prize& prize);
    // A prize with no claim of its own, in a grant of its own.
    static void Grant(const Prize& prize);
    // Shows the tip panel with the prize's icon and count; `collect` runs on its get button.
    static void Announce(const Prize& prize, std::function<void()> collect);
    // The main menu's stamina and coin displays (made hidden when the menu is not live).
    static void RefreshMenu();
};

} // namespace tw

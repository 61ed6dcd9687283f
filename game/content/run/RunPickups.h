#pragma once
// The run's pickup templates and their burst effects. Coins sit in the challenge pieces; the
// special pickups (shield, gas, magnet, gem) are what a piece's ChallengeInfo may add.
#include <string>
#include <vector>

namespace tw::pickups {

inline constexpr const char* Coin = "Run/PowerUps/Coin";
inline constexpr const char* Gem = "Run/PowerUps/Gem";
inline constexpr const char* Shield = "Run/PowerUps/Shield";
inline constexpr const char* Gas = "Run/PowerUps/Gas";
inline constexpr const char* Magnet = "Run/PowerUps/Magnet";

// Shield, gas, magnet and gem, in that order.
const std::vector<std::string>& Specials();
// Every pickup template with the burst template it leaves.
struct PickupTemplate {
    const char* path;
    const char* burst;
};
const std::vector<PickupTemplate>& All();

void RegisterTemplates();

} // namespace tw::pickups

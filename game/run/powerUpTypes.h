#pragma once
// What a pickup does when the boat takes it.
namespace tw {

enum class powerUpTypes { Shield = 0, Gasoline = 1, Coin = 2, Magnet = 3, Gem = 4 };

} // namespace tw

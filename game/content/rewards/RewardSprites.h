#pragma once
// RewardSprites: the reward panels' own pictures, painted in code on first use — the prize
// wheel with its pointer, the grid's closed box, and the lucky-bag games' bag, gift box, balloon
// and fortune-stick shaker. Sizes in pixels of the reference canvas.
namespace tw::rewardsprites {

// The wheel: eight 45° segments, segment k centred 45 x (k - 1) degrees clockwise from the top, so
// a wheel turned 45 x (k - 1) degrees (counter-clockwise) shows segment k at the top.
inline constexpr const char* Wheel = "reward_wheel";          // 512²
inline constexpr const char* WheelPointer = "reward_pointer"; // 128×176, points down
inline constexpr const char* WheelHub = "reward_hub";         // 192²
inline constexpr const char* GiftBox = "reward_giftbox";      // 256², closed present with a bow
inline constexpr const char* LuckyBag = "reward_luckybag";    // 256², red pouch with a gold coin
inline constexpr const char* Balloon = "reward_balloon";      // 256×320
inline constexpr const char* Shaker = "reward_shaker";        // 256², fortune sticks in a tube
inline constexpr const char* Burst = "reward_burst";          // 256², soft rays behind a prize

// Paints `name` (one of the above) on its first use and returns it, so a template pays only for the
// pictures it shows, when it is first built.
const char* Use(const char* name);

} // namespace tw::rewardsprites

#pragma once
// The rewards' authored content: the panel templates of the coin and stamina grants
// ("UI/GetCoinsPanel", "UI/BrawnPanel"), the sign-in ("UI/SignPanel"), the prize wheel
// ("UI/TurnPanel"), the prize grid ("UI/GirdPanel"), the lucky-bag games ("UI/FDPanel",
// "UI/FDYPanel", the falling bag "UI/Btn/FDBtn" and their launchers kLuckyBagRainTemplate and
// kRandomPropsTemplate), the rewards' pictures and the automation bindings of the reward panels.
// The app calls RegisterRewardContent once at start-up, after the UI content (the kit's sprites).
namespace tw {

class GameObject;
class Transform;

// The launchers the run scene's operation receiver instantiates (tagged "FDY" and "FD").
inline constexpr const char* kLuckyBagRainTemplate = "Rewards/LBR";
inline constexpr const char* kRandomPropsTemplate = "Rewards/RP";

void RegisterRewardContent();

// The builders RegisterRewardContent registers.
GameObject& BuildGetCoinsPanel(Transform* parent);
GameObject& BuildBrawnPanel(Transform* parent);
GameObject& BuildSignPanel(Transform* parent);
GameObject& BuildTurnPanel(Transform* parent);
GameObject& BuildGirdPanel(Transform* parent);
GameObject& BuildFDPanel(Transform* parent);
GameObject& BuildFDYPanel(Transform* parent);
// The lucky-bag panels, the falling bag and the two launchers.
void RegisterLuckyBagTemplates();

} // namespace tw

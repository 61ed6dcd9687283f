#pragma once
// The rewards' authored content: the panel templates of the coin and stamina grants
// ("UI/GetCoinsPanel", "UI/BrawnPanel") and, as they come, the other reward panels. The app calls
// RegisterRewardContent once at start-up, after the UI content (the kit's sprites).
namespace tw {

class GameObject;
class Transform;

void RegisterRewardContent();

// The builders RegisterRewardContent registers.
GameObject& BuildGetCoinsPanel(Transform* parent);
GameObject& BuildBrawnPanel(Transform* parent);

} // namespace tw

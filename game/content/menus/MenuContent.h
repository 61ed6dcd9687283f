#pragma once
// The menus' authored content: the panel templates of the home screen, the run-over panel, the
// message and the reward notice ("UI/MainPanel", "UI/LostPanel", "UI/MsgPanel", "UI/TipsPanel")
// and, as they come, the other menus. The app calls RegisterMenuContent once at start-up, after the UI
// content (the kit's sprites).
namespace tw {

class GameObject;
class Transform;

void RegisterMenuContent();

// The builders RegisterMenuContent registers.
GameObject& BuildLostPanel(Transform* parent);
GameObject& BuildMainPanel(Transform* parent);
GameObject& BuildMsgPanel(Transform* parent);
GameObject& BuildTipsPanel(Transform* parent);

} // namespace tw

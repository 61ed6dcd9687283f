#pragma once
// The menus' authored content: the panel templates ("UI/" + class name) of the home screen, the
// HUD and pause, the run-over panel, the settings with the exit and logout confirmations, the
// side-bar offer, the message and the reward notice. The app calls RegisterMenuContent once at start-up, after the UI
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
GameObject& BuildGamePanel(Transform* parent);
GameObject& BuildPausePanel(Transform* parent);
GameObject& BuildSettingPanel(Transform* parent);
GameObject& BuildExitPanel(Transform* parent);
GameObject& BuildLogoutPanel(Transform* parent);
GameObject& BuildSidebarPanel(Transform* parent);

} // namespace tw

#pragma once
// The menus' authored content: the panel templates of the run-over panel ("UI/LostPanel") and, as
// they come, the other menus. The app calls RegisterMenuContent once at start-up, after the UI
// content (the kit's sprites).
namespace tw {

class GameObject;
class Transform;

void RegisterMenuContent();

// The builders RegisterMenuContent registers.
GameObject& BuildLostPanel(Transform* parent);

} // namespace tw

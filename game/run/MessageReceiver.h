#pragma once
// MessageReceiver: components that answer operations by name, as pickups address the boat
// ("AddCoin", "EnableShield", ...) and the magnet addresses coins ("SetCoinMagnet").
//
//   SendMessage(boat.gameObject(), "AddCoin", nullptr, SendMessageOptions::RequireReceiver);
//   SendMessage(collider.gameObject(), "SetCoinMagnet", &transform(), SendMessageOptions::DontRequireReceiver);
#include <string_view>

namespace tw {

class GameObject;
class Transform;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Runs the operation `message` if this receiver has one; true when it did.
    virtual bool ReceiveMessage(std::string_view message, Transform* argument) = 0;
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Delivers `message` to every receiver on `target` (an inactive object has none). With
// RequireReceiver, a message no component took logs an error line.
void SendMessage(GameObject& target, std::string_view message, Transform* argument, SendMessageOptions options);

} // namespace tw

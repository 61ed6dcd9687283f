/*
 * Offers a named message to each receiver component on one object and warns when a required one
 * goes unanswered.
 */
#include "game/run/MessageReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw {

void SendMessage(GameObject& target, std::string_view message, Transform* argument, SendMessageOptions options) {
    bool taken = false;
    if (target.activeInHierarchy() && !target.IsDestroying()) {
        // Index loop: a receiver may add components.
        const auto& comps = target.components();
        // The call stands left of ||, so later receivers still get a message that an earlier one
        // took.
        for (size_t i = 0; i < comps.size(); ++i)
            if (auto* r = dynamic_cast<MessageReceiver*>(comps[i].get()))
                taken = r->ReceiveMessage(message, argument) || taken;
    }
    if (!taken && options == SendMessageOptions::RequireReceiver)
        Log::Warning("SendMessage " + std::string(message) + " has no receiver!");
}

} // namespace tw

#pragma once
// PowerUps: a pickup on a challenge piece. Taken by the boat, it hands over its effect by calling
// the boat's operation of the same name, bursts, and goes. A coin also answers the magnet.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/run/MessageReceiver.h"
#include "game/run/powerUpTypes.h"

#include <string>

namespace tw {

class PowerUps : public Component, public MessageReceiver {
public:
    std::string burstEffects; // effect template created where the pickup is taken; "" for none
    bool destroyMe = true;
    powerUpTypes powerUpType = powerUpTypes::Coin;

    // The boat's operation for a type ("AddCoin", ...); null for a type outside the table.
    static const char* MessageFor(powerUpTypes type);

    void InitializePowerUp(Transform& other);
    void SetCoinMagnet(Transform& other);
    bool magnetised() const { return bool(target); }

    bool ReceiveMessage(std::string_view message, Transform* argument) override;

    PowerUps();
    ~PowerUps() override;
    // Pickups in every world now (the course's, for sizing what their bursts need).
    static size_t liveCount();

private:
    Routine MoveCoin();
    static constexpr RoutineKind kMoveCoin{"MoveCoin"};

    Ref<GameObject> target; // the boat a magnetised coin follows; set once
};

} // namespace tw

/*
 * Turns a taken pickup into a message to its taker, an optional burst and its own removal.
 * Separately, a coin that receives "SetCoinMagnet" remembers the sender's object and follows it in
 * a per-frame routine.
 */
#include "game/run/PowerUps.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/run/EffectPool.h"
#include "game/run/RunMath.h"

namespace tw {
namespace {
size_t g_livePowerUps = 0;
} // namespace

PowerUps::PowerUps() { ++g_livePowerUps; }
PowerUps::~PowerUps() { --g_livePowerUps; }
size_t PowerUps::liveCount() { return g_livePowerUps; }


const char* PowerUps::MessageFor(powerUpTypes type) {
    switch (type) {
    case powerUpTypes::Shield: return "EnableShield";
    case powerUpTypes::Gasoline: return "FillUpGas";
    case powerUpTypes::Coin: return "AddCoin";
    case powerUpTypes::Magnet: return "EnableMagnet";
    case powerUpTypes::Gem: return "AddGem";
    }
    // For such a value InitializePowerUp sends nothing, but the burst and the removal still
    // happen.
    return nullptr;
}

void PowerUps::InitializePowerUp(Transform& other) {
    if (const char* message = MessageFor(powerUpType))
        SendMessage(other.gameObject(), message, nullptr, SendMessageOptions::RequireReceiver);
    // Parented beside the pickup, not under it, so destroying the pickup does not take the burst
    // along.
    if (!burstEffects.empty())
        EffectPool::Spawn(burstEffects, transform().position(), glm::quat(1, 0, 0, 0), transform().parent());
    if (destroyMe) Destroy(&gameObject());
}

void PowerUps::SetCoinMagnet(Transform& other) {
    // While a target is held, repeated magnet sweeps do not start the routine again.
    if (target || powerUpType != powerUpTypes::Coin) return;
    target = &other.gameObject();
    StartRoutine(kMoveCoin, MoveCoin());
}

bool PowerUps::ReceiveMessage(std::string_view message, Transform* argument) {
    if (message != "SetCoinMagnet") return false;
    if (argument) SetCoinMagnet(*argument);
    // The name alone decides the answer: a pickup that is not a coin ignores the magnet but still
    // reports the message as taken.
    return true;
}

// Glides towards the boat at its own height, closing a share of the gap each frame.
Routine PowerUps::MoveCoin() {
    while (true) {
        if (GameObject* t = target.get()) {
            glm::vec3 pos = transform().position();
            glm::vec3 goal = t->transform().position();
            goal.y = pos.y;
            // At 60 frames per second the share is about 0.17; from 0.1 s per frame it clamps to 1
            // and the coin lands on the goal.
            transform().SetPosition(runmath::Lerp(pos, goal, Time::deltaTime() * 10.0f));
        }
        co_await NextFrame();
    }
}

} // namespace tw

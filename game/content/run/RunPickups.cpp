/*
 * Turns one table of pickup looks into two spawnable templates per row: the pickup itself and the
 * sparkle it leaves. RegisterTemplates binds the rows to builder functions, which run when a
 * template is spawned by its path. A pickup carries its burst's path as a string, so the two are
 * linked by name and both must be registered. All and Specials give other code the paths without
 * exposing the table.
 */
#include "game/content/run/RunPickups.h"

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunParticles.h"
#include "game/run/ParticleKiller.h"
#include "game/run/PowerUps.h"

namespace tw::pickups {
namespace {

// One row of the table. The mesh is held as a function, not a pointer to a built mesh, so filling
// the table during static initialisation creates no meshes; the first spawn does. The sparkle is a
// reference and needs a preset with static storage, as the constants in RunParticles.h have.
struct Look {
    const char* name;
    powerUpTypes type;
    const char* path;
    const char* burst;
    const std::shared_ptr<Mesh>& (*mesh)();
    const ParticlePreset& sparkle;
    float height;
    float radius;
};

// The registered builders keep references to these rows, so the table must live as long as the
// templates. Height and radius are equal in each row, so the hit sphere's lowest point is at the
// root's own height: a coin's spans 0 to 1.2.
const Look kLooks[] = {
    {"Coin", powerUpTypes::Coin, Coin, "Run/Effects/CoinBurst", runart::CoinMesh, particles::kCoinBurst, 0.6f, 0.6f},
    {"Gem", powerUpTypes::Gem, Gem, "Run/Effects/GemBurst", runart::GemMesh, particles::kGemBurst, 0.8f, 0.8f},
    {"Shield", powerUpTypes::Shield, Shield, "Run/Effects/ShieldBurst", runart::ShieldPickupMesh,
     particles::kShieldBurst, 0.8f, 0.8f},
    {"Gas", powerUpTypes::Gasoline, Gas, "Run/Effects/GasBurst", runart::GasCanMesh, particles::kGasBurst, 0.8f, 0.8f},
    {"Magnet", powerUpTypes::Magnet, Magnet, "Run/Effects/MagnetBurst", runart::MagnetMesh, particles::kMagnetBurst,
     0.8f, 0.8f},
};

GameObject& BuildPickup(const Look& look, Transform* parent) {
    GameObject& root = CreateGameObject(look.name, parent);
    root.layer = course::kPickupLayer;
    GameObject& model = CreateGameObject("Model", &root.transform());
    // The root stays at the spawn position; model and hit sphere are raised by the same height, so
    // what is seen and what is hit share a centre.
    model.transform().SetLocalPosition({0, look.height, 0});
    model.transform().SetLocalEulerAngles({0, look.type == powerUpTypes::Coin ? 0.0f : 30.0f, 0});
    runart::AddRenderer(model, look.mesh(), runart::Glowing());
    auto& col = root.AddComponent<SphereCollider>();
    col.isTrigger = true;
    col.radius = look.radius;
    col.center = {0, look.height, 0};
    auto& p = root.AddComponent<PowerUps>();
    p.powerUpType = look.type;
    p.burstEffects = look.burst;
    return root;
}

// A short sparkle that removes itself when it has faded.
GameObject& BuildBurst(const Look& look, Transform* parent) {
    GameObject& fx = CreateGameObject(std::string(look.name) + "Burst", parent);
    GameObject& sparkle = CreateGameObject("Sparkle", &fx.transform());
    // Raised like the pickup's model, so a burst spawned at the pickup's root position sparkles
    // from the model's centre.
    sparkle.transform().SetLocalPosition({0, look.height, 0});
    auto& ps = sparkle.AddComponent<ParticleSystem>();
    ps.Apply(look.sparkle);
    fx.AddComponent<ParticleKiller>().ps = &ps;
    return fx;
}

} // namespace

const std::vector<std::string>& Specials() {
    static const std::vector<std::string> list{Shield, Gas, Magnet, Gem};
    return list;
}

const std::vector<PickupTemplate>& All() {
    static const std::vector<PickupTemplate> list = [] {
        std::vector<PickupTemplate> v;
        for (const Look& l : kLooks) v.push_back({l.path, l.burst});
        return v;
    }();
    return list;
}

void RegisterTemplates() {
    for (const Look& look : kLooks) {
        // Capturing by reference is sound because the loop variable is itself a reference to a
        // static table row. Looping over copies would leave the stored builders with dangling
        // references.
        World::RegisterTemplate(look.path,
                                [&look](Transform* parent) -> GameObject& { return BuildPickup(look, parent); });
        World::RegisterTemplate(look.burst,
                                [&look](Transform* parent) -> GameObject& { return BuildBurst(look, parent); });
    }
}

} // namespace tw::pickups

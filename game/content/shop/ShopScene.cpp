#include "game/ui/SceneNames.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/run/BoatModels.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunPalette.h"
#include "game/content/shop/ShopContent.h"
#include "game/run/BoatBuyingInfo.h"
#include "game/run/BoatBuyingSelection.h"
#include "game/ui/BuyScene.h"
#include "game/ui/SceneNames.h"

#include <array>

namespace tw {
namespace {

constexpr std::array kPrices{0, 600, 1200, 2000};
constexpr float kSpacing = 6.0f;                  // between boats along the row (z)
constexpr float kBoatYaw = -38.0f;                // bows turned a little towards the camera
constexpr glm::vec3 kCameraAt{-9.5f, 2.5f, 0.0f}; // from the row's line, on the rig
constexpr glm::vec3 kLookAt{0.0f, 0.3f, 0.0f};    // the boat in the middle, the far bank above it

// Light falling on the boat in focus: a pool on the water, brighter towards its middle, and a
// faint cone from above.
void BuildSpotlight(Transform* rig) {
    static auto discMesh = std::make_shared<Mesh>(MeshBuilder::Cylinder(1.0f, 0.01f, 40));
    const float radii[] = {2.1f, 1.6f, 1.1f};
    for (int n = 0; n < 3; ++n) {
        auto pool = std::make_shared<Material>("Unlit", glm::vec4(1.0f, 0.95f, 0.78f, 0.16f));
        pool->transparent = true;
        GameObject& disc = CreateGameObject("LightPool" + std::to_string(n), rig);
        disc.transform().SetLocalPosition({0.0f, 0.03f + 0.01f * float(n), 0.0f});
        disc.transform().SetLocalScale({radii[n], 1.0f, radii[n]});
        runart::AddRenderer(disc, discMesh, pool);
    }
    auto beam = std::make_shared<Material>("Unlit", glm::vec4(1.0f, 0.97f, 0.85f, 0.08f));
    beam->transparent = true;
    GameObject& cone = CreateGameObject("LightBeam", rig);
    static auto coneMesh = std::make_shared<Mesh>(MeshBuilder::Cone(2.0f, 9.0f, 40));
    runart::AddRenderer(cone, coneMesh, beam);
}

GameObject& BuildCameraRig() {
    GameObject& sun = CreateGameObject("Directional Light");
    sun.transform().SetLocalEulerAngles({42.0f, 62.0f, 0.0f}); // from behind the camera's left shoulder
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.1f;

    GameObject& rig = CreateGameObject("CameraRig");
    GameObject& cam = CreateGameObject("Main Camera", &rig.transform());
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition(kCameraAt);
    cam.transform().LookAt(kLookAt);
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 40.0f;
    c.farClip = 160.0f;
    c.fogStart = 40.0f;
    c.fogEnd = 140.0f;
    c.clearColor = c.fogColor = palette::Sky;
    BuildSpotlight(&rig.transform());
    return rig;
}

// The river the row floats on, slowly flowing, with a wooded bank behind the boats.
void BuildWater(float rowLength) {
    GameObject& water = CreateGameObject("Water");
    water.transform().SetPosition({0.0f, 0.0f, rowLength * 0.5f});
    auto material = runart::NewWater();
    material->SetFloat(MaterialProperties::FlowSpeed, 0.05f);
    runart::AddRenderer(water, runart::WaterMesh(), material);
    for (int n = -1; n <= 1; ++n) {
        GameObject& bank = CreateGameObject("Bank" + std::to_string(n + 1));
        bank.transform().SetPosition({7.0f, 0.0f, course::kSegmentLength * float(n)});
        runart::AddRenderer(bank, runart::BankMesh(false, n + 1), runart::Solid()).scenery = true;
    }
}

GameObject& BuildShopBoat(int index, Transform* row) {
    GameObject& boat = CreateGameObject("ShopBoat" + std::to_string(index), row);
    boat.transform().SetLocalPosition({0.0f, 0.0f, kSpacing * float(index)});
    boat.transform().SetLocalEulerAngles({0.0f, kBoatYaw, 0.0f});
    BuildBoatModel(index, &boat.transform());
    auto& info = boat.AddComponent<BoatBuyingInfo>();
    info.boatNumber = index;
    info.cost = ShopBoatPrice(index);
    info.nameChinese = BoatModelNameChinese(index);
    info.nameEnglish = BoatModelName(index);
    return boat;
}

} // namespace

// A boat added to the run beyond the table costs 1000 more than the one before it, never nothing.
int ShopBoatPrice(int index) {
    if (index <= 0) return 0;
    const int last = int(kPrices.size()) - 1;
    return index <= last ? kPrices[size_t(index)] : kPrices.back() + 1000 * (index - last);
}

void BuildShopScene() {
    CreateGameObject("BuyScene").AddComponent<BuyScene>();
    GameObject& rig = BuildCameraRig();
    const int count = BoatModelCount();
    BuildWater(kSpacing * float(count - 1));

    GameObject& controller = CreateGameObject(BoatBuyingSelection::kObjectName);
    auto& shop = controller.AddComponent<BoatBuyingSelection>();
    shop.viewCamera = &rig;
    shop.waveHeight = 0.08f;
    shop.waveFrequency = 2.0f;
    GameObject& row = CreateGameObject("Row");
    for (int n = 0; n < count; ++n) shop.allBoats.emplace_back(&BuildShopBoat(n, &row.transform()));
    BuildShopInterface(shop);
}

void RegisterShopContent() { World::RegisterScene(Scenes::Shop, BuildShopScene); }

} // namespace tw

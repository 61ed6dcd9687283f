/*
 * Builds the run scene in code and registers it under its scene name, along with the templates it
 * spawns from. The camera and the scrolling course come first, because the game controller and the
 * boats are given pointers to them. The interface then writes its labels and buttons into the game
 * controller, and the boats are added to its list. The river is a single water surface, while the
 * banks and spawn points belong to a row of segments handed to the scroller.
 */
#include "game/content/run/RunScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/CoursePieces.h"
#include "game/content/run/BoatModels.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunBoats.h"
#include "game/content/run/RunInterface.h"
#include "game/content/run/RunPalette.h"
#include "game/content/run/RunPickups.h"
#include "game/rewards/JOperateFunction.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"
#include "game/run/MusicController.h"
#include "game/run/PlatformController.h"
#include "game/run/RunTuning.h"
#include "game/run/ScrollController.h"
#include "game/run/SmoothFollow.h"
#include "game/run/WaterOrLava.h"
#include "game/ui/MenuScene.h"
#include "game/ui/SceneNames.h"

namespace tw {
namespace {

using namespace course;

void BuildBank(Transform* segment, bool left, int variant) {
    GameObject& bank = CreateGameObject(left ? "BankLeft" : "BankRight", segment);
    bank.SetTag(BoatControllers::kBankTag);
    runart::AddRenderer(bank, runart::BankMesh(left, variant), runart::Solid()).scenery = true;
    auto& box = bank.AddComponent<BoxCollider>();
    float side = left ? -1.0f : 1.0f;
    box.size = {kBankWidth, 3.0f, kSegmentLength};
    // The box's inner face lies exactly on the river's edge: with a half width of 10 and a bank 4
    // wide, the right centre is x = 12 and the box spans 10 to 14. Vertically it runs from -1 to
    // 2, so it reaches below the water line.
    box.center = {side * (kRiverHalfWidth + kBankWidth * 0.5f), 0.5f, kSegmentLength * 0.5f};
}

// Builds one stretch of the course, with its contents in local coordinates so that moving the
// segment carries them all along.
PlatformController& BuildSegment(Transform* course, int index) {
    GameObject& seg = CreateGameObject("Segment" + std::to_string(index), course);
    seg.transform().SetLocalPosition({0.0f, 0.0f, kFirstSegmentZ + kSegmentLength * float(index)});
    Transform* t = &seg.transform();
    // The second index is one ahead, so facing banks never share a variant: segment 2 gets variant
    // 2 on the left and 0 on the right. The remainder keeps both within 0 to 2.
    BuildBank(t, true, index % 3);
    BuildBank(t, false, (index + 1) % 3);
    GameObject& end = CreateGameObject("EndPoint", t);
    // The end point falls on the origin of the next segment, since segments are placed one segment
    // length apart. Changing one distance without the other opens a gap or an overlap.
    end.transform().SetLocalPosition({0.0f, 0.0f, kSegmentLength});
    GameObject& holder = CreateGameObject("Challenges", t);

    auto& pc = seg.AddComponent<PlatformController>();
    pc.endPoint = &end;
    pc.challengeHolder = &holder;
    for (int i = 0; i < kSpawnPointsPerSegment; ++i) {
        GameObject& sp = CreateGameObject("SpawnPoint" + std::to_string(i), t);
        sp.transform().SetLocalPosition({0.0f, 0.0f, kFirstSpawnZ + kSpawnSpacing * float(i)});
        pc.challengeSpawnPoints.emplace_back(&sp);
    }
    // The stretch under the boat at load stays clear: the first fill leaves it as it is.
    pc.skipFirstLoop = index == 0;
    return pc;
}

ScrollController& BuildCourse() {
    GameObject& water = CreateGameObject("Water");
    water.transform().SetPosition({0.0f, 0.0f, 150.0f});
    auto& renderer = runart::AddRenderer(water, runart::WaterMesh(), runart::NewWater());
    auto& look = water.AddComponent<WaterOrLava>();
    // Takes the water from the renderer instead of calling NewWater again, which would make a
    // second material. Water comes first in the list and lava second.
    look.waterTypes = {renderer.material, runart::NewLava()};

    GameObject& course = CreateGameObject("Course");
    auto& scroller = course.AddComponent<ScrollController>();
    scroller.minSpeed = RunTuning::kMinSpeed;
    scroller.maxSpeed = RunTuning::kMaxSpeed;
    // The course stands still after loading, although the minimum speed is already set.
    scroller.speed = 0.0f;
    scroller.challenges = pieces::Pool();
    scroller.powerUpSpawnIn = RunTuning::kSpecialPickupEvery;
    scroller.water = &renderer;
    scroller.waterSpeedFactor = 0.6f;
    // Segments are added in order of rising z, so the back of the list is the farthest one. The
    // last panel must be read after the loop, and back() needs at least one segment.
    for (int i = 0; i < kSegmentCount; ++i) scroller.panels.emplace_back(&BuildSegment(&course.transform(), i));
    scroller.lastPanel = scroller.panels.back();
    return scroller;
}

SmoothFollow& BuildCamera() {
    GameObject& sun = CreateGameObject("Directional Light");
    sun.transform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();

    GameObject& cam = CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 3.2f, -7.5f});
    // The position must be set first, since the view direction is worked out from it.
    cam.transform().LookAt({0.0f, 0.6f, 4.0f});
    auto& c = cam.AddComponent<Camera>();
    c.fieldOfView = 60.0f;
    // The fog is complete at 200, before the far plane cuts at 220. As the fog and clear colours
    // are the same, distant land melts into the sky instead of vanishing at a visible edge.
    c.farClip = 220.0f;
    c.fogStart = 60.0f;
    c.fogEnd = 200.0f;
    c.clearColor = c.fogColor = palette::Sky;
    auto& follow = cam.AddComponent<SmoothFollow>();
    follow.distance = 9.0f;
    follow.height = 4.5f;
    return follow;
}

// The music of the first load plays for the rest of the process; later loads' copies remove
// themselves.
void BuildMusic() {
    GameObject& go = CreateGameObject("MusicController");
    auto& source = go.AddComponent<AudioSource>();
    source.clip = AudioClip::Load("Sounds/Music");
    source.loop = true;
    source.volume = 0.7f;
    go.AddComponent<MusicController>();
}

} // namespace

void BuildRunScene() {
    SmoothFollow& follow = BuildCamera();
    ScrollController& scroller = BuildCourse();

    GameObject& controller = CreateGameObject("GameController");
    auto& gc = controller.AddComponent<GameController>();
    gc.cameraScript = &follow;
    gc.scrollController = &scroller;
    BuildRunInterface(gc);
    for (int i = 0; i < BoatModelCount(); ++i) {
        BoatControllers& boat = BuildRunBoat(i);
        // These links are made while the boat is still inactive, so they are in place before the
        // game controller activates it.
        boat.riverHalfWidth = kRiverHalfWidth;
        boat.speedManager = &scroller;
        boat.gameController = &gc;
        // The list follows the model index: entry i is the boat built from model i. Code that
        // selects a boat by index relies on this order.
        gc.allBoats.emplace_back(&boat.gameObject());
    }
    // Every load of the scene opens at the home screen.
    CreateGameObject("MenuScene").AddComponent<MenuScene>();
    BuildMusic();
    // The host's mini-games (lucky-bag rain, random props) start from here.
    auto& operations = CreateGameObject("JOperateFunction").AddComponent<JOperateFunction>();
    operations.LBR = kLuckyBagRainTemplate;
    operations.RP = kRandomPropsTemplate;
}

// Must run before the run scene is loaded. It stores builder functions under names, and
// BuildRunScene itself runs when the scene is loaded.
void RegisterRunContent() {
    pickups::RegisterTemplates();
    pieces::RegisterTemplates();
    World::RegisterScene(Scenes::Run, BuildRunScene);
}

} // namespace tw

// The standard systems at work in one frame: what each of them does lands in its own phase, in the
// order World.h documents (input before the pointer, contacts before Update, tweens after it, the
// OnGUI pass before the renderer reads the overlay).
#include "tests/engine/ui/UITestSupport.h"

#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Overlay.h"

namespace tw {
namespace {

using Log = std::vector<std::string>;

class Busy : public Component {
public:
    Log* log = nullptr;
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late update"); }
    void OnTriggerEnter(Collider&) override { log->push_back("trigger"); }
    void OnGUI(Overlay& o) override {
        log->push_back("OnGUI");
        o.DrawRect({0, 0, 10, 10}, {0, 0, 0, 1});
    }
};

// Stands in for the renderer: what it finds to draw in the render phase.
class OverlayReader : public WorldSystem {
public:
    Log* log = nullptr;
    void OnRender(World& w) override {
        log->push_back("render " + std::to_string(w.GetSystem<UISystem>()->overlay().commands().size()) + " overlay");
    }
};

using StandardFrame = test::UIWorld;

TEST_F(StandardFrame, EachSystemWorksInItsOwnPhase) {
    InputEvents::Clear();
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas, {200, 100});
    button.onClick.Add([this] { log.push_back(Input::GetKey(Key::Left) ? "Left held" : "Left not yet"); });
    GameObject& boat = CreateGameObject("boat");
    boat.AddComponent<Rigidbody>();
    boat.AddComponent<BoxCollider>();
    boat.AddComponent<Busy>().log = &log;
    GameObject& coin = CreateGameObject("coin");
    coin.AddComponent<SphereCollider>().isTrigger = true;
    DOLocalMoveX(coin.transform(), 0.1f, 0.01f).OnComplete([this] { log.push_back("tween done"); });
    world.AddSystem<OverlayReader>().log = &log;

    InputEvents::KeyDown(Key::Left);
    glm::vec2 at = Centre(button.gameObject());
    ui.PushPointer({true, true, at});
    ui.PushPointer({false, true, at});
    world.Step(1.0 / 60.0);
    EXPECT_EQ(log, (Log{"button clicked", "Left held", "trigger", "start", "update", "tween done", "late update",
                        "OnGUI", "render 1 overlay"}));
    InputEvents::Clear();
}

} // namespace
} // namespace tw

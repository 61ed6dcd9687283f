// One whole frame, recorded: a probe system notes every phase hook it receives, probe components
// note their own hooks, routines and delayed calls, all in one list that is compared with the order
// World.h documents.
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tw;

namespace {
using Log = std::vector<std::string>;
Log g_log;

class PhaseProbe : public WorldSystem {
public:
    void OnInput(World& w) override { Note(w, "input"); }
    void OnPointer(World& w) override { Note(w, "pointer"); }
    void OnHostReplies(World& w) override { Note(w, "host replies"); }
    void OnPhysics(World& w) override { Note(w, "physics"); }
    void OnTweens(World& w) override { Note(w, "tweens"); }
    void OnUI(World& w) override { Note(w, "UI"); }
    void OnRender(World& w) override { Note(w, "render"); }
    void OnEndFrame(World& w) override { Note(w, "end of frame"); }

private:
    // "time" goes in first when the clocks moved since the previous hook.
    void Note(World& w, const char* phase) {
        if (w.time().time != seen_) g_log.push_back("time");
        seen_ = w.time().time;
        g_log.push_back(phase);
    }
    double seen_ = 0.0;
};

class Doomed : public Component {
public:
    void OnDestroy() override { g_log.push_back("destroy"); }
};

// In its first frame: starts, destroys `doomed`, asks for a scene load; its routine and delayed
// call, set up before the frame, come due in that frame.
class Walker : public Component {
public:
    Ref<GameObject> doomed;
    void Start() override { g_log.push_back("start"); }
    void Update() override {
        g_log.push_back("update");
        if (doomed) tw::Destroy(doomed.get());
        if (gameObject().world().activeScene().empty()) gameObject().world().LoadScene("FrameOrderNext");
    }
    void LateUpdate() override { g_log.push_back("late update"); }
    Routine NextFrameNote() {
        co_await NextFrame();
        g_log.push_back("routine");
    }
    void Called() { g_log.push_back("delayed call"); }
};

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    g_log.clear();
    World::RegisterScene("FrameOrderNext", [] { g_log.push_back("scene built"); });
    World world;
    world.AddSystem<PhaseProbe>();
    world.sceneLoaded.Add([](const std::string&) { g_log.push_back("scene loaded"); });
    GameObject& walkerObject = world.CreateObject("walker");
    world.DontDestroyOnLoad(walkerObject);
    Walker& walker = walkerObject.AddComponent<Walker>();
    GameObject& doomed = world.CreateObject("doomed");
    doomed.AddComponent<Doomed>();
    walker.doomed = &doomed;
    walker.StartRoutine(walker.NextFrameNote());
    walker.Invoke(&Walker::Called, 0.0);

    world.Step(1.0 / 60.0);
    EXPECT_EQ(g_log,
              (Log{"input", "pointer", "host replies", "time", "physics", "start", "update", "routine", "delayed call",
                   "tweens", "late update", "UI", "render", "destroy", "scene built", "scene loaded", "end of frame"}));

    g_log.clear();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(g_log, (Log{"input", "pointer", "host replies", "time", "physics", "update", "tweens", "late update",
                          "UI", "render", "end of frame"}));
}

} // namespace

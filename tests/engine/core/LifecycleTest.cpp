// Hook order of components, recorded by a probe and compared as whole sequences.
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tw;

namespace {
// Shared by all probes, so entries of several components interleave in the order in which their
// hooks really ran.
std::vector<std::string> g_log;

// Builds each entry when the hook runs, from the id held at that moment. A test may therefore
// rename a probe after adding it, as long as no hook has run yet.
class Probe : public Component {
public:
    Probe() = default;
    explicit Probe(std::string i) : id(std::move(i)) {}
    std::string id = "p";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The log outlives each fixture, so entries of an earlier test would otherwise stand in front
    // of this test's own.
    void SetUp() override { g_log.clear(); }
    World world;
};
} // namespace

TEST_F(LifecycleTest, FullLifeInOrder) {
    GameObject& go = world.CreateObject("a");
    go.AddComponent<Probe>("a");
    // Both hooks run inside AddComponent, before any step; Start waits for the first frame.
    EXPECT_EQ(g_log, (Log{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (Log{"a.Update", "a.LateUpdate"}));
    g_log.clear();
    Destroy(&go);
    EXPECT_TRUE(g_log.empty()) << "destruction waits for the end of the frame";
    // A Ref taken after the request still finds the object, which stays alive until the step
    // completes its destruction. The same Ref then reads false.
    Ref<GameObject> ref = &go;
    EXPECT_TRUE(ref);
    world.Step(1.0 / 60);
    // No Update or LateUpdate appears: the frame that removes the object already skips it.
    EXPECT_EQ(g_log, (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, BuildScopeWakesAfterFieldsAreSet) {
    {
        // While this scope is open, AddComponent holds Awake and OnEnable back, so the ids
        // assigned after it returns are the ones logged. The closing brace releases them.
        BuildScope build;
        GameObject& go = world.CreateObject("a");
        go.AddComponent<Probe>().id = "first";
        go.AddComponent<Probe>().id = "second";
        EXPECT_TRUE(g_log.empty());
    }
    // Components wake one after the other in the order they were added, each finishing its Awake
    // and OnEnable before the next begins.
    EXPECT_EQ(g_log, (Log{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child itself is never switched off; an inactive parent is enough to hold back its hooks,
    // Awake included.
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(g_log.empty());
    world.Step(1.0 / 60);
    EXPECT_TRUE(g_log.empty()) << "no Start or Update while inactive";
    parent.SetActive(true);
    // Waking happens inside SetActive, while Start still waits for the next step.
    EXPECT_EQ(g_log, (Log{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (Log{"c.Start", "c.Update", "c.LateUpdate"}));
    g_log.clear();
    // Off and on again with no step between them: each switch still gets its hook, so the hooks do
    // not depend on a comparison of states at the next frame.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(g_log, (Log{"c.OnDisable", "c.OnEnable"})) << "Awake and Start run once";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Without this guard the second step would add another probe, and its Awake and
            // OnEnable would join the log checked below.
            if (done) return;
            done = true;
            gameObject().AddComponent<Probe>("late");
        }
        bool done = false;
    };
    world.CreateObject("s").AddComponent<Spawner>();
    world.Step(1.0 / 60);
    // The new probe wakes within the running frame but gets no LateUpdate from it, although that
    // phase comes after Update.
    EXPECT_EQ(g_log, (Log{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndSkipObjectsBeingDestroyed) {
    GameObject& a = world.CreateObject("a");
    a.AddComponent<Probe>("a");
    world.CreateObject("b").AddComponent<Probe>("b");
    world.Step(1.0 / 60);
    g_log.clear();
    Destroy(&a);
    world.Step(1.0 / 60);
    // Object a was created first, yet its entries come last: the updates pass over it, and its
    // teardown waits until b has had its LateUpdate.
    EXPECT_EQ(g_log, (Log{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentKeepsAwakeButSkipsUpdate) {
    GameObject& go = world.CreateObject("a");
    auto& p = go.AddComponent<Probe>();
    // Gets Start and the first updates out of the way, so the cleared log shows only what
    // disabling does.
    world.Step(1.0 / 60);
    g_log.clear();
    p.SetEnabled(false);
    world.Step(1.0 / 60);
    EXPECT_EQ(g_log, (Log{"p.OnDisable"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    // Registration is static and the builder receives no world; the free CreateGameObject puts the
    // object into the world that is loading the scene.
    World::RegisterScene("one", [] { CreateGameObject("fromOne").AddComponent<Probe>("one"); });
    World::RegisterScene("two", [] { CreateGameObject("fromTwo").AddComponent<Probe>("two"); });
    GameObject& keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    std::vector<std::string> loaded;
    world.sceneLoaded.Add(
        [&](const std::string& n) { loaded.push_back(n + ":" + std::to_string(world.ObjectCount())); });
    // Only a request: the active scene stays empty until the step carries out the load.
    world.LoadScene("one");
    EXPECT_EQ(world.activeScene(), "");
    world.Step(1.0 / 60);
    EXPECT_EQ(world.activeScene(), "one");
    // Drops the Awake and OnEnable logged while scene one was being built.
    g_log.clear();
    world.LoadScene("two");
    world.Step(1.0 / 60);
    // Scene one still gets its whole frame before it is torn down, and only then is scene two
    // built. The Start of two falls in the next frame.
    EXPECT_EQ(g_log, (Log{"one.Start", "one.Update", "one.LateUpdate", "one.OnDisable", "one.OnDestroy", "two.Awake",
                          "two.OnEnable"}));
    // Each count is the keeper plus the new scene's single object. A 2 on the second load shows
    // that fromOne was already gone when the listener ran.
    EXPECT_EQ(loaded, (Log{"one:2", "two:2"}));
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(world.Find("fromOne"), nullptr);
}

TEST_F(LifecycleTest, TemplatesKeepLocalLayoutAndLookupsHonourActivity) {
    World::RegisterTemplate("Test/Piece", [](Transform* parent) -> GameObject& {
        GameObject& root = CreateGameObject("Piece", parent);
        GameObject& rock = CreateGameObject("Rock", &root.transform());
        rock.transform().SetLocalPosition({1, 0, 2});
        rock.SetTag("Obstacle");
        rock.AddComponent<Probe>().id = "rock";
        return root;
    });
    GameObject& seg = world.CreateObject("Segment");
    seg.transform().SetLocalPosition({0, 0, 30});
    GameObject* piece = world.Instantiate("Test/Piece", &seg.transform());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform().parent(), &seg.transform());
    GameObject* rock = world.Find("Segment/Piece/Rock");
    ASSERT_NE(rock, nullptr);
    // Local offsets add up along the parents: z is 30 from the segment, 0 from the piece and 2
    // from the rock, giving 32.
    EXPECT_EQ(rock->transform().position(), glm::vec3(1, 0, 32));
    EXPECT_EQ(world.FindWithTag("Obstacle"), rock);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), rock->GetComponent<Probe>());
    // Only the piece is switched off, but the rock below it drops out of lookups by name, tag and
    // type. Passing true to the type lookup brings inactive objects back in.
    piece->SetActive(false);
    EXPECT_EQ(world.Find("Rock"), nullptr);
    EXPECT_EQ(world.FindWithTag("Obstacle"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(world.Instantiate("Test/Missing"), nullptr);
}

TEST_F(LifecycleTest, ChildCreatedUnderADyingParentDiesWithIt) {
    struct MakesChildOnDestroy : Component {
        // Puts a new object under one that is already being torn down, so the removal has to cope
        // with children that appear while it runs.
        void OnDestroy() override { CreateGameObject("orphan", &transform()).AddComponent<Probe>("orphan"); }
    };
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<MakesChildOnDestroy>();
    world.Step(1.0 / 60);
    Destroy(&parent);
    world.Step(1.0 / 60);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The orphan's whole life fits in one step: it wakes on creation, never reaches Start, and
    // goes with its parent.
    EXPECT_EQ(g_log, (Log{"orphan.Awake", "orphan.OnEnable", "orphan.OnDisable", "orphan.OnDestroy"}));
}

// `->` on a Ref whose target is gone is a bug in the caller: debug builds stop there.
TEST(RefDeathTest, ArrowOnAGoneTargetAssertsInDebugBuilds) {
    // This style runs the test binary again for the death check instead of continuing in a bare
    // fork, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World world;
    Ref<GameObject> ref = &world.CreateObject("gone");
    EXPECT_EQ(ref->name(), "gone");
    Destroy(ref.get());
    world.Step(1.0 / 60);
    ASSERT_FALSE(ref);
    // With NDEBUG defined the macro simply executes the statement and expects no death, so the
    // result is discarded and never dereferenced.
    EXPECT_DEBUG_DEATH((void)ref.operator->(), "no live target");
}

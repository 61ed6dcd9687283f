/*
 * Checks when trigger contacts fire, who receives them and in what order, by stepping small worlds
 * and comparing the whole event log. Probes append one "receiver<other" entry per call, and Take
 * empties the log, so each comparison covers the frames since the last take. Contacts are worked
 * out before components update, and a pair reports when it starts to touch, not while it stays in
 * touch. Tests that expect a second report must therefore separate the pair for a frame or switch
 * a collider off and on.
 */
#include "PhysicsTestKit.h"

#include <cctype>

namespace tw::test {
namespace {

using TriggerContacts = PhysicsTest;

TEST_F(TriggerContacts, EnterFiresOnceWhileTouchingAndAgainAfterSeparating) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    Pad("coin", {5, 0, 0});
    Frame();
    EXPECT_EQ(Take(), Events{});

    boat.transform().SetPosition({4.5f, 0, 0});
    Frame(3);
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));

    // The frame spent apart ends the contact. A direct move from 4.5 to 5.2 would overlap the coin
    // at both passes and report nothing new.
    boat.transform().SetPosition({0, 0, 0});
    Frame();
    boat.transform().SetPosition({5.2f, 0, 0});
    Frame(2);
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));
}

TEST_F(TriggerContacts, ContactIsSeenTheFrameAfterTheMove) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    Pad("coin", {3, 0, 0});
    struct Mark : Component {
        Events* log;
        void Update() override { log->push_back("update"); }
    };
    boat.AddComponent<Mark>().log = &events;
    Frame();
    boat.transform().SetPosition({3, 0, 0}); // moved after this frame's contact phase
    Frame();
    // The first update belongs to the frame before the move. In the second frame the contact comes
    // ahead of the update, which shows the order of the two phases.
    EXPECT_EQ(Take(), (Events{"update", "boat<coin", "coin<boat", "update"}));
}

// A pair fires when at least one side is a trigger and at least one side has a body or is a
// controller; both sides then receive the event.
struct RuleCase {
    const char* name;
    bool moverTrigger;
    bool moverHasBody; // false: a plain static collider
    bool moverIsController;
    bool otherTrigger;
    bool otherHasBody;
    bool fires;
};

class TriggerRules : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {};

// The two shapes overlap from the start in each case, so the flags alone decide the result.
// Running two frames also catches a contact that reports twice.
TEST_P(TriggerRules, PairFiresOnlyWithATriggerAndAMovingSide) {
    const RuleCase& c = GetParam();
    GameObject& a = Make("a", {0, 0, 0});
    if (c.moverHasBody) a.AddComponent<Rigidbody>();
    if (c.moverIsController)
        a.AddComponent<CharacterController>().isTrigger = c.moverTrigger;
    else
        Box(a, glm::vec3(1.0f), c.moverTrigger);
    AddProbe(a);
    GameObject& b = Make("b", {0.5f, 0, 0});
    if (c.otherHasBody) b.AddComponent<Rigidbody>();
    Sphere(b, 0.5f, c.otherTrigger);
    AddProbe(b);
    Frame(2);
    Events expected = c.fires ? Events{"a<b", "b<a"} : Events{};
    EXPECT_EQ(Take(), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRules,
    ::testing::Values(RuleCase{"body vs static trigger", false, true, false, true, false, true},
                      RuleCase{"trigger body vs static solid", true, true, false, false, false, true},
                      RuleCase{"solid body vs static solid", false, true, false, false, false, false},
                      RuleCase{"static trigger vs static trigger", true, false, false, true, false, false},
                      RuleCase{"controller vs static trigger", false, false, true, true, false, true},
                      RuleCase{"trigger body vs trigger body", true, true, false, true, true, true},
                      RuleCase{"solid body vs solid body", false, true, false, false, true, false}),
    [](const auto& info) {
        // The test framework accepts just letters, digits and underscores in these names, so "body
        // vs static trigger" becomes "body_vs_static_trigger". The cast matters because isalnum is
        // undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TriggerContacts, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    // The hull has no body of its own and so belongs to the boat's. It is a trigger in the same
    // place as the boat's box, so sharing a body is all that keeps the pair silent.
    GameObject& hull = Make("hull", {0, 0, 0}, &boat.transform());
    Box(hull, glm::vec3(1.0f), true);
    AddProbe(hull);
    Frame(2);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(TriggerContacts, DeliveredToEveryComponentOfTheColliderAndBodyObjects) {
    GameObject& boat = Make("boat", {0, 0, 0});
    boat.AddComponent<Rigidbody>();
    AddProbe(boat);
    GameObject& hull = Make("hull", {0, 0, 0}, &boat.transform());
    Box(hull);
    AddProbe(hull);
    AddProbe(hull);
    GameObject& coin = Pad("coin", {0, 0, 0.8f});
    AddProbe(coin);
    Frame();
    // The collider's own object comes first, once per probe, then the object holding its body,
    // then the other side. The coin is told about hull, the object with the collider, and not
    // about boat.
    EXPECT_EQ(Take(), (Events{"hull<coin", "hull<coin", "boat<coin", "coin<hull", "coin<hull"}));
}

TEST_F(TriggerContacts, DisabledColliderTakesNoPartAndFiresAgainWhenReenabledWhileTouching) {
    Mover("boat", {0, 0, 0});
    GameObject& coin = Pad("coin", {0.5f, 0, 0});
    auto* col = coin.GetComponent<BoxCollider>();
    col->SetEnabled(false);
    Frame(2);
    EXPECT_EQ(Take(), Events{});

    col->SetEnabled(true);
    Frame(2);
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));

    // Both switches happen between two passes, so no pass ever sees the collider disabled, yet the
    // old contact must still be forgotten.
    col->SetEnabled(false);
    col->SetEnabled(true); // never separated, but a fresh enable is a fresh contact
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));

    coin.SetActive(false);
    Frame();
    coin.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));
}

TEST_F(TriggerContacts, HandlerDestroyingObjectsDropsTheirPendingDeliveries) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    Ref<GameObject> coins[2] = {&Pad("coinA", {0, 0, 0.6f}), &Pad("coinB", {0, 0, -0.6f})};
    // Both coins touch the boat in the same pass, so two contacts are waiting when the first call
    // destroys both. The other coin's events and the first coin's own reply must all be dropped,
    // leaving one entry.
    boat.GetComponent<Probe>()->onEnter = [&](Collider&) {
        for (auto& c : coins) // the other coin goes before its own contact is delivered
            if (GameObject* go = c.get()) tw::Destroy(go);
    };
    Frame();
    Events e = Take();
    ASSERT_EQ(e.size(), 1u);
    // Which coin is met first is not fixed, so this tests just the start of the entry; rfind from
    // position 0 is a prefix test.
    EXPECT_EQ(e[0].rfind("boat<coin", 0), 0u) << e[0];
    EXPECT_FALSE(coins[0]);
    EXPECT_FALSE(coins[1]);
    EXPECT_EQ(physics.colliderCount(), 1u);
    Frame();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(TriggerContacts, HandlerDestroyingItsOwnObjectStopsTheRestOfItsComponents) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    GameObject& coin = Pad("coin", {0, 0, 0.6f});
    // The reaction goes on the first probe, before the second is added. That probe records and
    // then destroys the coin, so the second one is never called, while both of the boat's probes
    // have already been served.
    coin.GetComponent<Probe>()->onEnter = [&](Collider&) { tw::Destroy(&coin); };
    AddProbe(coin);
    AddProbe(boat);
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<coin", "boat<coin", "coin<boat"}));
}

TEST_F(TriggerContacts, HandlerDisablingTheOtherColliderPassesThroughIt) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    GameObject& rock = Pad("rock", {0, 0, 0.6f});
    // The boat is served first, so disabling the rock here cancels the rock's own event, and one
    // entry remains even after three frames.
    boat.GetComponent<Probe>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
    Frame(3);
    EXPECT_EQ(Take(), Events{"boat<rock"});
    rock.GetComponent<BoxCollider>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<rock"}));
}

TEST_F(TriggerContacts, HandlerMovingTheBodyIsSeenNextFrame) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    Pad("a", {0, 0, 0.6f});
    Pad("b", {10, 0, 0});
    // The move does not cancel the delivery under way, so a still hears of the boat; b has to wait
    // for the next pass.
    boat.GetComponent<Probe>()->onEnter = [&](Collider& other) {
        if (other.gameObject().name() == "a") boat.transform().SetPosition({10, 0, 0.2f});
    };
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<a", "a<boat"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<b", "b<boat"}));
}

TEST_F(TriggerContacts, StaticColliderMovedOrResizedIsRefreshed) {
    Mover("boat", {0, 0, 0});
    GameObject& seg = Make("segment", {0, 0, 10});
    GameObject& coin = Pad("coin", {0, 0, 10});
    // The contact below needs the coin to keep its world place when it is parented, leaving it at
    // offset 0 in the segment. It then lands at z 0.9, overlapping the boat by 0.1.
    coin.transform().SetParent(&seg.transform());
    Frame();
    seg.transform().SetPosition({0, 0, 0.9f}); // the child moves with its parent
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));

    GameObject& wide = Pad("wide", {0, 0, -3});
    Frame();
    // The box grows from z -3.5..-2.5 to -6..0 and now reaches the boat. The coin is still
    // touching, so it adds nothing to the log.
    wide.GetComponent<BoxCollider>()->size = {1, 1, 6}; // no move: the edited field is noticed
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<wide", "wide<boat"}));
}

TEST_F(TriggerContacts, RemovingTheBodyStopsTheCollidersMoving) {
    GameObject& boat = Mover("boat", {0, 0, 5});
    Pad("coin", {0, 0, 0});
    // Without an active body the boat counts as static, and two static colliders never report even
    // when they overlap. Enabling the body later fires the contact with no further move.
    boat.GetComponent<Rigidbody>()->SetEnabled(false);
    Frame();
    boat.transform().SetPosition({0, 0, 0.5f});
    Frame(2);
    EXPECT_EQ(Take(), Events{});
    boat.GetComponent<Rigidbody>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<coin", "coin<boat"}));
}

TEST(PhysicsAdoption, SystemAddedAfterTheCollidersTakesThemIn) {
    World world;
    Events events;
    GameObject& boat = world.CreateObject("boat");
    boat.AddComponent<Rigidbody>();
    boat.AddComponent<BoxCollider>();
    boat.AddComponent<Probe>().log = &events;
    GameObject& coin = world.CreateObject("coin");
    coin.AddComponent<SphereCollider>().isTrigger = true;
    // The system is added last on purpose: it must pick up colliders that already exist. The coin
    // has no probe, so there is one entry.
    world.AddSystem<Physics>();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(events, Events{"boat<coin"});
}

TEST(PhysicsAbsent, CollidersWithoutASystemDoNothing) {
    World world;
    GameObject& go = world.CreateObject("cc");
    auto& cc = go.AddComponent<CharacterController>();
    go.AddComponent<BoxCollider>().SetEnabled(false);
    world.Step(1.0 / 60.0);
    // With no physics system there is nothing to collide with, so the move is applied in full and
    // no flags are set.
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(go.transform().position(), glm::vec3(1, 0, 0));
    // Starts with one entry to show that the query empties the vector even when there is nothing
    // to search.
    std::vector<Collider*> out{nullptr};
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10, out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

// One long move between two passes: a body carried through thin pads, or pads carried past a body,
// meets each on the way, in the order met; what was placed (moved farther than the sweep limit, or
// enabled since the last pass) is only tested where it ends up.
TEST_F(TriggerContacts, ALongMoveMeetsWhatItPassesOnTheWay) {
    struct Case {
        const char* name;
        bool moveBody;   // else the pads move, as a course does
        float distance;  // along +z
        bool placedPads; // the pads are created in the frame of the move
        Events expected;
    };
    const Case cases[] = {
        {"body through pads", true, 10.0f, false, {"boat<near", "near<boat", "boat<far", "far<boat"}},
        {"pads past the body", false, 10.0f, false, {"boat<near", "near<boat", "boat<far", "far<boat"}},
        {"a placement", false, 30.0f, false, {}},
        {"new pads", false, 10.0f, true, {}},
    };
    for (const Case& c : cases) {
        GameObject& boat = Mover("boat", {0, 0, 0});
        GameObject& course = Make("course", {0, 0, 0});
        auto pads = [&] {
            // Created far one first: the order of the events is the order of meeting.
            Pad("far", {0, 0, c.moveBody ? 6.0f : -6.0f}, true).transform().SetParent(&course.transform(), true);
            // The body passes z 3 and then 6 and stops at 10; the pads slide from -3 and -6 to 7
            // and 4. Neither end position touches, so any event must come from the path between.
            Pad("near", {0, 0, c.moveBody ? 3.0f : -3.0f}, true).transform().SetParent(&course.transform(), true);
            for (BoxCollider* b : course.GetComponentsInChildren<BoxCollider>()) b->size = {1, 1, 0.2f};
        };
        if (!c.placedPads) pads();
        Frame();
        // Pads made after the first frame have no earlier position to sweep from, so they are
        // tested only at 7 and 4.
        if (c.placedPads) pads();
        if (c.moveBody)
            boat.transform().SetPosition({0, 0, c.distance});
        else
            course.transform().SetPosition({0, 0, c.distance});
        Frame();
        EXPECT_EQ(Take(), c.expected) << c.name;
        tw::Destroy(&boat);
        tw::Destroy(&course);
        // Destroyed objects last until the end of a frame, so this clears the scene before the
        // next case builds its own.
        Frame();
    }
}

TEST_F(TriggerContacts, FallingBodyIntegratesGravityInGameTime) {
    GameObject& rock = Make("rock", {0, 10, 0});
    auto& rb = rock.AddComponent<Rigidbody>();
    rb.isKinematic = false;
    rb.useGravity = true;
    Frame(60);
    // Speed is updated before position, so 60 steps fall 0.5 * g * (60 * 61) / 3600, about 4.99.
    // Updating position first would give 59 / 60 and miss by about 0.16, well outside the
    // tolerance.
    EXPECT_NEAR(rock.transform().position().y, 10.0f - 0.5f * 9.81f * (61.0f / 60.0f), 0.05f);
    world.time().timeScale = 0.0f;
    float y = rock.transform().position().y;
    Frame(10);
    // The rock is still falling at full speed when time stops, so exact equality shows that a
    // scaled step of zero moves it not at all.
    EXPECT_EQ(rock.transform().position().y, y);
}

} // namespace
} // namespace tw::test

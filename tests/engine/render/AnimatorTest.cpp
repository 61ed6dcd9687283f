/*
 * Builds small animation clips and controllers in code, steps a World by hand and compares the
 * state names, poses and log text that come out. The boat tests share a fixture that holds one
 * animated boat with a child model: a test sets triggers, then calls Run, which advances the world
 * and reads the child's roll after each frame. A trigger therefore shows its effect only after a
 * step. The last two tests stand apart from the fixture: one animates a UI panel, the other
 * samples a curve with no world at all.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

// A boat that tips over on "Over" and rights itself on "Revive", then idles again.
std::shared_ptr<AnimatorController> BoatController() {
    auto over = std::make_shared<AnimationClip>("Over");
    // The roll goes from 0 to 90 degrees in 0.5 s, which is 18 degrees for each 0.1 s frame; the
    // expected strings below rest on this.
    over->Key("Model", AnimProperty::LocalEulerAngles, 0.0f, {0, 0, 0}, AnimInterp::Linear)
        .Key("Model", AnimProperty::LocalEulerAngles, 0.5f, {0, 0, 90}, AnimInterp::Linear);
    auto revive = std::make_shared<AnimationClip>("Revive");
    revive->Key("Model", AnimProperty::LocalEulerAngles, 0.0f, {0, 0, 90}, AnimInterp::Linear)
        .Key("Model", AnimProperty::LocalEulerAngles, 0.3f, {0, 0, 0}, AnimInterp::Linear);
    auto c = std::make_shared<AnimatorController>();
    // The third argument of AddState names the state that follows when the clip ends. "Over" has
    // none, so it holds its last pose until a trigger moves it on.
    c->AddState("Idle", nullptr)
        .AddState("Over", over)
        .AddState("Revive", revive, "Idle")
        .AddTransition("Idle", "Over", "Over")
        .AddTransition("Over", "Revive", "Revive");
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Log::Clear();
        boat = &world.CreateObject("Boat");
        model = &world.CreateObject("Model", &boat->transform());
        anim = &boat->AddComponent<Animator>();
        anim->controller = BoatController();
        world.Step(0.1); // started
    }
    // Steps and records "state roll" after each frame.
    std::vector<std::string> Run(int frames, double dt = 0.1) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            // Rounding keeps float noise out of the strings: a roll of 17.9999 reads as 18, where
            // a plain cast would give 17.
            out.push_back(anim->currentState() + " " +
                          std::to_string(int(std::lround(model->transform().localEulerAngles().z))));
        }
        return out;
    }
    World world;
    GameObject* boat;
    GameObject* model;
    Animator* anim;
};

TEST_F(AnimatorTest, TriggersDriveTheClipsAndTheEndStates) {
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("Over");
    // The trigger is taken and the clip advanced within the same step, so the first frame already
    // shows 18. The fifth reaches 90, and the state then stays put.
    EXPECT_EQ(Run(7),
              (std::vector<std::string>{"Over 18", "Over 36", "Over 54", "Over 72", "Over 90", "Over 90", "Over 90"}));
    EXPECT_TRUE(anim->IsStateFinished());
    anim->SetTrigger("Revive");
    // The revive clip plays to its end pose, then the state moves on to Idle and the pose stays.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"Revive 60", "Revive 30", "Idle 0", "Idle 0", "Idle 0"}));
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatTakesIt) {
    anim->SetTrigger("Revive"); // nothing goes from Idle on "Revive": it stays set
    Run(2);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(anim->IsTriggerSet("Revive"));
    anim->SetTrigger("Over");
    Run(1);
    EXPECT_EQ(anim->currentState(), "Over");
    // One step takes one transition: "Revive" was set during the previous step too, yet that step
    // ended in "Over". The move now comes 0.1 s into a 0.5 s clip, so a transition does not wait
    // for the clip to end.
    Run(1);
    EXPECT_EQ(anim->currentState(), "Revive") << "the waiting trigger fires from the state that takes it";

    anim->SetTrigger("Over");
    anim->ResetTrigger("Over");
    EXPECT_FALSE(anim->IsTriggerSet("Over"));
}

TEST_F(AnimatorTest, DisabledAnimatorIgnoresTriggersAndRestartsWhenEnabled) {
    anim->SetTrigger("Over");
    Run(2);
    anim->SetEnabled(false);
    anim->SetTrigger("Revive");
    // A trigger set while disabled is dropped at once, not stored for later; otherwise it could
    // fire after the animator is enabled again.
    EXPECT_FALSE(anim->IsTriggerSet("Revive"));
    Run(3);
    EXPECT_EQ(anim->currentState(), "Over");
    anim->SetEnabled(true);
    // Enabling returns to the first state immediately, before any step.
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetTrigger("Over");
    // A roll of 18 proves that the clip starts again from zero and does not resume from the two
    // frames played earlier.
    EXPECT_EQ(Run(1).back(), "Over 18");
}

TEST_F(AnimatorTest, RealTimeAnimatorPlaysWhilePaused) {
    // The time scale is global, so it must be set back to 1 before the test ends or later tests
    // would run paused. The checks in between are EXPECTs, which let the test reach that line even
    // when they fail.
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("Over");
    // Triggers still work at time scale 0: the state changes to "Over" while the clip stays at its
    // first key.
    EXPECT_EQ(Run(2).back(), "Over 0") << "game time stands still";
    anim->updateRealTime = true;
    EXPECT_EQ(Run(1).back(), "Over 18");
    Time::SetTimeScale(1.0f);
}

TEST(AnimatorUiTest, AlphaAndAnchoredPositionKeysSlideAGroup) {
    World world;
    GameObject& panel = world.CreateObject("Panel");
    auto& rt = panel.AddComponent<RectTransform>();
    auto in = std::make_shared<AnimationClip>("In");
    // An empty path means the animator's own object. The last key names a child that does not
    // exist, which must log a message without stopping the other curves.
    in->Key("", AnimProperty::AnchoredPosition, 0.0f, {0, -1000, 0}, AnimInterp::Linear)
        .Key("", AnimProperty::AnchoredPosition, 0.4f, {0, 0, 0}, AnimInterp::Linear)
        .Key("", AnimProperty::Alpha, 0.0f, 0.0f, AnimInterp::Linear)
        .Key("", AnimProperty::Alpha, 0.4f, 1.0f, AnimInterp::Linear)
        .Key("Missing/Child", AnimProperty::LocalScale, 0.0f, {1, 1, 1});
    auto c = std::make_shared<AnimatorController>();
    // An empty source state lets the transition start from whatever state is current, here
    // "Hidden".
    c->AddState("Hidden", nullptr).AddState("In", in).AddTransition("", "Show", "In");
    auto& anim = panel.AddComponent<Animator>();
    anim.controller = c;
    world.Step(0.1);
    anim.SetTrigger("Show");
    world.Step(0.2);
    // The test adds no CanvasGroup itself, so the pointer is checked before its alpha is read. At
    // 0.2 s of 0.4 s both curves are halfway: alpha 0.5 and y -500.
    auto* group = panel.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(rt.anchoredPosition().y, -500.0f, 1e-2f);
    world.Step(0.4);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(rt.anchoredPosition().y, 0.0f, 1e-3f);
    ASSERT_FALSE(Log::Pending().empty());
    EXPECT_EQ(Log::Pending().back().text, "animator: Panel has no child \"Missing/Child\"");
}

TEST(AnimationClipTest, SamplesHoldTheEndsAndEase) {
    AnimationClip clip;
    clip.Key("", AnimProperty::LocalPosition, 1.0f, {10, 0, 0}, AnimInterp::Linear)
        .Key("", AnimProperty::LocalPosition, 0.0f, {0, 0, 0}, AnimInterp::Linear) // added out of order
        .Key("", AnimProperty::LocalPosition, 2.0f, {20, 0, 0}, AnimInterp::Step);
    // The three keys share a path and a property, so they land in one curve, sorted by time.
    const AnimCurve& c = clip.curves.front();
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    EXPECT_FLOAT_EQ(AnimationClip::Sample(c, -1.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(AnimationClip::Sample(c, 0.5f).x, 5.0f);
    // The interpolation belongs to the key being approached: the Step key at 2.0 governs the span
    // from 1.0 to 2.0, so 10 holds until then.
    EXPECT_FLOAT_EQ(AnimationClip::Sample(c, 1.5f).x, 10.0f) << "a step key holds the previous value";
    EXPECT_FLOAT_EQ(AnimationClip::Sample(c, 9.0f).x, 20.0f);
}

} // namespace
} // namespace tw

/*
 * Runs single tweens in a world stepped by hand and checks values, callbacks and lifetime. A
 * shortcut starts a tween on a component, the chained setters shape it, and Steps advances the
 * world that drives it. Results are read back from the component, from the returned handle and
 * from the fixture's log, where Note records callbacks in the order they ran. Where a value is
 * checked part-way, the frame lengths and easing are picked so that it can be worked out by hand.
 * The last test does without a tween system.
 */
#include "TweenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using test::TweenWorld;
using ::testing::ElementsAre;

using TweenTest = TweenWorld;

TEST_F(TweenTest, RunsToItsEndValueAndCompletesOnce) {
    GameObject& go = CreateGameObject("A");
    Tween t = DOScale(go.transform(), 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    // Two frames of 0.25 s are half of the 1 s tween, and half-way from 1 to 2 is 1.5.
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.5f);
    EXPECT_TRUE(t.IsPlaying());
    Steps(2, 0.25);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(t.IsActive());
    // These frames come after the end. They would show a second "done" if a finished tween were
    // still advanced.
    Steps(3, 0.25);
    EXPECT_THAT(log, ElementsAre("done"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OvershootingEaseSnapsToTheEnd) {
    GameObject& go = CreateGameObject("A");
    DOScale(go.transform(), 1.0f, 0.3f).SetEase(Ease::InOutBack);
    DOLocalMoveY(go.transform(), 7.0f, 0.3f).SetEase(Ease::OutBounce);
    // 18 frames of 1/60 come to about 0.3 s. The 19th puts the time past the end whichever way the
    // rounding fell.
    Steps(19, 1.0 / 60.0); // float frame times sum a hair away from 0.3
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(0, 7, 0));
}

// Three frames of 0.1f sum a hair short of 0.3f, and 0.7 + (0.1 - 0.7) is a hair off 0.1 in float:
// the tween still ends on the third frame, exactly on its end value.
TEST_F(TweenTest, AFinishedTweenEndsOnItsFrameExactlyOnItsEndValue) {
    GameObject& go = CreateGameObject("A");
    auto& img = go.AddComponent<Image>();
    img.color.a = 0.7f;
    Tween t = DOFade(img, 0.1f, 0.3f).SetEase(Ease::Linear).OnComplete(Note("done"));
    // Two frames cover 0.2 of the 0.3 s, so the tween must still be active here; the check guards
    // against a tolerance that ends tweens a whole frame early.
    Steps(2, 0.1);
    EXPECT_TRUE(t.IsActive());
    Steps(1, 0.1);
    EXPECT_EQ(img.color.a, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_THAT(log, ElementsAre("done"));
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroAndGameTimeHolds) {
    GameObject& a = CreateGameObject("real");
    GameObject& b = CreateGameObject("game");
    DOLocalMoveX(a.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetClock(Clock::Real);
    DOLocalMoveX(b.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetClock(Clock::Game);
    world.time().timeScale = 0.0f;
    // Both tweens get the same two frames. At time scale 0 the real one covers 0.5 s and reaches
    // 5, while the game one gets no time at all.
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 0.0f);
    world.time().timeScale = 2.0f;
    // At time scale 2 the same 0.25 s frame counts as 0.5 s of game time, taking that tween from 0
    // to 5. The real one adds its plain 0.25 s: 5 + 2.5 = 7.5.
    Steps(1, 0.25);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 7.5f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 5.0f);
}

TEST_F(TweenTest, ZeroLengthSetsTheEndValueAndCompletes) {
    GameObject& go = CreateGameObject("A");
    auto& group = go.AddComponent<CanvasGroup>();
    Tween t = DOFade(group, 0.0f, 0.0f).OnUpdate(Note("update")).OnComplete(Note("done"));
    // Loops without length would never use up the frame's time, so an endless one also has to end
    // on its first frame. It stops at the end value 3, not back at 1 as a yoyo pass might leave
    // it.
    Tween looped = DOScale(go.transform(), 3.0f, 0.0f).SetLoops(-1, LoopType::Yoyo);
    Steps(1, 1.0 / 60.0);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(go.transform().localScale(), glm::vec3(3.0f));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(looped.IsActive());
    // A tween without length still reports one update, and that comes before its completion.
    EXPECT_THAT(log, ElementsAre("update", "done"));
}

TEST_F(TweenTest, DelayCountsOnTheTweensClockAndCarriesOver) {
    GameObject& go = CreateGameObject("A");
    DOLocalMoveX(go.transform(), 8.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetClock(Clock::Real);
    world.time().timeScale = 0.0f;
    Steps(1, 0.25);
    EXPECT_EQ(go.transform().localPosition().x, 0.0f);
    go.transform().SetLocalPosition({4, 0, 0}); // the start value is read when the delay ends
    // 0.25 + 0.3 = 0.55 s, which is 0.05 s beyond the delay. That rest goes into the move: from 4
    // to 8 it covers 4 * 0.05 and stands at 4.2.
    Steps(1, 0.3);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 4.0f + 4.0f * 0.05f);
}

TEST_F(TweenTest, ADelayEndsOnTheFrameItsTimeIsUp) {
    GameObject& go = CreateGameObject("A");
    DOLocalMoveX(go.transform(), 8.0f, 1.0f).SetDelay(0.3f).OnUpdate(Note("moving"));
    Steps(2, 0.1);
    EXPECT_TRUE(log.empty());
    Steps(1, 0.1); // 3 x 0.1f falls a hair short of 0.3f
    EXPECT_THAT(log, ElementsAre("moving"));
}

// One looping move from 0 to 10 with passes of 1 s: the loop settings, the time to look at it and
// the x expected then.
struct LoopCase {
    int loops;
    LoopType type;
    double at;
    float x;
};

TEST_F(TweenTest, LoopsCarryLeftOverTimeIntoTheNextLoop) {
    const LoopCase cases[] = {
        {2, LoopType::Yoyo, 0.5, 5.0f},     {2, LoopType::Yoyo, 1.25, 7.5f},  {2, LoopType::Yoyo, 1.75, 2.5f},
        {2, LoopType::Yoyo, 3.0, 0.0f},     {3, LoopType::Yoyo, 9.0, 10.0f},  {2, LoopType::Restart, 1.25, 2.5f},
        {2, LoopType::Restart, 5.0, 10.0f}, {-1, LoopType::Yoyo, 3.25, 7.5f}, {-1, LoopType::Restart, 6.5, 5.0f},
    };
    // Yoyo for 2 loops at 1.25 s is 0.25 s into the way back, so 7.5; Restart at the same time is
    // 0.25 s into a new pass, so 2.5. A finished yoyo rests at 0 after an even number of loops and
    // at 10 after an odd one.
    for (const LoopCase& c : cases) {
        GameObject& go = CreateGameObject("A");
        Tween t = DOLocalMoveX(go.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // The times are multiples of 0.25, which binary fractions hold exactly, so the cast loses
        // nothing.
        Steps(int(c.at / 0.25), 0.25);
        EXPECT_FLOAT_EQ(go.transform().localPosition().x, c.x)
            << c.loops << " loops, type " << int(c.type) << ", at " << c.at;
        // A pass lasts 1 s, so the loop count is also the total length in seconds. A negative
        // count never ends.
        EXPECT_EQ(t.IsActive(), c.loops < 0 || c.at < c.loops) << c.at;
        // The endless cases are still running here, and each case is to begin without tweens left
        // over from the one before.
        t.Kill();
        Destroy(&go);
    }
}

TEST_F(TweenTest, PauseAndPlayByTag) {
    GameObject& a = CreateGameObject("a");
    GameObject& b = CreateGameObject("b");
    GameObject& c = CreateGameObject("c");
    for (GameObject* go : {&a, &b})
        DOScale(go->transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("btnAnime");
    DOScale(c.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Steps(1, 0.25);
    // Pause returns how many tweens it held. The third tween has no tag and is not counted; it
    // runs on to 0.75 s and so reaches 1.75.
    EXPECT_EQ(Tweens::Pause("btnAnime"), 2);
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.25f);
    EXPECT_FLOAT_EQ(c.transform().localScale().x, 1.75f);
    EXPECT_EQ(Tweens::Play("btnAnime"), 2);
    Steps(1, 0.25);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.5f); // resumes where it held
    EXPECT_EQ(Tweens::Pause("nothing"), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    GameObject& go = CreateGameObject("A");
    auto& img = go.AddComponent<Image>();
    DOScale(go.transform(), 2.0f, 1.0f).OnUpdate(Note("scale")).OnComplete(Note("scale done"));
    DOFade(img, 0.0f, 1.0f).OnUpdate(Note("fade")).OnComplete(Note("fade done"));
    Steps(1, 0.25);
    Destroy(&go);
    Steps(8, 0.25);
    // One update each, from the single frame before the target was destroyed. Neither completion
    // may run, since their lambdas and targets belong to something that is gone.
    EXPECT_THAT(log, ElementsAre("scale", "fade"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillFromItsOwnCallbackAndStartAnotherFromOne) {
    GameObject& go = CreateGameObject("A");
    // Declared before it is assigned, so that the lambda can refer to the handle of the very tween
    // it belongs to.
    Tween self;
    self = DOLocalMoveX(go.transform(), 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        log.push_back("update");
        self.Kill();
    });
    DOScale(go.transform(), 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        log.push_back("first done");
        DOScale(go.transform(), 4.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("second done"));
    });
    Steps(1, 0.25);
    // The completing frame must leave the first tween's end value in place, although its callback
    // has already started another tween on the same transform.
    EXPECT_EQ(go.transform().localScale().x, 2.0f);
    // The second tween starts from the 2 it finds, so half of its 0.5 s brings the scale to 3.
    Steps(1, 0.25); // the new tween runs from the next frame
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 3.0f);
    Steps(2, 0.25);
    EXPECT_EQ(go.transform().localScale().x, 4.0f);
    // The value is written before OnUpdate runs: the first frame's 2.5 stays, although the tween
    // was killed in that same frame.
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 2.5f);
    EXPECT_THAT(log, ElementsAre("update", "first done", "second done"));
}

TEST_F(TweenTest, KillByTargetAndKillWithComplete) {
    GameObject& a = CreateGameObject("a");
    GameObject& b = CreateGameObject("b");
    DOScale(a.transform(), 2.0f, 1.0f).OnComplete(Note("a done"));
    DOLocalMoveX(a.transform(), 2.0f, 1.0f);
    Tween tb = DOScale(b.transform(), 3.0f, 1.0f).OnComplete(Note("b done"));
    Steps(1, 0.25);
    // The scale and the move share this transform as their target, so both go and the count is 2.
    // A plain kill leaves the value where it is and does not log "a done".
    EXPECT_EQ(Tweens::Kill(a.transform()), 2);
    // Passing true finishes the tween first: it jumps to its end value and runs OnComplete.
    tb.Kill(true);
    EXPECT_EQ(b.transform().localScale(), glm::vec3(3.0f));
    EXPECT_THAT(log, ElementsAre("b done"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueNumberColourAndRotation) {
    GameObject& go = CreateGameObject("A");
    auto& slider = go.AddComponent<Slider>();
    auto& img = go.AddComponent<Image>();
    std::vector<float> changes, numbers;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });
    DOValue(slider, 0.6f, 0.5f).SetEase(Ease::Linear);
    // The numbers reach the callback only. The slider's own value stays with DOValue, which is why
    // `changes` holds just 0.3 and 0.6.
    DONumber(slider, 10.0f, 20.0f, 0.5f, [&](float v) { numbers.push_back(v); }).SetEase(Ease::Linear);
    DOColor(img, {0, 0, 0, 0.5f}, 0.5f);
    // -810 is two full turns and another -90 degrees. The added rotation therefore ends at -90,
    // which is read back as 270.
    DOLocalRotate(go.transform(), {0, 0, -810}, 0.5f, RotateMode::WorldAxisAdd).SetEase(Ease::InOutCubic);
    Steps(2, 0.25);
    EXPECT_THAT(changes, ElementsAre(0.3f, 0.6f));
    EXPECT_THAT(numbers, ElementsAre(15.0f, 20.0f));
    EXPECT_EQ(img.color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_NEAR(go.transform().localEulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TweenTest, NoSystemMeansNoTween) {
    World bare; // current now; has no TweenSystem
    GameObject& go = CreateGameObject("A");
    // The setters are chained onto a handle that has no tween behind it. They have to do nothing,
    // so code that starts tweens needs no check of its own.
    Tween t = DOScale(go.transform(), 2.0f, 0.1f).SetLoops(3).OnComplete(Note("done"));
    bare.Step(0.25);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace tw

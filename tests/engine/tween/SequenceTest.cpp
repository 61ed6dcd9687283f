/*
 * Plays sequences in a world stepped by hand and compares the transform, the callback log and the
 * count of active tweens with values worked out from the frame times. A test builds its sequence
 * from shortcut tweens, advances it with Steps and then reads the result. Building has to be over
 * before the first step, because a started sequence refuses further items. The log holds callbacks
 * in the order they ran, so it checks order as well as number.
 */
#include "TweenTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using test::TweenWorld;
using ::testing::ElementsAre;

class SequenceTest : public TweenWorld {
protected:
    // The object is made by a member initialiser, after the base fixture has built its world and
    // systems. `t` refers into `go` and so has to be declared after it.
    GameObject& go = CreateGameObject("A");
    Transform& t = go.transform();

    // Linear easing makes an expected position a plain fraction of the way: 0.25 s into a 1 s move
    // to 10 is 2.5.
    Tween MoveX(float x, float d) { return DOLocalMoveX(t, x, d).SetEase(Ease::Linear); }
    Tween MoveY(float y, float d) { return DOLocalMoveY(t, y, d).SetEase(Ease::Linear); }
};

// One checkpoint: the time since the sequence began, the position expected there and how many
// lines the log holds by then.
struct Sample {
    double at;
    glm::vec3 pos;
    size_t logged;
};

// x to 10 over [0, 1]; y to 10 joined over [0, 0.5]; y (already there) and scale over [1, 2];
// a callback at 2; an interval to 2.5.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTiming) {
    Sequence seq = Sequence::Create();
    seq.Append(MoveX(10, 1.0f))
        .Join(MoveY(10, 0.5f))
        .Append(DOLocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear)) // y already 10 when it starts
        .Join(DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Note("callback"))
        .AppendInterval(0.5f)
        .OnComplete(Note("done"));
    // Joined items run beside the appended one and add nothing here, as they are no longer than
    // it: 1 + 1 + 0.5 = 2.5.
    EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
    const Sample samples[] = {
        {0.25, {2.5f, 5.0f, 0.0f}, 0},  {0.75, {7.5f, 10.0f, 0.0f}, 0},  {1.25, {10.0f, 10.0f, 0.0f}, 0},
        {2.0, {10.0f, 10.0f, 0.0f}, 1}, {2.25, {10.0f, 10.0f, 0.0f}, 1}, {2.5, {10.0f, 10.0f, 0.0f}, 2},
    };
    double now = 0.0;
    for (const Sample& s : samples) {
        // Steps on from the previous checkpoint. Adding 0.5 rounds to the nearest whole count
        // before the cast cuts off the fraction: from 1.25 to 2.0 is 3 steps.
        Steps(int((s.at - now) / 0.25 + 0.5), 0.25);
        now = s.at;
        EXPECT_EQ(t.localPosition(), s.pos) << "at " << s.at;
        EXPECT_EQ(log.size(), s.logged) << "at " << s.at;
    }
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_THAT(log, ElementsAre("callback", "done"));
}

TEST_F(SequenceTest, ItemsTakeTheirStartValueWhenReachedAndLeftOverTimeCarries) {
    // The panel pop: 1 -> 1.5 -> 0.8 -> 1, each step starting where the last one ended.
    Sequence seq = Sequence::Create();
    seq.Append(DOScale(t, 1.5f, 0.1f).SetEase(Ease::Linear))
        .Append(DOScale(t, 0.8f, 0.12f).SetEase(Ease::Linear))
        .Append(DOScale(t, 1.0f, 0.1f).SetEase(Ease::Linear))
        .SetClock(Clock::Real);
    // With game time stopped, the sequence can only move because its own clock is the real one,
    // and the nested tweens follow it.
    world.time().timeScale = 0.0f;
    Steps(1, 0.16); // 0.06 into the second step
    EXPECT_NEAR(t.localScale().x, 1.5f - 0.7f * 0.5f, 1e-5f);
    // Both frames together make 0.32 s, which is 0.1 + 0.12 + 0.1, so the last step has to end on
    // this frame.
    Steps(1, 0.16);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryItemToItsEndInOrder) {
    Sequence seq = Sequence::Create();
    seq.Append(MoveX(5, 0.1f).OnComplete(Note("x")))
        .AppendCallback(Note("between"))
        .Append(MoveX(9, 0.1f).OnComplete(Note("x again")))
        .OnComplete(Note("done"));
    // The frame is longer than the 0.2 s the items need. The second move still has to start and
    // end within it, and a tween's own OnComplete runs before the callback appended after it.
    Steps(1, 0.3);
    EXPECT_EQ(t.localPosition().x, 9.0f);
    EXPECT_THAT(log, ElementsAre("x", "between", "x again", "done"));
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoPlaysBack) {
    Sequence restart = Sequence::Create();
    restart.Append(MoveX(10, 1.0f)).AppendCallback(Note("end of pass")).SetLoops(2, LoopType::Restart);
    // 1.25 s is one full pass and 0.25 s of the next. The second pass starts from x = 0 again,
    // hence 2.5 and not a value near 10.
    Steps(5, 0.25);
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.5f);
    EXPECT_THAT(log, ElementsAre("end of pass"));
    Steps(3, 0.25);
    EXPECT_EQ(t.localPosition().x, 10.0f);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_THAT(log, ElementsAre("end of pass", "end of pass"));

    Sequence yoyo = Sequence::Create();
    yoyo.Append(MoveY(4, 0.5f)).Append(DOScale(t, 3.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);
    // The way back mirrors the pass, so 0.25 s into it is the state at 0.75 s: y finished at 4,
    // scale half-way from 1 to 3.
    Steps(5, 0.25); // 0.25 into the way back
    EXPECT_FLOAT_EQ(t.localScale().x, 2.0f);
    EXPECT_EQ(t.localPosition().y, 4.0f);
    // At 1.75 s the mirrored time is 0.25 s. The scale is back at 1 and y is half-way down,
    // because items are undone in reverse order.
    Steps(2, 0.25);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    yoyo.Kill();
}

TEST_F(SequenceTest, EndlessNestedLoopRunsForEverOnceReached) {
    // The lucky-bag picture: pop in, then swing without end.
    Sequence seq = Sequence::Create();
    seq.Append(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalRotate(t, {0, 0, 20}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo))
        .OnComplete(Note("done"));
    // The pop takes 0.5 s, and the remaining 0.25 s is half of the first swing: 10 of 20 degrees.
    Steps(3, 0.25);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_NEAR(t.localEulerAngles().z, 10.0f, 1e-3f);
    Steps(40, 0.25); // 10.25 s into the swing: half-way out on its 21st pass
    EXPECT_NEAR(t.localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_TRUE(log.empty());
    // Tweens taken into a sequence are not counted on their own, so the running swing and its
    // sequence make one.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(SequenceTest, EasedSequenceAndUpdateCallback) {
    Sequence seq = Sequence::Create();
    int updates = 0;
    seq.Append(MoveX(100, 4.0f)).SetEase(Ease::InOutCubic).OnUpdate([&] { ++updates; });
    Steps(4, 0.25);
    // The sequence's ease bends the time of the whole pass. 1 s of 4 is 0.25, InOutCubic makes
    // that 0.0625, and the linear move inside stands at 6.25.
    EXPECT_NEAR(t.localPosition().x, 100.0f * Evaluate(Ease::InOutCubic, 0.25f), 1e-4f);
    EXPECT_EQ(updates, 4);
}

TEST_F(SequenceTest, DestroyedNestedTargetKillsTheSequenceSilently) {
    GameObject& panel = CreateGameObject("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    Sequence seq = Sequence::Create();
    seq.Append(DOFade(group, 0.0f, 0.5f)).Join(MoveX(3, 0.5f)).OnComplete(Note("done"));
    Steps(1, 0.25);
    // Only the fade's target goes; the object moved by the joined tween lives on. The whole
    // sequence still has to end, without running OnComplete.
    Destroy(&panel);
    Steps(4, 0.25);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallback) {
    Sequence seq = Sequence::Create();
    seq.Append(MoveX(10, 0.25f))
        .AppendCallback([&] {
            log.push_back("stop");
            // The sequence is killed while it is being advanced. What follows must not run: no y
            // move, no update line and no "done". The lambda holds `seq` by reference, so `seq`
            // has to outlive the steps.
            seq.Kill();
        })
        .Append(MoveY(10, 0.25f).OnUpdate(Note("y")))
        .OnComplete(Note("done"));
    Steps(4, 0.25);
    EXPECT_THAT(log, ElementsAre("stop"));
    EXPECT_EQ(t.localPosition().y, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, RefusesItemsOnceStartedAndEmptyOneCompletes) {
    Sequence empty = Sequence::Create();
    empty.OnComplete(Note("empty done"));
    Sequence seq = Sequence::Create();
    seq.Append(MoveX(1, 1.0f));
    Steps(1, 0.25);
    // Made after the sequence has started. Append leaves it alone, so it reaches y = 5 within the
    // next 0.25 s step while the sequence keeps its length of 1 s.
    Tween late = MoveY(5, 0.25f);
    seq.Append(late); // refused: plays on its own instead
    Steps(1, 0.25);
    EXPECT_EQ(t.localPosition().y, 5.0f);
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
    EXPECT_THAT(log, ElementsAre("empty done"));
}

} // namespace
} // namespace tw

// The run's small presentation components: the music that plays once per process, pointer
// events, the free-walking character, the score writer, the lost-panel caller, the shader
// switch, show and hide, and click forwarding.
#include "RunFixture.h"
#include "engine/core/Automation.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/host/HostBridge.h"
#include "game/host/ScriptedHost.h"
#include "game/profile/StoredKeys.h"
#include "game/run/ABtnClickBBtn.h"
#include "game/run/CallLostPanel.h"
#include "game/run/ChangeAllMaterials.h"
#include "game/run/GameButton.h"
#include "game/run/GetScore.h"
#include "game/run/MusicController.h"
#include "game/run/PlayerControl.h"
#include "game/run/ShowOrHideMe.h"

#include <limits>

namespace tw::test {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives these components a suite of their own and a base for the
// two fixtures further down.
class PresentationTest : public RunFixture {};

// --- MusicController ---

void BuildMusic() {
    // The clip is in the source before the controller is added, so the controller finds a complete
    // source whenever it wakes. Looping is left unset here, which lets the test see that the
    // controller turns it on.
    GameObject& go = CreateGameObject("MusicController");
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Sounds/Music";
    clip->length = 30.0f;
    clip->frequency = 44100;
    clip->channels = 2;
    go.AddComponent<AudioSource>().clip = clip;
    go.AddComponent<MusicController>();
}

TEST_F(PresentationTest, MusicWaitsForTheRunSceneThenPlaysOnceAcrossReloads) {
    // Both scenes build their own music object, so every later load brings a second controller
    // that has to give way to the one from Logo.
    World::RegisterScene("Logo", [] { BuildMusic(); });
    World::RegisterScene("Game", [] { BuildMusic(); });
    world->LoadScene("Logo");
    Frames(3);
    MusicController* first = MusicController::Instance();
    ASSERT_NE(first, nullptr);
    // Kept across the loads below. This is valid because the first controller and its source
    // survive a scene change.
    AudioSource* music = first->GetComponent<AudioSource>();
    EXPECT_FALSE(music->isPlaying()); // silent outside the run scene
    EXPECT_TRUE(music->loop);

    for (int load = 0; load < 3; ++load) {
        world->LoadScene("Game");
        // By the end of these frames the copy built by the new scene must be gone, leaving the
        // count at one.
        Frames(2);
        EXPECT_EQ(world->FindObjectsOfType<MusicController>().size(), 1u) << "load " << load;
        EXPECT_EQ(MusicController::Instance(), first);
        EXPECT_TRUE(music->isPlaying());
    }
    EXPECT_EQ(Lines(), Strings{"music: playing"}); // started once, never restarted
}

TEST_F(PresentationTest, MusicWithoutAnAudioSourceStaysQuiet) {
    // This is the scene in which music would start, so the silence comes from the missing source.
    // The controller still registers itself as the instance.
    World::RegisterScene("Game", [] { CreateGameObject("MusicController").AddComponent<MusicController>(); });
    world->LoadScene("Game");
    Frames(3);
    ASSERT_NE(MusicController::Instance(), nullptr);
    EXPECT_FALSE(MusicController::Instance()->isStarted());
}

// --- GameButton ---

TEST_F(PresentationTest, GameButtonReportsEnterDownAndUpOfATap) {
    auto& ui = *world->GetSystem<UISystem>();
    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& arrow = CreateGameObject("Arrow", &canvas.transform());
    auto& rt = arrow.AddComponent<RectTransform>();
    rt.SetSizeDelta({200, 200});
    arrow.AddComponent<Image>();
    auto& b = arrow.AddComponent<GameButton>();
    // One shared list records the order of the events as well as their number.
    Strings probe;
    b.onPointerEnter.Add([&] { probe.push_back("enter"); });
    b.onPointerDown.Add([&] { probe.push_back("down"); });
    b.onPointerUp.Add([&] { probe.push_back("up"); });
    Frames(1);
    const glm::vec2 centre{540, 960}; // the screen's centre, where the arrow sits
    // The pointer was not over the arrow before, so this single press yields both the enter and
    // the down, in that order. The release is pushed a frame later and adds the up.
    ui.PushPointer({true, true, centre});
    Frames(1);
    ui.PushPointer({false, false, centre});
    Frames(1);
    EXPECT_EQ(probe, (Strings{"enter", "down", "up"}));
}

// --- PlayerControl ---

class WalkerTest : public PresentationTest {
protected:
    // The base set-up runs first because the walker is created in the world it prepares. The
    // CharacterController is added before the PlayerControl that moves it.
    void SetUp() override {
        PresentationTest::SetUp();
        walker = &CreateGameObject("Walker");
        walker->AddComponent<CharacterController>();
        control = &walker->AddComponent<PlayerControl>();
    }
    float Height() const { return walker->transform().position().y; }

    GameObject* walker = nullptr;
    PlayerControl* control = nullptr;
};

TEST_F(WalkerTest, WalksAlongItsOwnAxesAtItsSpeed) {
    // Turned by 90 degrees, the walker's forward axis is the world's x. Movement along world axes
    // would show up in z instead.
    walker->transform().SetEulerAngles({0, 90, 0}); // facing +x
    InputEvents::KeyDown(Key::W);
    Seconds(2.0);
    InputEvents::KeyUp(Key::W);
    // Gives the eased axis half a second to settle after the key is released.
    Frames(30);
    const glm::vec3 p = walker->transform().position();
    // Two seconds at full speed would cover 20 units. The easing costs part of that, so the check
    // asks for more than 10 and not for an exact distance.
    EXPECT_GT(p.x, 10.0f); // the axis eases in, then 10 units a second
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(control->speed, 10.0f);
}

TEST_F(WalkerTest, ShiftQuickensThePaceOnlyForTheFrameItGoesDown) {
    // The key is never released in this test, so the return to 10 in the second frame comes from
    // the press being over, not from a key-up.
    InputEvents::KeyDown(Key::LeftShift);
    Frames(1);
    EXPECT_FLOAT_EQ(control->speed, 15.0f);
    Frames(1); // still held, but it went down in the frame before
    EXPECT_FLOAT_EQ(control->speed, 10.0f);
}

TEST_F(WalkerTest, StaysOnTheGroundAheadAndKeepsItsHeightWhereThereIsNone) {
    walker->transform().SetPosition({0, 5, 0});
    // With no ground found, the height must be left alone; treating a miss as ground at 0 would
    // pull the walker down from 5.
    Frames(2);
    EXPECT_FLOAT_EQ(Height(), 5.0f); // nothing below the look-ahead point: no drop to 0

    // Ground whose top is at y = 1, reaching 2 units ahead of the walker: it steps down onto it.
    Obstacle({0, 0.5f, 2}, {10, 1, 10});
    // The block is centred at z = 2 and is 10 deep, so it spans z from -3 to 7 and lies under the
    // walker as well as ahead of it.
    Frames(2);
    // The position is the middle of the box: the top at 1 plus half the height of 2 gives 2.
    EXPECT_NEAR(Height(), 1.0f + 1.0f, 1e-3f); // the controller's box (2 tall) rests on the top
}

// --- GetScore ---

// The labels' texts are set before the writer wakes, as a scene build does.
void BuildGetScore(const char* score, const char* best) {
    // The scope stays open until the function returns, when both labels are assigned. The test
    // reads the Store right after with no frame in between, so the writer's work is finished by
    // then.
    BuildScope scope;
    auto label = [](const char* text) {
        auto& t = CreateGameObject("Label").AddComponent<Text>();
        t.text = text;
        return &t;
    };
    auto& g = CreateGameObject("GetScore").AddComponent<GetScore>();
    g.score = label(score);
    g.bestScore = label(best);
}

TEST_F(PresentationTest, GetScoreStoresTheNumbersTheLabelsShow) {
    // One row gives the two label texts, the best score stored beforehand and what the Store must
    // hold afterwards.
    struct Case {
        const char* what;
        const char* score;
        const char* best;
        float storedBest; // before
        // For now, kUnset means that the key must not exist at all, which is different from a
        // stored 0.
        float now, bestAfter;
    };
    // The writer reads digits and ignores signs, so no label can produce a negative number and -1
    // is free to serve as the mark.
    constexpr float kUnset = -1.0f;
    // Characters other than digits are dropped and the rest joined: "1 2.6" becomes 126, since
    // neither the space nor the point ends the number. Each label feeds its own key, so the huge
    // score in the last row does not raise the best, which stays 0 beside an empty label.
    const Case cases[] = {
        {"the labels of a run", "SCORE : 13", "BEST : 20", 0.0f, 13.0f, 20.0f},
        {"the best score is never lowered", "SCORE : 13", "BEST : 20", 50.0f, 13.0f, 50.0f},
        {"labels without a digit store nothing", "SCORE : ", "BEST", 7.0f, kUnset, 7.0f},
        {"digits only, in order", "1 2.6", "x9y", 0.0f, 126.0f, 9.0f},
        {"a number too long saturates", "99999999999999999999999999", "", 0.0f, float(GetScore::kMaxNumber), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the latest score of an earlier row would still be there and the row
        // without digits would seem to have stored one.
        Store::Instance().DeleteAll();
        Keys::BestScore.Set(c.storedBest);
        BuildGetScore(c.score, c.best);
        EXPECT_EQ(Store::Instance().HasKey(Keys::NowScore.name), c.now != kUnset);
        if (c.now != kUnset) {
            EXPECT_FLOAT_EQ(Keys::NowScore.Get(), c.now);
        }
        EXPECT_FLOAT_EQ(Keys::BestScore.Get(), c.bestAfter);
    }
}

// --- CallLostPanel, ShowOrHideMe ---

TEST_F(PresentationTest, CallLostPanelShowsThePanelEachTimeItIsEnabled) {
    GameObject& lost = CreateGameObject("LostView");
    lost.SetActive(false);
    GameObject& caller = CreateGameObject("Caller");
    // Switched off before the component is added, so lostPanel is set by the time the caller is
    // first enabled.
    caller.SetActive(false);
    caller.AddComponent<CallLostPanel>().lostPanel = &lost;
    caller.SetActive(true);
    EXPECT_TRUE(lost.activeSelf());
    // Hidden by hand, so that the next enabling has something to do. Disabling the caller must
    // leave the panel as it is.
    lost.SetActive(false);
    caller.SetActive(false);
    EXPECT_FALSE(lost.activeSelf());
    caller.SetActive(true);
    EXPECT_TRUE(lost.activeSelf());
}

TEST_F(PresentationTest, ShowOrHideMeShowsWithTheRunAdvertAndHides) {
    ScriptedHost host;
    // The component is never handed the bridge, so having one in place is what lets Show reach the
    // scripted host.
    HostBridge bridge(host);
    // Discards what was sent before the test, since taking the commands also empties the list.
    host.TakeCommands();
    GameObject& card = CreateGameObject("Card");
    auto& me = card.AddComponent<ShowOrHideMe>();
    me.Hide();
    EXPECT_FALSE(card.activeSelf());
    // Hiding is purely local and sends the host nothing.
    EXPECT_TRUE(host.TakeCommands().empty());
    me.Show();
    EXPECT_TRUE(card.activeSelf());
    const std::vector<HostCommand> sent = host.TakeCommands();
    ASSERT_EQ(sent.size(), 1u);
    // The command and its text are joined, so one comparison covers both.
    EXPECT_EQ(sent[0].method + " " + sent[0].text, "ADShowNative 110");
}

// --- ChangeAllMaterials ---

TEST_F(PresentationTest, ChangeAllMaterialsSwitchesMeshesButNotTheRiverOrSharedMaterials) {
    // Three renderers share this one material, so changing it in place would alter all of them and
    // any later user of it.
    auto shared = std::make_shared<Material>("Standard");
    auto water = std::make_shared<Material>("Water");
    water->SetFloat(MaterialProperties::FlowSpeed, 0.6f);
    auto renderer = [](const char* name, const std::shared_ptr<Material>& m) {
        auto& r = CreateGameObject(name).AddComponent<MeshRenderer>();
        r.material = m;
        return &r;
    };
    MeshRenderer* rock = renderer("Rock", shared);
    MeshRenderer* log = renderer("Log", shared);
    MeshRenderer* hidden = renderer("Hidden", shared);
    // An inactive object must be switched too, or it would appear with the old shader once it is
    // shown.
    hidden->gameObject().SetActive(false);
    MeshRenderer* river = renderer("River", water);
    // A renderer without a material has to be passed over, not dereferenced.
    MeshRenderer* bare = renderer("Bare", nullptr);

    // Added last, when all the renderers exist. The checks follow without a frame, so the switch
    // happens as the component is added.
    CreateGameObject("ChangeAllMaterials").AddComponent<ChangeAllMaterials>();
    for (MeshRenderer* r : {rock, log, hidden}) {
        EXPECT_EQ(r->material->shader, Shader::MobileDiffuse) << r->gameObject().name();
        EXPECT_NE(r->material, shared);
    }
    EXPECT_NE(rock->material, log->material); // each its own copy
    EXPECT_EQ(shared->shader, "Standard");    // later scenes share it unchanged
    // The same pointer, so the river keeps its very material and not an equal copy.
    EXPECT_EQ(river->material, water);
    EXPECT_EQ(water->shader, "Water");
    EXPECT_FLOAT_EQ(water->GetFloat(MaterialProperties::FlowSpeed), 0.6f);
    EXPECT_EQ(bare->material, nullptr);
}

// --- ABtnClickBBtn ---

class ForwardTest : public PresentationTest {
protected:
    Button& MakeButton(const std::string& name) {
        GameObject& go = CreateGameObject(name);
        auto& b = go.AddComponent<Button>();
        // The handler copies the name, because the parameter is a reference that may be gone when
        // the click comes. It is added before any forward, so a button's own name is recorded
        // ahead of those it passes the click to.
        b.onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    void Forward(Button& from, Button& to) {
        // Holds back the component's waking until B is assigned, which happens before the scope
        // closes.
        BuildScope scope;
        from.gameObject().AddComponent<ABtnClickBBtn>().B = &to;
    }
    Strings clicks;
};

TEST_F(ForwardTest, AClickOnAClicksBAsWell) {
    Button& a = MakeButton("A");
    Button& b = MakeButton("B");
    Forward(a, b);
    a.onClick.Invoke();
    EXPECT_EQ(clicks, (Strings{"A", "B"}));
    b.onClick.Invoke(); // the forward runs one way only
    EXPECT_EQ(clicks, (Strings{"A", "B", "B"}));
}

TEST_F(ForwardTest, LoopsOfForwardsClickEachButtonOnce) {
    Button& self = MakeButton("Self");
    // The shortest loop: the forward leads back to the button being clicked, and without a guard
    // the click would call itself without end.
    Forward(self, self);
    self.onClick.Invoke();
    EXPECT_EQ(clicks, Strings{"Self"});

    clicks.clear();
    Button& a = MakeButton("A");
    Button& b = MakeButton("B");
    Button& c = MakeButton("C");
    Forward(a, b);
    Forward(b, c);
    Forward(c, a);
    // B records its name and passes the click to C, C passes it to A, and A's forward finds B
    // still in its click and stops. The order thus depends on where the loop is entered.
    b.onClick.Invoke();
    EXPECT_EQ(clicks, (Strings{"B", "C", "A"}));
    clicks.clear();
    a.onClick.Invoke(); // the guard is released after each click
    EXPECT_EQ(clicks, (Strings{"A", "B", "C"}));
}

} // namespace
} // namespace tw::test

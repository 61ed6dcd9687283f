// The host bridge over the scripted host: commands as sent, replies served once a frame to the
// requests waiting for them, in order.
#include "game/host/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/host/GameSystems.h"
#include "game/host/HostOperateReceiver.h"
#include "game/host/ScriptedHost.h"
#include "tests/game/host/PictureBytes.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// Method and text are joined by one space even when the text is empty, so a bare command keeps a
// trailing space, as in "onReady " in the expected lists.
std::vector<std::string> Describe(const std::vector<HostCommand>& commands) {
    std::vector<std::string> out;
    for (const auto& c : commands) out.push_back(c.method + " " + c.text);
    return out;
}

class HostBridgeTest : public ::testing::Test {
protected:
    // The log is shared by the whole process. This body runs after host and bridge are
    // constructed, so lines logged while they were built are cleared too and Warnings() counts
    // what the test itself caused.
    HostBridgeTest() { Log::Clear(); }
    ScriptedHost host;
    // Declared after host because it is built on it: members are destroyed in reverse order, so
    // the host outlives the bridge. Building the bridge already sends "onReady", which is why that
    // line leads the lists below although no test sends it.
    HostBridge bridge{host};
    Lines probe; // what the callbacks heard, in order

    Lines Sent() { return Describe(host.TakeCommands()); }
    static Lines Warnings() {
        Lines out;
        // Log::Take empties the log, so each call sees what was logged since the last one, and
        // lines of other levels are discarded along the way.
        for (auto& l : Log::Take())
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    }
    // The name is copied into the callback, because the reply arrives after this call has
    // returned.
    HostBridge::VideoCallback Video(std::string name) {
        return [this, name](bool ok) { probe.push_back(name + (ok ? " true" : " false")); };
    }
};

TEST_F(HostBridgeTest, CommandsGoOutByNameWithTheTestPrefixAndDecimalNumbers) {
    bridge.Send("ADShowNative", "101");
    // The third argument puts "Test" in front of the method name and leaves the text alone.
    bridge.Send("ADShowNative", "101", true);
    bridge.Send("onReqOperate", 2);
    bridge.Send("CustomizeImg", -17, true);
    bridge.Send("onLogout");
    // The audio arguments after the method are joined by underscores, and numbers lose their
    // trailing zeros: 0.0f becomes "0", 1.5f stays "1.5" and 30.0f becomes "30".
    bridge.SendAudio(HostAudio::PlaySound, "Sounds/Button", true, 0.0f, 1.5f);
    bridge.SendAudio(HostAudio::PauseSound, "Sounds/Bgm", false, 2.25f, 30.0f);
    // A value cast from outside the known methods sends no command at all. It leaves one warning,
    // so the expected list goes straight from PauseSound to its end.
    bridge.SendAudio(HostAudio(9), "Sounds/Bgm", false, 0, 0);
    EXPECT_EQ(Sent(),
              (Lines{"onReady ", "ADShowNative 101", "TestADShowNative 101", "onReqOperate 2", "TestCustomizeImg -17",
                     "onLogout ", "PlaySound Sounds/Button_true_0_1.5", "PauseSound Sounds/Bgm_false_2.25_30"}));
    EXPECT_EQ(Warnings().size(), 1u) << "an audio method that does not exist";
    EXPECT_EQ(HostBridge::Current(), &bridge);
}

TEST_F(HostBridgeTest, OnlyTheNewestVideoRequestHearsTheReplyAndTheOlderHearsFalseAtOnce) {
    // With Hold the scripted host gives no answer of its own, so each reply in this test comes
    // from a Deliver call.
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    bridge.ShowVideo("buy", true, Video("first"));
    // A request for another video replaces the waiting one, which is told false inside this call,
    // before any Update. Both commands have still gone to the host.
    bridge.ShowVideo("sign", true, Video("second"));
    EXPECT_EQ(Sent(), (Lines{"onReady ", "TestADShowVideo buy", "TestADShowVideo sign"}));
    EXPECT_EQ(probe, (Lines{"first false"}));
    host.Deliver("callMsg", "ok");
    host.Deliver("callFail", "");
    // One Update serves both replies in the order delivered: callMsg answers "second" with true
    // and clears the pending slot, so callFail finds nobody and is logged.
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"first false", "second true"}));
    EXPECT_FALSE(bridge.HasPendingVideo());
    EXPECT_EQ(Warnings().size(), 1u) << "the callFail found no video waiting";

    // The same video asked for twice (a double tap) is one ask: the older callback goes unheard.
    probe.clear();
    bridge.ShowVideo("sign", true, Video("tap1"));
    bridge.ShowVideo("sign", true, Video("tap2"));
    EXPECT_EQ(probe, Lines{});
    host.Deliver("callMsg", "ok");
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"tap2 true"}));
}

TEST_F(HostBridgeTest, VideoRepliesByPolicyArriveOnTheNextUpdate) {
    const struct {
        ScriptedHost::VideoPolicy policy;
        Lines heard;
    } rows[] = {
        {ScriptedHost::VideoPolicy::Success, {"v true"}},
        {ScriptedHost::VideoPolicy::Fail, {"v false"}},
        {ScriptedHost::VideoPolicy::Hold, {}},
    };
    // One bridge serves all three rows, so the probe is emptied each time. The Hold row comes last
    // and leaves its request pending.
    for (const auto& r : rows) {
        probe.clear();
        host.SetVideoPolicy(r.policy);
        bridge.ShowVideo("Draws", false, Video("v"));
        // Even a policy that knows its answer queues it. Callers can finish their own work after
        // ShowVideo before the callback runs.
        EXPECT_TRUE(probe.empty()) << "never during the request";
        bridge.Update();
        EXPECT_EQ(probe, r.heard);
    }
    // Policy names are matched with case: "hold" is found, while "Success" with a capital gives an
    // empty result instead of a default.
    EXPECT_EQ(ScriptedHost::PolicyFromName("hold"), ScriptedHost::VideoPolicy::Hold);
    EXPECT_FALSE(ScriptedHost::PolicyFromName("Success"));
}

TEST_F(HostBridgeTest, CallMsgWithoutTextLeavesTheVideoWaiting) {
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    bridge.ShowVideo("buy", true, Video("v"));
    // An empty callMsg is used up without answering: the request stays pending, and the later "1"
    // still reaches it as true.
    host.Deliver("callMsg", "");
    bridge.Update();
    EXPECT_TRUE(probe.empty());
    EXPECT_TRUE(bridge.HasPendingVideo());
    host.Deliver("callMsg", "1");
    bridge.Update();
    EXPECT_EQ(probe, Lines{"v true"});
}

TEST_F(HostBridgeTest, ARequestMadeInACallbackIsServedNextFrame) {
    bridge.ShowVideo("a", false, [this](bool) {
        probe.push_back("a");
        // This request is made while Update is running the callback of "a". Its reply waits for
        // the next Update; if one Update ran until the queue was empty, a callback that keeps
        // asking could hold up the frame forever.
        bridge.ShowVideo("b", false, Video("b"));
    });
    bridge.Update();
    EXPECT_EQ(probe, Lines{"a"});
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"a", "b true"}));
}

TEST_F(HostBridgeTest, EveryWaitingChannelRequestHearsTheNextReplyOldestFirst) {
    auto listen = [this](std::string name) {
        return [this, name](const ChannelObj& c) {
            // Flattens the settings into one line so that a single comparison checks values and
            // order together. std::to_string turns the bool into 1 or 0.
            probe.push_back(name + " exit=" + std::to_string(c.showExit) + " mail=" + c.mail +
                            " channel=" + std::string(ChannelName(c.initChannel)) +
                            " platform=" + std::string(PlatformName(c.platform)));
        };
    };
    bridge.RequestChannelInfo(listen("a"));
    bridge.RequestChannelInfo(listen("b"));
    // One reply answers both waiting requests, unlike callBool and callImgArr, where each reply
    // answers one.
    host.Deliver("callChannel", R"({"channelName":"oppo","showExit":true,"mail":"x@y","platform":"Android"})");
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"a exit=1 mail=x@y channel=oppo platform=Android",
                            "b exit=1 mail=x@y channel=oppo platform=Android"}));
    EXPECT_EQ(bridge.WaitingChannelRequests(), 0u);

    probe.clear();
    host.Deliver("callChannel", R"({"showExit":false})"); // nobody waits: only the settings change
    // Replies are matched with requests when Update serves them, not when they are delivered, so
    // "c" hears the reply that was queued before it asked.
    bridge.RequestChannelInfo(listen("c"));
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"c exit=0 mail=x@y channel=oppo platform=Null"}))
        << "absent keys keep their values, except platform";
    EXPECT_EQ(Sent(), (Lines{"onReady ", "onChannelInfo ", "onChannelInfo ", "onChannelInfo "}));
}

TEST_F(HostBridgeTest, ChannelReplyReadsEveryKey) {
    // No request is waiting here, yet the reply is still stored in the bridge's channel settings
    // and causes no warning.
    host.Deliver("callChannel", R"({"channelName":"huawei_o_rpk","mail":"m","moreGames":true,"ysclBtn":true,
        "showMail":true,"showAdIcon":true,"showExit":true,"showLogout":true,"showSideCard":true,"platform":"WebGL",
        "safeSize":-12,"AGE":18,"entrance":"true_False_TRUE","SCIauthor":"au","SCInumber":"no","extra":[1]})");
    bridge.Update();
    const ChannelObj& c = bridge.channel();
    EXPECT_EQ(c.initChannel, Channel::huawei_o_rpk);
    // Pins the number behind the name, so adding or moving an enumerator ahead of this one fails
    // here.
    EXPECT_EQ(int(c.initChannel), 19);
    EXPECT_EQ(c.mail, "m");
    EXPECT_TRUE(c.moreGames && c.ysclBtn && c.showMail && c.showAdIcon && c.showExit && c.showLogout && c.showSideCard);
    EXPECT_EQ(c.platform, Platform::WebGL);
    EXPECT_EQ(c.safeSize, -12);
    EXPECT_EQ(c.AGE, 18);
    // The entrance text is split at underscores and each part is read without regard to case. That
    // differs from callBool, where "True" counts as false.
    EXPECT_EQ(c.entranceArr, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(c.SCIauthor, "au");
    EXPECT_EQ(c.SCInumber, "no");
    EXPECT_TRUE(Warnings().empty()) << "unknown keys are not a fault";
}

TEST_F(HostBridgeTest, EachBoolReplyAnswersTheOldestQuestionOnce) {
    auto listen = [this](std::string name) {
        return [this, name](bool b) { probe.push_back(name + "=" + std::to_string(b)); };
    };
    // Questions of different methods share one queue, since a callBool reply does not say which
    // question it answers. Order alone pairs them: "has" takes the first reply, "install" the
    // second and "again" the third.
    bridge.QueryBool("onHasShortcutInstalled", listen("has"));
    bridge.QueryBool("onInstallShortcut", listen("install"));
    bridge.QueryBool("onHasShortcutInstalled", listen("again"));
    host.Deliver("callBool", "true");
    host.Deliver("callBool", "True");
    host.Deliver("callBool", "true");
    host.Deliver("callBool", "true");
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"has=1", "install=0", "again=1"}));
    EXPECT_EQ(Warnings().size(), 1u) << "the fourth answer had no question";
}

TEST_F(HostBridgeTest, PicturesAnswerTheirRequestsInOrder) {
    Lines sizes;
    auto listen = [&sizes](std::shared_ptr<const HostPicture> p) {
        sizes.push_back(p ? std::to_string(p->width) + "x" + std::to_string(p->height) : "none");
    };
    // Slot 3 is asked for twice on purpose. Picture requests are not merged as repeated videos
    // are: two commands go out and each callback gets its own answer.
    for (int slot : {1, 2, 3, 3}) bridge.RequestPicture(slot, listen);
    host.Deliver("callImgArr", test::PngBytes(3, 2));
    // "none" is a proper answer and is not logged, while the next payload cannot be read and is.
    // Both hand the callback a null pointer, so a callback must test it before use.
    host.Deliver("callImgArr", "none");
    host.Deliver("callImgArr", "not a picture");
    host.Deliver("callImgArr", test::JpegBytes(8, 16));
    bridge.Update();
    EXPECT_EQ(sizes, (Lines{"3x2", "none", "none", "8x16"}));
    EXPECT_EQ(Warnings().size(), 1u) << "the bad picture was logged and taken as none";
    EXPECT_EQ(Sent(), (Lines{"onReady ", "CustomizeImg 1", "CustomizeImg 2", "CustomizeImg 3", "CustomizeImg 3"}));
}

TEST_F(HostBridgeTest, AWithdrawnPictureRequestLeavesTheNextAnswerToTheRequestAfterIt) {
    Lines got;
    auto listen = [&got](const char* who) {
        return [&got, who](std::shared_ptr<const HostPicture> p) {
            got.push_back(std::string(who) + (p ? " picture" : " none"));
        };
    };
    // The returned id is the handle for withdrawing the request. Cancelling works once, while the
    // request is still waiting; after that it returns false.
    const uint64_t gaveUp = bridge.RequestPicture(1, listen("start panel"));
    EXPECT_TRUE(bridge.CancelPicture(gaveUp));
    EXPECT_FALSE(bridge.CancelPicture(gaveUp)) << "once";
    bridge.RequestPicture(2, listen("loading panel"));
    // A delivered reply names no slot, so it goes to the oldest request still waiting. With the
    // first one withdrawn, that is the loading panel's.
    host.Deliver("callImgArr", test::PngBytes(2, 2));
    bridge.Update();
    EXPECT_EQ(got, Lines{"loading panel picture"});
    EXPECT_EQ(bridge.WaitingPictures(), 0u);

    // A host that says which slot it answers: a late answer to a withdrawn request reaches no one.
    got.clear();
    const uint64_t menu = bridge.RequestPicture(3, listen("menu"));
    bridge.RequestPicture(2, listen("loading panel"));
    bridge.CancelPicture(menu);
    // Receive hands the reply straight to the bridge, so the callback runs without an Update. The
    // third value is the slot: 3 matches no waiting request and is ignored, then 2 reaches the
    // loading panel.
    bridge.Receive({"callImgArr", "none", 3});
    bridge.Receive({"callImgArr", test::PngBytes(2, 2), 2});
    EXPECT_EQ(got, Lines{"loading panel picture"});
    EXPECT_EQ(Warnings(), Lines{"host: callImgArr for slot 3 with no request of that slot waiting; ignored"});
    // Ids are consecutive, so menu + 1 is the loading panel's request, which has just been
    // answered and can no longer be cancelled.
    EXPECT_FALSE(bridge.CancelPicture(menu + 1)) << "answered already";
}

TEST_F(HostBridgeTest, PicturePixelsAreRgbaTopRowFirst) {
    std::shared_ptr<const HostPicture> got;
    bridge.RequestPicture(3, [&got](std::shared_ptr<const HostPicture> p) { got = std::move(p); });
    host.Deliver("callImgArr", test::PngBytes(2, 2));
    bridge.Update();
    // Stops the test here if no picture came, since the next lines read through the pointer.
    ASSERT_TRUE(got);
    ASSERT_EQ(got->rgba.size(), 16u);
    // Two by two pixels of four bytes make 16, so the first 8 bytes are the top row. The bottom
    // row keeps blue at 255 beside alpha 128: colours are not multiplied by alpha.
    EXPECT_EQ(std::vector<uint8_t>(got->rgba.begin(), got->rgba.begin() + 8),
              (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(got->rgba.begin() + 8, got->rgba.end()),
              (std::vector<uint8_t>{0, 0, 255, 128, 0, 0, 255, 128}));
}

class Receiver : public Component, public HostOperateReceiver {
public:
    Lines heard;
    void AcceptOperate(const std::string& name) override { heard.push_back(name); }
};

TEST_F(HostBridgeTest, OperationsGoToTheSceneReceiverEachFrame) {
    World world;
    GameSystems systems(world);
    host.Deliver("operate", "Lucky bag rain");
    // The test never calls Update itself: with GameSystems attached to the world, each Step serves
    // the bridge.
    world.Step(1.0 / 60);
    EXPECT_EQ(Warnings().size(), 1u) << "no receiver in the scene: logged, dropped";

    auto& receiver = world.CreateObject("JOperateFunction").AddComponent<Receiver>();
    bridge.ReqOperate(1);
    host.Deliver("operate", "Random props");
    host.Deliver("operate", "Something else");
    EXPECT_TRUE(receiver.heard.empty());
    world.Step(1.0 / 60);
    // The receiver was created after the first operation was served and does not hear it. An
    // operation that finds no receiver is not kept for a later one.
    EXPECT_EQ(receiver.heard, (Lines{"Random props", "Something else"}));
    EXPECT_EQ(Sent().back(), "onReqOperate 1");
}

// A host that never answers: each panel shown asks again, and the requests of panels that have gone
// are dropped rather than kept for a reply that may never come.
TEST_F(HostBridgeTest, ChannelRequestsOfOwnersThatAreGoneAreDropped) {
    World world;
    auto listen = [this](std::string name) { return [this, name](const ChannelObj&) { probe.push_back(name); }; };
    GameObject& kept = world.CreateObject("kept");
    // The second argument is the request's owner. The next request gives none, so no object's end
    // can drop it.
    bridge.RequestChannelInfo(listen("kept"), &kept);
    bridge.RequestChannelInfo(listen("ownerless"));
    for (int i = 0; i < 100; ++i) {
        GameObject& panel = world.CreateObject("panel");
        bridge.RequestChannelInfo(listen("panel"), &panel);
        world.Destroy(&panel);
        world.Step(1.0 / 60);
    }
    GameObject& last = world.CreateObject("last");
    bridge.RequestChannelInfo(listen("last"), &last);
    // Of the 103 requests made so far, the 100 whose panels were destroyed no longer count;
    // "kept", "ownerless" and "last" remain.
    EXPECT_EQ(bridge.WaitingChannelRequests(), 3u);
    GameObject& gone = world.CreateObject("gone");
    bridge.RequestChannelInfo(listen("gone"), &gone);
    world.Destroy(&gone);
    world.Step(1.0 / 60);
    // An empty object changes no named field but is still a valid reply, so it answers the waiting
    // requests.
    host.Deliver("callChannel", "{}");
    bridge.Update();
    EXPECT_EQ(probe, (Lines{"kept", "ownerless", "last"}));
    EXPECT_EQ(bridge.WaitingChannelRequests(), 0u);
}

TEST_F(HostBridgeTest, AFloodOfRepliesIsSpreadOverFrames) {
    for (int i = 0; i < 300; ++i) host.Deliver("callFail", "");
    bridge.Update();
    // One Update serves at most 256 replies: 300 - 256 = 44 are left, and the second Update
    // finishes them.
    EXPECT_EQ(host.QueuedReplies(), 44u);
    bridge.Update();
    EXPECT_EQ(host.QueuedReplies(), 0u);
}

// Does not use the fixture, whose own bridge would be the current one and hide the null result
// checked below.
TEST(HostBridgeLifetime, TheCurrentBridgeIsTheLiveOne) {
    ScriptedHost host;
    {
        HostBridge bridge(host);
        EXPECT_EQ(HostBridge::Current(), &bridge);
    }
    EXPECT_EQ(HostBridge::Current(), nullptr);
    World world;
    GameSystems systems(world);
    world.Step(1.0 / 60); // no bridge: nothing to do
}

} // namespace
} // namespace tw

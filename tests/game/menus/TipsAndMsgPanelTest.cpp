// The reward notice (icon by type, count or name, the handed-over actions run once on the get
// press) and the message panel (its text in the current language, OK closes it once).
#include "MenuFixture.h"

#include "engine/render/UISprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/TipsPanel.h"
#include "game/ui/MsgPanel.h"

namespace tw::test {
namespace {

// Drives the reward notice and the message panel through their public calls and real clicks,
// checking pictures, texts, sounds, host commands and log lines. A notice is shown first and then
// filled by UpdateContext, which may also hand it an action; such actions wait in the panel until
// the get press runs them. Closing takes a fade, after which the panel no longer exists, so a
// pointer to it must not be used past that point.
class TipsAndMsg : public MenuWorld {
protected:
    TipsPanel* ShowTips() {
        UIManager::Instance().ShowPanel<TipsPanel>();
        TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>();
        Frames(1); // its Init
        return tips;
    }
};

TEST_F(TipsAndMsg, TheIconFollowsTheRewardTypeAtThePicturesOwnSize) {
    struct Case {
        int32_t type;
        const char* sprite;
    };
    const Case cases[] = {{1, sprites::IconCoin},
                          {2, sprites::IconStamina},
                          {3, sprites::IconCoin},
                          {0, sprites::IconCoin},
                          {-2, sprites::IconCoin}};
    TipsPanel* tips = ShowTips();
    // A deliberately wrong size: 128 by 128 can then only come from the update fitting the image
    // to its picture.
    tips->image->gameObject().GetComponent<RectTransform>()->SetSizeDelta({10.0f, 10.0f});
    // Only type 2 gets the stamina icon; the other listed types, 0 and the negative one included,
    // get the coin.
    for (const Case& c : cases) {
        tips->UpdateContext(c.type, 200, nullptr);
        EXPECT_EQ(tips->image->sprite, c.sprite) << c.type;
        EXPECT_EQ(tips->image->gameObject().GetComponent<RectTransform>()->sizeDelta(), glm::vec2(128.0f, 128.0f));
        EXPECT_EQ(tips->countText->text, "200");
    }
    // The single command comes from showing the panel; five updates add none.
    EXPECT_EQ(Commands(), Strings{"ADShowNative 101"});
}

TEST_F(TipsAndMsg, TheGetPressRunsEveryWaitingActionOnceOldestFirstThenCloses) {
    TipsPanel* tips = ShowTips();
    Strings ran;
    // The actions capture locals by reference, so they have to run before this test returns.
    tips->UpdateContext(1, 100, [&ran] { ran.push_back("coins"); });
    tips->UpdateContext(2, 5, [&ran] { ran.push_back("stamina"); }); // the first one is kept
    tips->UpdateContext("Golden boat", sprites::IconStar);           // a name: the actions stay
    EXPECT_EQ(tips->countText->text, "Golden boat");
    EXPECT_EQ(tips->image->sprite, sprites::IconStar);
    EXPECT_EQ(tips->waitingActions(), 2u);
    QuietSounds();

    Click("TipsPanel/getBtn");
    EXPECT_FALSE(TryClick("TipsPanel/getBtn")) << "a second quick press finds the card on its way out";
    EXPECT_EQ(ran, (Strings{"coins", "stamina"}));
    EXPECT_EQ(tips->waitingActions(), 0u);
    EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
    Seconds(0.6);
    EXPECT_EQ(Live<TipsPanel>(), nullptr);
    // Counted again after the fade, since closing must not run the actions a second time.
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TipsAndMsg, AGetPressWithoutAnActionOnlyCloses) {
    ShowTips()->UpdateContext("Golden boat", sprites::IconStar);
    Click("TipsPanel/getBtn");
    Seconds(0.6);
    EXPECT_EQ(Live<TipsPanel>(), nullptr);
    // The removal line is the only one logged, so a press with nothing waiting is not reported.
    EXPECT_EQ(LogTexts(), Strings{"删除面板"});
}

TEST_F(TipsAndMsg, AnActionAddedWhileAnotherRunsWaitsForTheNextShowing) {
    TipsPanel* tips = ShowTips();
    int inner = 0;
    // The press runs only what was waiting when it began. The outer action adds another one during
    // the run, so inner stays 0 and one action is left over.
    tips->UpdateContext(1, 1, [tips, &inner] { tips->UpdateContext(1, 2, [&inner] { ++inner; }); });
    Click("TipsPanel/getBtn");
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(tips->waitingActions(), 1u);
}

TEST_F(TipsAndMsg, TheMessageIsWrittenInTheCurrentLanguageAndOkClosesOnce) {
    // Each pass ends with the panel removed, so the second language starts from a new one.
    for (Language language : {Language::Chinese, Language::English}) {
        LanguageManager::mLanguage = language;
        MsgPanel* msg = MsgPanel::ShowMessage("寻找逃离地点!尽快逃出这里!", "Find a place to escape! Get out of here!");
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->message->text, language == Language::Chinese ? "寻找逃离地点!尽快逃出这里!"
                                                                    : "Find a place to escape! Get out of here!");
        // Sent by the showing itself, before a frame has passed. Closing with OK sends nothing.
        EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});
        Frames(1);
        QuietSounds();
        Click("MsgPanel/okBtm");
        EXPECT_FALSE(TryClick("MsgPanel/okBtm"));
        EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
        EXPECT_EQ(Commands(), Strings{});
        Seconds(0.6);
        EXPECT_EQ(Live<MsgPanel>(), nullptr);
        EXPECT_EQ(LogTexts(), Strings{"删除面板"});
    }
}

TEST_F(TipsAndMsg, APanelShownAgainWhileItFadesOutTakesClicksAgain) {
    MsgPanel::ShowMessage("一", "One");
    Frames(1);
    Click("MsgPanel/okBtm");
    // Five frames are fewer than the fade needs, so the second message reaches the panel on its
    // way out.
    Frames(5);
    MsgPanel::ShowMessage("二", "Two");
    // Waits past the point where the first fade would have ended; that fade must no longer remove
    // the panel.
    Seconds(0.6);
    ASSERT_NE(Live<MsgPanel>(), nullptr);
    EXPECT_EQ(Live<MsgPanel>()->message->text, "Two");
    // The earlier OK press must not keep blocking the button.
    Click("MsgPanel/okBtm");
    Seconds(0.6);
    EXPECT_EQ(Live<MsgPanel>(), nullptr);
}

} // namespace
} // namespace tw::test

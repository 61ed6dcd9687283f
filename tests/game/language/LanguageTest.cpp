// Language choice from the device's locales, the manager's single survivor, and the bilingual
// text and image components.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/language/DeviceLocales.h"
#include "game/language/LanguageImageComponent.h"
#include "game/language/LanguageManager.h"
#include "game/language/LanguageTextComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace tw {
namespace {

using Locales = std::vector<std::string>;

// The language, the log and the locale override are process-wide, so they are reset around each
// test; otherwise the result would depend on the order of tests.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        LanguageManager::mLanguage = Language::English;
    }
    // Runs after a failed assertion too, so a forced locale list does not reach the next test.
    void TearDown() override { SetDeviceLocalesOverride(std::nullopt); }

    static std::vector<std::string> LanguageLines() {
        std::vector<std::string> out;
        for (auto& l : Log::Take())
            if (l.text.find("=======") != std::string::npos) out.push_back(l.text);
        return out;
    }
};

TEST_F(LanguageTest, ChineseForAnyChineseFirstLocaleEnglishOtherwise) {
    struct Row {
        Locales locales;
        Language expected;
    };
    // The first locale alone decides: "ja" before "zh_CN" gives English. The language part must be
    // exactly "zh" in either case, so "ZH_cn.UTF-8" matches and "zhx" does not. An empty list and
    // an empty name both fall back to English.
    const Row rows[] = {
        {{"zh_CN"}, Language::Chinese},
        {{"zh_TW"}, Language::Chinese},
        {{"zh-Hant-HK"}, Language::Chinese},
        {{"zh"}, Language::Chinese},
        {{"ZH_cn.UTF-8"}, Language::Chinese},
        {{"zh_TW", "en_US"}, Language::Chinese},
        {{"ja_JP"}, Language::English},
        {{"en_GB"}, Language::English},
        {{"ja", "zh_CN"}, Language::English},
        {{}, Language::English},
        {{""}, Language::English},
        {{"zhx"}, Language::English},
    };
    for (const Row& r : rows) {
        // front() on an empty list is undefined, so the row without locales gets its own label.
        SCOPED_TRACE(r.locales.empty() ? "(none)" : r.locales.front());
        EXPECT_EQ(LanguageManager::LanguageForLocales(r.locales), r.expected);
        // A new world for each row, because the first manager in a world stays in charge and a
        // later one would not choose again.
        World world;
        // Must come before the manager is added: it picks the language while being added, as the
        // check below shows without a Step.
        SetDeviceLocalesOverride(r.locales);
        world.CreateObject("LanguageManager").AddComponent<LanguageManager>();
        EXPECT_EQ(LanguageManager::mLanguage, r.expected);
    }
}

TEST_F(LanguageTest, TheSystemLocalesAreReadWithoutFailing) {
    const Locales system = DeviceLocales();
    // The machine's own locales are unknown here, so the test asks just that no entry is empty; an
    // empty list passes.
    for (const std::string& l : system) EXPECT_FALSE(l.empty());
}

// The locale of messages as POSIX and GNU gettext read it: LC_ALL, LC_MESSAGES, LANG, with the
// LANGUAGE list before it unless the locale is C.
TEST_F(LanguageTest, OnLinuxTheEnvironmentIsReadInThePosixOrder) {
    struct Row {
        // A null pointer stands for a variable that is not set, and "" for one set to nothing. For
        // LC_ALL both pass the choice on to LC_MESSAGES.
        const char *lcAll, *lcMessages, *lang, *language;
        Locales locales;
        Language expected;
    };
    // LANGUAGE "zh_CN:en" with LANG "en_US.UTF-8" gives zh_CN, en, en_US: the list first, then the
    // locale, with the encoding cut off. Empty entries, as in "ja::en_GB", are skipped, and
    // "@latin" is cut as well. With C, POSIX or nothing set the result is empty, and LANGUAGE is
    // not consulted.
    const Row rows[] = {
        {"zh_CN.UTF-8", nullptr, "en_US.UTF-8", nullptr, {"zh_CN"}, Language::Chinese},
        {"", "zh_TW.UTF-8", "en_US.UTF-8", nullptr, {"zh_TW"}, Language::Chinese},
        {nullptr, nullptr, "zh_CN.UTF-8", nullptr, {"zh_CN"}, Language::Chinese},
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", nullptr, {"en_US"}, Language::English},
        {nullptr, nullptr, "en_US.UTF-8", "zh_CN:en", {"zh_CN", "en", "en_US"}, Language::Chinese},
        {nullptr, nullptr, "zh_CN.UTF-8", "ja::en_GB", {"ja", "en_GB", "zh_CN"}, Language::English},
        {nullptr, nullptr, "C", "zh_CN", {}, Language::English},
        {"POSIX", nullptr, "zh_CN.UTF-8", nullptr, {}, Language::English},
        {nullptr, nullptr, "C.UTF-8", nullptr, {}, Language::English},
        {nullptr, nullptr, nullptr, "zh_CN", {}, Language::English},
        {nullptr, nullptr, "sr_RS@latin", nullptr, {"sr_RS"}, Language::English},
    };
    for (const Row& r : rows) {
        // Null becomes "-", since building a string from a null pointer is undefined.
        SCOPED_TRACE(std::string(r.lcAll ? r.lcAll : "-") + " " + (r.lcMessages ? r.lcMessages : "-") + " " +
                     (r.lang ? r.lang : "-") + " " + (r.language ? r.language : "-"));
        const Locales locales = PosixLocales(r.lcAll, r.lcMessages, r.lang, r.language);
        EXPECT_EQ(locales, r.locales);
        EXPECT_EQ(LanguageManager::LanguageForLocales(locales), r.expected);
    }
#if defined(__linux__)
    // The device's locales come from there on this desktop.
    struct Env {
        const char* name;
        // Empty means the variable was not set, which differs from being set to "". The restore
        // below needs that difference.
        std::optional<std::string> was;
    };
    Env env[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}, {"LANGUAGE", {}}};
    // The four values are saved before the first change, because the tests that follow share this
    // environment.
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) e.was = v;
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    // Removed so that the settings of whoever runs the test cannot add entries. LC_ALL then wins
    // over LANG, and zh_TW is the single result.
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    // Does not stop the test on a mismatch, so the loop below still puts the environment back.
    EXPECT_EQ(DeviceLocales(), Locales{"zh_TW"});
    for (const Env& e : env) {
        if (e.was)
            setenv(e.name, e.was->c_str(), 1);
        else
            unsetenv(e.name);
    }
#endif
}

// Two scenes that each hold a manager and a text; the second also has an image on a hidden object.
void BuildScene(const char* text) {
    GameObject& lm = CreateGameObject("LanguageManager");
    lm.AddComponent<LanguageManager>();
    GameObject& label = CreateGameObject("Label");
    label.AddComponent<Text>();
    auto& lt = label.AddComponent<LanguageTextComponent>();
    // The texts are filled in after the component was added to an active object, so they must be
    // picked up by the language switch that follows the load.
    lt.ChineseText = text;
    lt.EnglishText = "Loading";
    GameObject& flag = CreateGameObject("Flag");
    flag.AddComponent<Image>().sprite = "template";
    auto& li = flag.AddComponent<LanguageImageComponent>();
    li.ChineseSprite = "flag_zh";
    li.EnglishSprite = "flag_en";
    // Hidden after its components are in place, so the image is changed only if a switch also
    // reaches inactive objects.
    flag.SetActive(false);
}

TEST_F(LanguageTest, FirstManagerStaysInChargeAndSwitchesEverySceneAfterItLoads) {
    World::RegisterScene("LanguageSceneA", [] { BuildScene("加载"); });
    World::RegisterScene("LanguageSceneB", [] { BuildScene("对"); });
    World world;
    SetDeviceLocalesOverride(Locales{"zh_TW"});
    world.LoadScene("LanguageSceneA");
    // The load is followed by a Step before anything is checked.
    world.Step(1.0 / 60);
    ASSERT_EQ(world.activeScene(), "LanguageSceneA");
    // Kept for comparison with the manager found after the second load.
    Ref<LanguageManager> first = world.FindObjectOfType<LanguageManager>();
    ASSERT_TRUE(first);
    // The manager's object is marked to outlive its scene; without that it would go away when the
    // second scene replaces the first.
    EXPECT_TRUE(first->gameObject().persistent());
    // "加载" appears as "加载中": the built-in corrections were applied on the way to the label.
    EXPECT_EQ(world.Find("Label")->GetComponent<Text>()->text, "加载中");
    auto* flag = world.FindIncludingInactive("Flag");
    EXPECT_EQ(flag->GetComponent<Image>()->sprite, "flag_zh") << "hidden images switch too";
    EXPECT_EQ(LanguageLines(), std::vector<std::string>{"Chinese======================="});

    SetDeviceLocalesOverride(Locales{"en_US"}); // the choice is made once
    world.LoadScene("LanguageSceneB");
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    const auto managers = world.FindObjectsOfType<LanguageManager>(true);
    // The second scene brought a manager of its own, and it is gone. The one left is the same
    // object as before, and the language is still Chinese although the locales now say English.
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first.get());
    EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
    EXPECT_EQ(world.Find("Label")->GetComponent<Text>()->text, "确定");
    // Exactly one more line: the surviving manager switched the new scene once, and the discarded
    // one logged no switch.
    EXPECT_EQ(LanguageLines(), std::vector<std::string>{"Chinese======================="});
}

TEST_F(LanguageTest, TextComponentCorrectsChineseAndBreaksLines) {
    struct Row {
        const char* what;
        std::string chinese, english;
        Language language;
        std::string shown;
    };
    // Corrections apply to Chinese and to whole texts: "加载" changes, "加载游戏" does not. Both "*" and
    // a written backslash followed by n become a line break, so "a\\nb*c" shows three lines. A
    // text missing for the current language leaves the label's own "template" in place.
    const Row rows[] = {
        {"correction", "加载", "Loading", Language::Chinese, "加载中"},
        {"correction, English device", "加载", "Loading", Language::English, "Loading"},
        {"each correction entry", "不", "", Language::Chinese, "取消"},
        {"only whole texts are corrected", "加载游戏", "", Language::Chinese, "加载游戏"},
        {"star breaks a line", "", "Start*Game", Language::English, "Start\nGame"},
        {"backslash n breaks a line", "开始\\n游戏", "", Language::Chinese, "开始\n游戏"},
        {"both", "", "a\\nb*c", Language::English, "a\nb\nc"},
        {"no text for the language keeps what is shown", "中文", "", Language::English, "template"},
    };
    World world;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Set directly, with no manager in this world, so the component has to read the language
        // itself when it is enabled.
        LanguageManager::mLanguage = r.language;
        GameObject& go = world.CreateObject("t");
        go.SetActive(false); // as a template: fields first, enabled after
        go.AddComponent<Text>().text = "template";
        auto& lt = go.AddComponent<LanguageTextComponent>();
        lt.ChineseText = r.chinese;
        lt.EnglishText = r.english;
        // Enabling is what applies the text; the fields and the language have to be ready by now.
        go.SetActive(true);
        EXPECT_EQ(go.GetComponent<Text>()->text, r.shown);
    }
}

TEST_F(LanguageTest, LaterCorrectionsSeeEarlierOnesAndReenablingReapplies) {
    World world;
    GameObject& go = world.CreateObject("t");
    go.SetActive(false);
    go.AddComponent<Text>();
    auto& lt = go.AddComponent<LanguageTextComponent>();
    // Entry i of the first list is replaced by entry i of the second, in one pass: "a" becomes
    // "b", and the next entry turns that into "c". In the opposite order the result would stop at
    // "b". The "x" entries change nothing.
    lt.TextArr = {"a", "b", "x", "x", "x", "x"};
    lt.TextArr2 = {"b", "c", "x", "x", "x", "x"};
    lt.ChineseText = "a";
    lt.EnglishText = "A";
    LanguageManager::mLanguage = Language::Chinese;
    go.SetActive(true);
    // The correction is written back to the field, not just to the label.
    EXPECT_EQ(lt.ChineseText, "c");
    EXPECT_EQ(go.GetComponent<Text>()->text, "c");

    go.SetActive(false);
    LanguageManager::mLanguage = Language::English;
    // No switch is called here. Enabling again reads the language afresh, so an object hidden
    // during a change catches up when it is shown.
    go.SetActive(true);
    EXPECT_EQ(go.GetComponent<Text>()->text, "A");
}

TEST_F(LanguageTest, ImagesChangeOnlyWhenTheManagerSwitches) {
    World world;
    GameObject& go = world.CreateObject("img");
    go.AddComponent<Image>().sprite = "template";
    auto& li = go.AddComponent<LanguageImageComponent>();
    li.ChineseSprite = "zh";
    li.EnglishSprite = "en";
    LanguageManager::mLanguage = Language::Chinese;
    go.SetActive(false);
    // Hiding and showing would update a text component, but the image keeps "template" although
    // the language is already Chinese.
    go.SetActive(true);
    EXPECT_EQ(go.GetComponent<Image>()->sprite, "template");
    // This call carries the current language to the components; setting mLanguage alone changes
    // nothing on screen.
    LanguageManager::ChangLanguge();
    EXPECT_EQ(go.GetComponent<Image>()->sprite, "zh");
    LanguageManager::mLanguage = Language::English;
    LanguageManager::ChangLanguge();
    EXPECT_EQ(go.GetComponent<Image>()->sprite, "en");
    // Two switches give two lines. Setting the language and toggling the object logged none.
    EXPECT_EQ(LanguageLines(),
              (std::vector<std::string>{"Chinese=======================", "English======================="}));
}

} // namespace
} // namespace tw

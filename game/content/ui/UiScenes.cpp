/*
 * Builds the entry, logo and loading scenes from code and registers each builder under its scene
 * name. The bootstrap and start builders first make the long-lived objects, then the component
 * that drives the scene. The logo and loading builders do not make those objects, so they count on
 * an entry scene having run before them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/language/LanguageManager.h"
#include "game/ui/BKMusic.h"
#include "game/ui/LoadChangeScene.h"
#include "game/ui/LoadHomeScene.h"
#include "game/ui/LoadScene.h"
#include "game/ui/LogoScene.h"
#include "game/ui/PanelFocus.h"
#include "game/ui/SceneNames.h"
#include "game/ui/StartScene.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {

// The objects that live from the first scene on: the language choice, the sound player, the
// panel canvas and the keys' focus over it.
void BuildSurvivors() {
    CreateGameObject("LanguageManager").AddComponent<LanguageManager>();

    // The two sources sit on child objects of the player, which keeps plain pointers to them, so
    // the children must live as long as the player does.
    GameObject& player = CreateGameObject("BKMusic");
    auto& music = player.AddComponent<BKMusic>();
    GameObject& bgm = CreateGameObject("bgm", &player.transform());
    auto& bgmSource = bgm.AddComponent<AudioSource>();
    // Set here on the source, so the background track repeats by itself.
    bgmSource.loop = true;
    music.bgmSource = &bgmSource;
    GameObject& button = CreateGameObject("btn0", &player.transform());
    auto& buttonSource = button.AddComponent<AudioSource>();
    buttonSource.clip = AudioClip::Load("Sounds/Button");
    music.BtnSources.push_back(&buttonSource);
    music.talkVoiceRes = {"Voice1", "Voice2", "Voice3", "Voice4"};

    GameObject& canvas = UIManager::Instance().canvasTrans().gameObject();
    // The canvas belongs to UIManager and may already carry the focus component; the check keeps
    // it to one.
    if (!canvas.GetComponent<PanelFocus>()) canvas.AddComponent<PanelFocus>();
}

void BuildBootstrap() {
    BuildSurvivors();
    CreateGameObject("LoadChangeScene").AddComponent<LoadChangeScene>();
}

void BuildStart() {
    BuildSurvivors();
    CreateGameObject("StartScene").AddComponent<StartScene>();
}

// The backdrop comes first so the rest draws over it. Heights are from the screen's centre: the
// emblem spans -20 to 540, the name -225 to -55 and the tagline -320 to -240, all within the 1600
// units that stay visible. The boxes of name and tagline overlap slightly, so moving one means
// checking the other.
void BuildLogo() {
    GameObject& canvasGo = CreateGameObject("LogoCanvas");
    Kit::ScreenCanvas(canvasGo);
    Transform* c = &canvasGo.transform();
    Kit::Backdrop(c, "backdrop");
    Kit::Icon(c, "emblem", Kit::kEmblemSprite, {0.0f, 260.0f}, 560.0f);
    Kit::Label(c, "gameName", {"潮汐快艇", "Tidewake"}, {0.0f, -140.0f}, {1000.0f, 170.0f}, Kit::kHeroSize, Kit::kWhite)
        .bold = true;
    Kit::Label(c, "tagline", {"乘风破浪 一路向前", "Ride the tide, dodge the rocks"}, {0.0f, -280.0f}, {1000.0f, 80.0f},
               Kit::kBodySize, Kit::kWhite);

    CreateGameObject("LogoScene").AddComponent<LogoScene>();
    // Painted now, at the end of the frame before the logo's first, which has its text to make.
    SpriteLibrary::Pixels(Kit::kBackdropSprite);
    SpriteLibrary::Pixels(Kit::kEmblemSprite);
}

// Each loading scene is one object with its component; no canvas is built here.
void BuildLoadScene() { CreateGameObject("LoadScene").AddComponent<LoadScene>(); }
void BuildLoadHomeScene() { CreateGameObject("LoadHomeScene").AddComponent<LoadHomeScene>(); }

} // namespace

// Hands over the builders as functions, so no scene object is made during registration.
void RegisterUiScenes() {
    World::RegisterScene(Scenes::Bootstrap, BuildBootstrap);
    World::RegisterScene(Scenes::Start, BuildStart);
    World::RegisterScene(Scenes::Logo, BuildLogo);
    World::RegisterScene(Scenes::LoadRun, BuildLoadScene);
    World::RegisterScene(Scenes::LoadHome, BuildLoadHomeScene);
}

} // namespace tw

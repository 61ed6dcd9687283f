/*
 * Registers the templates for the panel canvas and for the load and start panels. Both panels come
 * from one function template, which builds the same controls and then hands them to the panel
 * component T. T therefore needs a kPanelName and the same set of public fields.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {

GameObject& BuildCanvas(Transform* parent) {
    GameObject& go = CreateGameObject("Canvas", parent);
    Kit::ScreenCanvas(go, kPanelCanvasOrder);
    return go;
}

// The start and loading screens: the backdrop (first child, the host's picture goes there), the
// emblem and the game's name, the loading text and the bar.
template <class T>
GameObject& BuildLoadingScreen(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, T::kPanelName);
    Transform* r = &root.transform();
    Image& bg = Kit::Backdrop(r, "bgImg");
    Kit::Icon(r, "emblem", Kit::kEmblemSprite, {0.0f, 300.0f}, 460.0f);
    Kit::Label(r, "gameName", {"潮汐快艇", "Tidewake"}, {0.0f, -40.0f}, {1000.0f, 160.0f}, Kit::kHeroSize, Kit::kWhite)
        .bold = true;
    // The text spans -560 to -640 and the bar below it -664 to -736, which leaves 24 units between
    // them.
    Text& loadText = Kit::Label(r, "loadText", {"加载中", "Loading..."}, {0.0f, -600.0f}, {800.0f, 80.0f},
                                Kit::kBodySize, Kit::kWhite);
    Kit::LoadingBarParts bar = Kit::LoadingBar(r, "slider", {0.0f, -700.0f});

    // The fields are filled after AddComponent returns, so code that runs inside that call cannot
    // count on them yet.
    auto& panel = root.AddComponent<T>();
    panel.rectTransform = root.GetComponent<RectTransform>();
    // Both fields point to the root's one RectTransform.
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.bgImg = &bg;
    panel.fillImg = bar.fill;
    panel.loadText = &loadText;
    panel.slider = bar.slider;
    return root;
}

} // namespace

void RegisterUiTemplates() {
    World::RegisterTemplate(UIManager::kCanvasPath, BuildCanvas);
    // The path ends in the same kPanelName that names the root. Making the prefix a std::string
    // first lets + join the two.
    World::RegisterTemplate(std::string(UIManager::kTemplatePrefix) + LoadPanel::kPanelName,
                            BuildLoadingScreen<LoadPanel>);
    World::RegisterTemplate(std::string(UIManager::kTemplatePrefix) + StartPanel::kPanelName,
                            BuildLoadingScreen<StartPanel>);
}

} // namespace tw

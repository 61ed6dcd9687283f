#pragma once
// UIManager: the process-wide panel manager. Panels are templates at "UI/" + the panel's class name,
// shown on one shared canvas ("UI/Canvas") that survives scene changes, and destroyed when hidden.
// A panel class names itself with `static constexpr const char* kPanelName`.
//
//   auto* menu = tw::UIManager::Instance().ShowPanel<MainPanel>();  // create or bring to front, pop in
//   tw::UIManager::Instance().GetPanel<MainPanel>()->RefreshCoins(); // create hidden if not live
//   tw::UIManager::Instance().HidePanel<MainPanel>();               // fade out, then destroy
//
// Returned pointers are valid until the panel is destroyed (at the earliest, the end of the frame
// its hide completes); keep a Ref<T> past the frame. Main thread only.
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class BasePanel;
class GameObject;
class Transform;

class UIManager {
public:
    static constexpr const char* kCanvasPath = "UI/Canvas";
    static constexpr const char* kTemplatePrefix = "UI/";

    static UIManager& Instance();

    template <class T>
    T* ShowPanel() {
        return dynamic_cast<T*>(ShowPanel(T::kPanelName));
    }
    template <class T>
    T* GetPanel() {
        return dynamic_cast<T*>(GetPanel(T::kPanelName));
    }
    template <class T>
    void HidePanel() {
        HidePanel(T::kPanelName);
    }
    template <class T>
    bool IsLive() const {
        return IsLive(T::kPanelName);
    }

    // The same by class name, for callers that know a panel only by name (scene start-ups hiding
    // whatever is left over). A name without a template gives null and a warning.
    BasePanel* ShowPanel(std::string_view name);
    BasePanel* GetPanel(std::string_view name);
    void HidePanel(std::string_view name);
    bool IsLive(std::string_view name) const;
    // The panel in front: the last one in the canvas's child order that is active and not on its
    // way out; null when none is.
    BasePanel* FrontPanel();

    // The canvas root all panels live under (made on first use, and again if the world that held
    // it is gone).
    Transform& canvasTrans();

    struct LivePanel {
        std::string name;
        bool active = false;
    };
    // Live panels in the canvas's child order (front last), for the driver's `dump panels`.
    std::vector<LivePanel> LivePanels();

private:
    UIManager() = default;
    BasePanel* Live(std::string_view name) const;
    BasePanel* Create(std::string_view name);
    void Forget(Ref<BasePanel> panel); // its entry, if it is still the one listed

    Ref<GameObject> canvas_;
    std::map<std::string, Ref<BasePanel>, std::less<>> panelDic;
};

} // namespace tw

/*
 * Keeps a map from panel name to reference and hangs the panels under one canvas. Lookups go
 * through Live, which counts a panel that is being destroyed as absent, so showing it again at
 * that moment builds a new one. Hiding hands the panel a callback that destroys it and drops its
 * entry. Which panel is in front follows from the canvas's child order, not from the map.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/BasePanel.h"

namespace tw {

UIManager& UIManager::Instance() {
    static UIManager instance;
    return instance;
}

Transform& UIManager::canvasTrans() {
    GameObject* canvas = canvas_.get();
    if (!canvas) {
        panelDic.clear(); // panels die with their canvas
        canvas = World::Current().Instantiate(kCanvasPath);
        if (!canvas) canvas = &CreateGameObject("Canvas"); // logged by Instantiate
        DontDestroyOnLoad(*canvas);
        canvas_ = canvas;
    }
    return canvas->transform();
}

// An entry alone does not make a panel live: its reference may have gone null, or its object may
// be marked for destruction and still exist until that is carried out.
BasePanel* UIManager::Live(std::string_view name) const {
    auto it = panelDic.find(name);
    if (it == panelDic.end()) return nullptr;
    BasePanel* p = it->second.get();
    return p && !p->gameObject().IsDestroying() ? p : nullptr;
}

bool UIManager::IsLive(std::string_view name) const { return Live(name) != nullptr; }

BasePanel* UIManager::Create(std::string_view name) {
    // Fetched before the new entry is written, because making a new canvas clears the map.
    Transform& canvas = canvasTrans();
    GameObject* go = World::Current().Instantiate(kTemplatePrefix + std::string(name), &canvas);
    if (!go) return nullptr;
    BasePanel* panel = go->GetComponent<BasePanel>();
    if (!panel) {
        Log::Warning("UIManager: template " + std::string(kTemplatePrefix) + std::string(name) + " has no panel");
        Destroy(go);
        return nullptr;
    }
    // Overwrites a stale entry of the same name, if there is one.
    panelDic[std::string(name)] = panel;
    return panel;
}

BasePanel* UIManager::ShowPanel(std::string_view name) {
    BasePanel* panel = Live(name);
    if (panel)
        panel->transform().SetAsLastSibling();
    else
        panel = Create(name);
    if (panel) panel->ShowPanel();
    return panel;
}

BasePanel* UIManager::GetPanel(std::string_view name) {
    if (BasePanel* panel = Live(name)) return panel;
    BasePanel* panel = Create(name);
    if (!panel) return nullptr;
    panel->transform().SetAsLastSibling();
    panel->gameObject().SetActive(false);
    return panel;
}

void UIManager::HidePanel(std::string_view name) {
    BasePanel* panel = Live(name);
    if (!panel) return;
    // The manager lives for the whole process, so the callback may use it whenever it runs. It
    // holds no name: small enough for std::function to keep in place, so hiding needs no heap.
    panel->HidePanel([this, ref = Ref<BasePanel>(panel)] {
        Log::Info("删除面板");
        if (BasePanel* p = ref.get()) Destroy(&p->gameObject());
        // Found by reference and not by name: if the name was given to a newer panel meanwhile,
        // that panel's entry stays.
        Forget(ref);
    });
}

void UIManager::Forget(Ref<BasePanel> panel) {
    for (auto it = panelDic.begin(); it != panelDic.end(); ++it)
        if (it->second == panel) {
            panelDic.erase(it);
            return;
        }
}

BasePanel* UIManager::FrontPanel() {
    GameObject* canvas = canvas_.get();
    if (!canvas) return nullptr;
    const auto& children = canvas->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& go = (*it)->gameObject();
        BasePanel* panel = go.GetComponent<BasePanel>();
        if (panel && go.activeInHierarchy() && !go.IsDestroying() && !panel->hiding()) return panel;
    }
    return nullptr;
}

std::vector<UIManager::LivePanel> UIManager::LivePanels() {
    std::vector<LivePanel> out;
    GameObject* canvas = canvas_.get();
    if (!canvas) return out;
    // The outer loop over the children gives the order; the map only supplies the name, so a child
    // without an entry is left out.
    for (Transform* child : canvas->transform().children())
        for (const auto& [name, ref] : panelDic)
            if (BasePanel* p = ref.get();
                p && &p->gameObject() == &child->gameObject() && !p->gameObject().IsDestroying())
                out.push_back({name, p->gameObject().activeSelf()});
    return out;
}

} // namespace tw

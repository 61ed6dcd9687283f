#pragma once
// UISystem: lays out the canvases, turns the pointer into pointer events (button clicks run in the
// pointer phase) and runs the OnGUI pass in the UI phase; the renderer then draws its DrawList and
// overlay. It also answers the automation driver: Click a button by path, list what is Visible.
//
//   tw::StandardSystems systems(world);                      // adds it with the other systems
//   systems.ui.SetPointerSource([] { ... return tw::PointerInput{down, present, topLeftPixels}; });
//   std::string err;
//   if (!ui.Click("MainPanel/playOneBtn", &err)) print(err);
//
// The pointer: each OnPointer first handles the samples queued with PushPointer (in order), then one
// sample from the pointer source, if set. Positions are top-left screen pixels (see PointerInput).
#include "engine/core/World.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIItem.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Canvas;
class CanvasGroup;

class UISystem : public WorldSystem {
public:
    // The current world's UISystem, or null.
    static UISystem* Current();

    void OnPointer(World& world) override;
    void OnUI(World& world) override;
    void OnEndFrame(World& world) override;
    void OnObjectDestroyed(GameObject& go) override;

    // Pointer input.
    void PushPointer(const PointerInput& sample);
    void SetPointerSource(std::function<PointerInput()> source);

    // Lays out every canvas now. The frame does it before handling the pointer and in the UI phase.
    void Layout();
    // The object of the topmost raycast-target graphic at a screen point (top-left pixels), or null.
    GameObject* Raycast(glm::vec2 screenPoint);

    // Driver: presses and releases the pointer at the centre of the button at `path` (an object path,
    // the end of one, or a unique name) through the same dispatch as a tap. False, with a reason in
    // *error, when there is no such object, it is inactive, has no Button, is not interactable, is
    // not on screen, or something else is on top of it.
    bool Click(std::string_view path, std::string* error);
    // Active texts, buttons, images and sliders in drawing order (for `dump ui`).
    std::vector<UIItem> Visible();

    // This frame's canvas contents, laid out, and the overlay commands of this frame's OnGUI pass;
    // both valid until the end of the frame.
    const UIDrawList& DrawList();
    const Overlay& overlay() const { return overlay_; }

    // Canvases register themselves while enabled.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

private:
    struct Node {
        GameObject* go;
        RectTransform* rt; // null for an object without one (laid out as a point)
        UIParts parts;
        float groupAlpha;   // product of the enabled CanvasGroups' alpha on it and above
        CanvasGroup* deny;  // nearest group above refusing input, or null
        CanvasGroup* pass;  // nearest group above not blocking raycasts, or null
        GameObject* canvas; // the root canvas object it belongs to
        int canvasOrder;
    };
    struct Inherited {
        float alpha = 1.0f;
        CanvasGroup* deny = nullptr;
        CanvasGroup* pass = nullptr;
    };

    World& world() const;
    void DiscoverCanvases();
    void PlaceCanvas(Canvas& canvas, Rect* rect);
    void Walk(GameObject& go, const Rect* parentRect, const Rect& canvasRect, Inherited in, Canvas& canvas);
    GameObject* HitTest(glm::vec2 p) const;
    const Node* FindNode(const GameObject* go) const;
    void Handle(PointerState& state, const PointerInput& in);
    std::vector<GameObject*> Resolve(std::string_view path) const;
    std::string PathInCanvas(const Node& n) const;
    static bool OnScreen(const RectTransform& rt);

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> order_;
    std::vector<Node> nodes_;
    bool nodesValid_ = false;
    bool discovered_ = false;
    uint64_t layoutSerial_ = 0, drawListSerial_ = 0;
    UIDrawList drawList_;
    Overlay overlay_;
    PointerDispatcher dispatcher_;
    PointerState player_ = PointerState::WithId(0);
    PointerState driver_ = PointerState::WithId(1);
    std::vector<PointerInput> queued_;
    std::function<PointerInput()> source_;
};

} // namespace tw

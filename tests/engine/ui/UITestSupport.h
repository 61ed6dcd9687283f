/*
 * Gives UI tests a running world, a fixed portrait screen and short builders for the objects they
 * need. The builders create centred objects under a given parent and wire buttons to a shared log,
 * which probes also write to, so a test can compare callbacks and pointer events in one sequence.
 * Input goes in through Pointer, one state per frame, and its effects can be read when the call
 * returns.
 */
#pragma once
// A world with the standard systems on a 540x960 screen, and builders for canvases, boxes and buttons.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/systems/StandardSystems.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::test {

// Records every pointer event its object hears as "name:event".
class PointerProbe : public Component, public PointerHandler {
public:
    // Not owned. It must be set before the first event, as Note uses it unchecked; UIWorld::Probe
    // does this.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    // A nonzero pointerId marks a click that did not come from the ordinary pointer, such as one
    // made with ui.Click.
    void OnPointerClick(const PointerEvent& e) override { Note("click" + std::string(e.pointerId ? "(driver)" : "")); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }

private:
    void Note(const std::string& what) { log->push_back(gameObject().name() + ":" + what); }
};

class UIWorld : public ::testing::Test {
protected:
    // The order of these members matters: systems is built on world, and ui refers into systems.
    World world;
    StandardSystems systems{world};
    UISystem& ui = systems.ui;
    std::vector<std::string> log;

    UIWorld() { Screen::SetSize(540, 960); }
    // The screen size is global, so it is put back for whichever test runs next after one that
    // resized it.
    ~UIWorld() override { Screen::SetSize(540, 960); }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject& go = CreateGameObject(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = order;
        return go;
    }
    // A centred box of `size` canvas units at anchored position `pos`, with an Image.
    GameObject& MakeBox(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
        GameObject& go = CreateGameObject(name, &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        go.AddComponent<Image>();
        return go;
    }
    // Has no Image, unlike a box, so the Text is its only graphic.
    Text& MakeText(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 pos, std::string text) {
        GameObject& go = CreateGameObject(name, &parent.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        auto& t = go.AddComponent<Text>();
        t.text = std::move(text);
        return t;
    }
    Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
        GameObject& go = MakeBox(name, parent, size, pos);
        auto& b = go.AddComponent<Button>();
        // Captures name by value because the parameter is gone by the time a click arrives.
        b.onClick.Add([this, name] { log.push_back(name + " clicked"); });
        return b;
    }
    // Add it after the object's Button: the tests expect the button's callback line ahead of the
    // probe's click line.
    PointerProbe& Probe(GameObject& go) {
        auto& p = go.AddComponent<PointerProbe>();
        p.log = &log;
        return p;
    }
    // One frame with the pointer in the given state (top-left pixels).
    void Pointer(bool down, glm::vec2 at, bool present = false) {
        // A pressed pointer is necessarily present. Released, it counts as gone unless present is
        // true, which stands for a hovering mouse.
        ui.PushPointer({down, present || down, at});
        world.Step(1.0 / 60.0);
    }
    glm::vec2 Centre(GameObject& go) {
        // Lays out first, so the centre is right even for an object created since the last frame.
        ui.Layout();
        return go.GetComponent<RectTransform>()->ScreenRect().center();
    }
};

} // namespace tw::test

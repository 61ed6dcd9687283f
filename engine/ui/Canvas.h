#pragma once
// Canvas: the root of a UI tree, laid out over the whole screen. Its size in canvas units follows
// the screen by "scale with screen size": scale = 2^lerp(log2(w/refW), log2(h/refH), match), so a
// 540x960 window shows the 1080x1920 reference canvas at half size. Canvases draw in sortingOrder
// (ties: the one enabled first), later on top. A Canvas below another Canvas is part of its tree.
//
// The UISystem places the canvas object's Transform at the screen centre with the scale factor, so
// world positions of UI objects are screen pixels (origin bottom-left, y up).
//
//   auto& canvas = CreateGameObject("Canvas").AddComponent<tw::Canvas>();
//   canvas.sortingOrder = 10;
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tw {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f; // 0: follow the width, 1: follow the height
    int sortingOrder = 0;

    float scaleFactor() const;          // screen pixels per canvas unit, for the current screen
    glm::vec2 size() const;             // canvas units: the screen size / scaleFactor
    static float ScaleFactor(glm::vec2 referenceResolution, float match, glm::vec2 screen);

    // Lays out every canvas now (as the frame does before input and drawing).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace tw

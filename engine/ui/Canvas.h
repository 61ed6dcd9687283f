#pragma once
// Canvas: the root of a UI tree, laid out over the whole screen. Its size in canvas units follows
// the screen by "scale with screen size", so a 540x960 window shows the 1080x1920 reference canvas
// at half size. MatchWidthOrHeight: scale = 2^lerp(log2(w/refW), log2(h/refH), match); a window of
// another shape then cuts off part of the reference area. Expand: scale = min(w/refW, h/refH), so
// the whole reference area is always on screen and the canvas only grows beyond it in one
// direction (what a layout for the reference area needs in a landscape or square window).
// Canvases draw in sortingOrder (ties: the one enabled first), later on top. A Canvas below
// another Canvas is part of its tree.
//
// The UISystem places the canvas object's Transform at the screen centre with the scale factor, so
// world positions of UI objects are screen pixels (origin bottom-left, y up).
//
//   auto& canvas = CreateGameObject("Canvas").AddComponent<tw::Canvas>();
//   canvas.sortingOrder = 10;
//   canvas.screenMatchMode = tw::Canvas::ScreenMatchMode::Expand;
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tw {

class Canvas : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Expand: the area a window wider than tall keeps whole instead (zero: referenceResolution).
    // A portrait layout thus reads at a size of its own in landscape rather than shrunk to fit.
    glm::vec2 landscapeReference{0.0f, 0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f; // MatchWidthOrHeight: 0 follows the width, 1 the height
    int sortingOrder = 0;

    float scaleFactor() const; // screen pixels per canvas unit, for the current screen
    glm::vec2 size() const;    // canvas units: the screen size / scaleFactor
    static float ScaleFactor(glm::vec2 referenceResolution, float match, glm::vec2 screen);
    static float ExpandFactor(glm::vec2 referenceResolution, glm::vec2 screen);

    // Lays out every canvas now (as the frame does before input and drawing).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace tw

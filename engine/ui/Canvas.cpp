/*
 * Computes how many screen pixels one canvas unit covers and the canvas size that follows from it,
 * and registers the canvas with the current UISystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace tw {

float Canvas::ScaleFactor(glm::vec2 ref, float match, glm::vec2 screen) {
    // A zero or negative side would spoil the division or the logarithm, so the scale falls back
    // to 1.
    if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // Blending logarithms weighs halving and doubling equally: 540x1920 against 1080x1920 gives -1
    // and 0, so match 0.5 yields 2^-0.5, about 0.71.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ExpandFactor(glm::vec2 ref, glm::vec2 screen) {
    if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    if (screenMatchMode == ScreenMatchMode::Expand) {
        // A square screen is not landscape here and uses referenceResolution.
        const bool landscape = screen.x > screen.y && landscapeReference.x > 0.0f && landscapeReference.y > 0.0f;
        return ExpandFactor(landscape ? landscapeReference : referenceResolution, screen);
    }
    return ScaleFactor(referenceResolution, matchWidthOrHeight, screen);
}

glm::vec2 Canvas::size() const { return glm::vec2(float(Screen::width()), float(Screen::height())) / scaleFactor(); }

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Current()) ui->Layout();
}

void Canvas::Awake() { RectTransform::MarkPartsDirty(gameObject()); }

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->UnregisterCanvas(*this);
}

void Canvas::OnDestroy() { RectTransform::MarkPartsDirty(gameObject()); }

} // namespace tw

#pragma once
// RenderPasses: which passes of the frame are drawn, and which one is counted, for measuring what
// each pass costs. Read once from the environment:
//
//   TIDEWAKE_SKIP_PASSES=water,particles   the passes left out (water, land, objects, particles, ui)
//   TIDEWAKE_OVERDRAW=water                one pass counted: every fragment it shades adds 1/255 to
//                                          the window (the others only write depth), and the log
//                                          gives the mean fragments per pixel every 60 frames
//   TIDEWAKE_VIEW_SCALE=0.6                the 3D view at this share of the window each way, not
//                                          left to the frame budget (nor multisampled)
//
// Land is the meshes marked as scenery (MeshRenderer::scenery); objects are the other meshes that
// are not water.
#include <array>
#include <string>
#include <string_view>

namespace tw {

enum class RenderPass { Water, Land, Objects, Particles, UI };

class RenderPasses {
public:
    static constexpr int kCount = 5;

    // From the variables' values (null: unset); WARNING says what was not understood.
    static RenderPasses Parse(const char* skip, const char* overdraw, std::string* warning,
                              const char* scale = nullptr);
    // The process's own, read on first use (a warning goes to the log once).
    static const RenderPasses& Current();

    bool Draws(RenderPass p) const { return !skipped_[size_t(p)]; }
    bool counting() const { return counted_ >= 0; }
    bool Counts(RenderPass p) const { return counted_ == int(p); }
    static const char* Name(RenderPass p);
    // The view's fixed scale, 0 when the frame budget sets it.
    double fixedScale() const { return fixedScale_; }

private:
    std::array<bool, kCount> skipped_{};
    int counted_ = -1;
    double fixedScale_ = 0.0;
};

} // namespace tw

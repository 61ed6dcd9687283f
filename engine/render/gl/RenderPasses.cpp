#include "engine/render/gl/RenderPasses.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace tw {
namespace {

constexpr const char* kNames[RenderPasses::kCount] = {"water", "land", "objects", "particles", "ui"};

int Find(std::string_view name) {
    for (int i = 0; i < RenderPasses::kCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

} // namespace

const char* RenderPasses::Name(RenderPass p) { return kNames[int(p)]; }

RenderPasses RenderPasses::Parse(const char* skip, const char* overdraw, std::string* warning, const char* scale) {
    RenderPasses r;
    std::string unknown;
    std::string_view list = skip ? skip : "";
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (name.empty()) continue;
        const int i = Find(name);
        if (i < 0)
            unknown += (unknown.empty() ? "" : ", ") + std::string(name);
        else
            r.skipped_[size_t(i)] = true;
    }
    if (!unknown.empty()) *warning = "render: TIDEWAKE_SKIP_PASSES names no pass " + unknown;
    if (overdraw && *overdraw) {
        r.counted_ = Find(overdraw);
        if (r.counted_ < 0)
            *warning +=
                (warning->empty() ? "" : "; ") + std::string("render: TIDEWAKE_OVERDRAW names no pass ") + overdraw;
        else if (r.skipped_[size_t(r.counted_)]) {
            *warning +=
                (warning->empty() ? "" : "; ") + std::string("render: the counted pass ") + overdraw + " is left out";
            r.counted_ = -1;
        }
    }
    if (!warning->empty()) *warning += " (passes: water, land, objects, particles, ui)";
    if (scale && *scale) {
        char* end = nullptr;
        const double s = std::strtod(scale, &end);
        if (end && *end == '\0' && s >= 0.1 && s <= 1.0)
            r.fixedScale_ = s;
        else
            *warning += (warning->empty() ? "" : "; ") +
                        std::string("render: TIDEWAKE_VIEW_SCALE wants 0.1 to 1, not ") + scale;
    }
    return r;
}

const RenderPasses& RenderPasses::Current() {
    static const RenderPasses passes = [] {
        std::string warning;
        RenderPasses p = Parse(std::getenv("TIDEWAKE_SKIP_PASSES"), std::getenv("TIDEWAKE_OVERDRAW"), &warning,
                               std::getenv("TIDEWAKE_VIEW_SCALE"));
        if (!warning.empty()) Log::Warning(warning);
        for (int i = 0; i < kCount; ++i)
            if (p.skipped_[size_t(i)]) Log::Info(std::string("render: the ") + kNames[i] + " pass is left out");
        if (p.fixedScale_ > 0.0)
            Log::Info("render: the 3D view is drawn at " + std::to_string(int(p.fixedScale_ * 100.0 + 0.5)) +
                      "% of the window");
        if (p.counting())
            Log::Info(std::string("render: counting the fragments of the ") + kNames[p.counted_] + " pass");
        return p;
    }();
    return passes;
}

} // namespace tw

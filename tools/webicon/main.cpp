// webicon: paints the web page's icons with the game's own sprite painter: a boat on a wave over
// the river's blue, as PNG files in a folder.
//
//   webicon <build>/app     writes icon-192.png, icon-512.png and favicon.png (64) there
#include "engine/render/SpritePainter.h"
#include "tools/webicon/PngWriter.h"

#include <cstdio>
#include <string>

namespace {

using tw::SpritePainter;

tw::PixelImage Icon(int size) {
    const float s = float(size) / 512.0f; // drawn on a 512 grid
    SpritePainter p(size, size);
    auto at = [s](float x, float y) { return glm::vec2(x * s, y * s); };
    p.Fill([&](glm::vec2 q) { return SpritePainter::RoundBox(q, at(256, 256), at(256, 256), 96 * s); },
           SpritePainter::Vertical({0.12f, 0.50f, 0.75f, 1}, {0.04f, 0.13f, 0.20f, 1}, 0, float(size)));
    // The sail and the hull.
    p.Fill(
        [&](glm::vec2 q) {
            return SpritePainter::Polygon(q, {at(262, 92), at(262, 300), at(380, 300)});
        },
        {0.97f, 0.97f, 0.93f, 1});
    p.Fill(
        [&](glm::vec2 q) {
            return SpritePainter::Polygon(q, {at(236, 130), at(236, 300), at(150, 300)});
        },
        {0.99f, 0.78f, 0.30f, 1});
    p.Fill(
        [&](glm::vec2 q) {
            return SpritePainter::Polygon(q, {at(120, 318), at(400, 318), at(352, 372), at(168, 372)});
        },
        {0.85f, 0.33f, 0.24f, 1});
    // Two waves under it.
    for (int i = 0; i < 2; ++i) {
        const float y = 400.0f + 46.0f * float(i);
        p.Fill(
            [&, y](glm::vec2 q) {
                float d = 1e9f;
                for (int k = 0; k < 4; ++k) {
                    const float x = 96.0f + 80.0f * float(k);
                    d = SpritePainter::Union(d, SpritePainter::Segment(q, at(x, y), at(x + 40, y - 14), 9 * s));
                    d = SpritePainter::Union(d, SpritePainter::Segment(q, at(x + 40, y - 14), at(x + 80, y), 9 * s));
                }
                return d;
            },
            {0.75f, 0.92f, 1.0f, i == 0 ? 1.0f : 0.6f});
    }
    return p.Finish();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: webicon OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, int> icons[] = {{"icon-192.png", 192}, {"icon-512.png", 512}, {"favicon.png", 64}};
    for (const auto& [name, size] : icons) {
        std::string error;
        if (!tw::webicon::PngWriter::Write(dir + "/" + name, Icon(size), error)) {
            std::fprintf(stderr, "webicon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

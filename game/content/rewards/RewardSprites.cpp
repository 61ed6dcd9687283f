/*
 * Paints pictures from distance functions, which are negative inside a shape, and registers them
 * by name in the sprite library. A painter stacks its layers from back to front, so the order of
 * its Soft and Fill calls decides what covers what. Use is the way in: it looks for a finished
 * sprite first and runs the matching painter from the table only when there is none. Coordinates
 * are pixels with y growing downwards, so a larger y is lower in the picture.
 */
#include "game/content/rewards/RewardSprites.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace tw::rewardsprites {

namespace {

using P = SpritePainter;
using V2 = glm::vec2;
using C = glm::vec4;

constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into channels from 0 to 1 by dividing by 255, with no gamma step: 0xFFD45E gives
// about 1.0, 0.83, 0.37.
C Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

const C kWhite{1.0f};
const C kShadow{0.0f, 0.05f, 0.15f, 0.3f};

// Degrees clockwise from the top (pixel y grows downwards), 0 to 360.
float ClockwiseFromTop(V2 q, V2 c) {
    // Passing x first and the upward distance second puts zero at the top and makes angles grow
    // clockwise. A point to the right gives 90; one to the left gives -90, which the next line
    // turns into 270.
    float a = std::atan2(q.x - c.x, c.y - q.y) * 180.0f / kPi;
    return a < 0.0f ? a + 360.0f : a;
}

// The inverse of ClockwiseFromTop: 0 degrees is straight above the centre, 90 is to its right.
// Angles outside 0 to 360 work too, which PaintWheel's nearest relies on.
V2 OnCircle(V2 c, float radius, float degreesClockwise) {
    const float r = degreesClockwise * kPi / 180.0f;
    return c + V2(std::sin(r), -std::cos(r)) * radius;
}

PixelImage PaintWheel() {
    constexpr int s = 512;
    const V2 c{256.0f, 256.0f};
    // Index 0 is the slice at the top, and the rest follow clockwise. The last colour breaks the
    // repeat of four, and no slice shares a colour with its neighbour.
    const C segments[8] = {Hex(0xFFD45E), Hex(0xFFA77A), Hex(0x8FD0FF), Hex(0xA8EE96),
                           Hex(0xFFD45E), Hex(0xFFA77A), Hex(0x8FD0FF), Hex(0xD9C7FF)};
    P p(s, s);
    p.Soft([&](V2 q) { return P::Circle(q, c + V2(0, 8), 246.0f); }, kShadow, 10.0f);
    p.Fill([&](V2 q) { return P::Circle(q, c, 248.0f); }, P::Vertical(Hex(0xFFE58A), Hex(0xE0961C), 8.0f, 504.0f));
    p.Fill([&](V2 q) { return P::Circle(q, c, 230.0f); }, Hex(0xB5651D));
    p.Fill([&](V2 q) { return P::Circle(q, c, 224.0f); },
           [&](V2 q) {
               // Adding half a slice centres slice 0 on the top instead of starting it there. At
               // 30 degrees, 52.5 / 45 gives slice 1; at 350, 372.5 / 45 gives 8, which the
               // remainder wraps to 0. Without the wrap the last half slice would read past the
               // array.
               const int k = int((ClockwiseFromTop(q, c) + 22.5f) / 45.0f) % 8;
               // Lighter towards the rim, so each segment reads as a slice.
               const float t = std::clamp(glm::length(q - c) / 224.0f, 0.0f, 1.0f);
               return glm::mix(segments[k] * C(0.92f, 0.92f, 0.92f, 1.0f), segments[k], t);
           });
    // Only the nearest divider and bulb matter at a point: found by its angle, not by trying each.
    auto nearest = [&](V2 q, float step, float offset) {
        // Snaps the point's angle to the closest of the evenly spaced marks. For dividers (step
        // 45, offset 22.5) an angle of 100 gives 1.72, rounded to 2, so the mark is at 112.5. A
        // result just outside 0 to 360 is still the right place on the circle.
        const float k = std::round((ClockwiseFromTop(q, c) - offset) / step);
        return offset + step * k;
    };
    // The line runs to 226, two pixels past the slices' radius of 224, so no gap shows at the
    // brown ring.
    auto dividers = [&](V2 q) { return P::Segment(q, c, OnCircle(c, 226.0f, nearest(q, 45.0f, 22.5f)), 3.0f); };
    p.Fill(dividers, C(1, 1, 1, 0.95f));
    // Sixteen bulbs, centred at radius 239, halfway across the gold rim between 230 and 248. The
    // 11.25 offset puts the dividers midway between two bulbs.
    auto bulbs = [&](V2 q) { return P::Circle(q, OnCircle(c, 239.0f, nearest(q, 22.5f, 11.25f)), 6.5f); };
    p.Fill(bulbs, Hex(0xFFFBE6));
    return p.Finish();
}

PixelImage PaintPointer() {
    P p(128, 176);
    const std::vector<V2> tip{{64, 168}, {30, 80}, {98, 80}};
    auto pin = [&](V2 q) { return P::Union(P::Circle(q, {64, 64}, 44), P::Polygon(q, tip)); };
    // Sampling the shape at q minus an offset moves the drawn shape by that offset, here 6 pixels
    // down. The other shadows that take q - V2(0, 8) work the same way.
    p.Soft([&](V2 q) { return pin(q - V2(0, 6)); }, kShadow, 6.0f);
    // Subtracting 6 from the distance grows the outline by 6 pixels. The red pin painted over it
    // next leaves a white border of that width.
    p.Fill([&](V2 q) { return pin(q) - 6.0f; }, kWhite);
    p.Fill(pin, P::Vertical(Hex(0xFF6F61), Hex(0xD62839), 20, 168));
    p.Fill([](V2 q) { return P::Circle(q, {64, 64}, 16); }, Hex(0xFFF1C9));
    return p.Finish();
}

PixelImage PaintHub() {
    P p(192, 192);
    const V2 c{96, 96};
    p.Soft([&](V2 q) { return P::Circle(q, c + V2(0, 6), 80); }, kShadow, 8.0f);
    p.Fill([&](V2 q) { return P::Circle(q, c, 82); }, Hex(0xB5651D));
    p.Fill([&](V2 q) { return P::Circle(q, c, 76); }, P::Vertical(Hex(0xFFE58A), Hex(0xF0A225), 20, 172));
    // Cutting away the same disc moved right and down leaves a crescent at the upper left, which
    // reads as a highlight.
    p.Fill([&](V2 q) { return P::Subtract(P::Circle(q, c, 66), P::Circle(q, c + V2(10, 12), 66)); }, C(1, 1, 1, 0.45f));
    return p.Finish();
}

PixelImage PaintGiftBox() {
    P p(256, 256);
    auto body = [](V2 q) { return P::RoundBox(q, {128, 166}, {88, 70}, 14); };
    auto lid = [](V2 q) { return P::RoundBox(q, {128, 96}, {102, 26}, 12); };
    p.Soft([&](V2 q) { return P::Union(body(q - V2(0, 8)), lid(q - V2(0, 8))); }, kShadow, 8.0f);
    // RoundBox takes half sizes, so the body spans y 96 to 236, the same range as its gradient.
    // The lid spans 70 to 122 and must come after the body and its ribbon, since it covers their
    // top 26 pixels.
    p.Fill(body, P::Vertical(Hex(0xFF6B6B), Hex(0xC92A3E), 96, 236));
    p.Fill(
        [](V2 q) {
            return P::RoundBox(q, {128, 166}, {18, 70}, 2);
        },
        P::Vertical(Hex(0xFFE58A), Hex(0xE8A42B), 96, 236));
    p.Fill(lid, P::Vertical(Hex(0xFF8787), Hex(0xE03E52), 70, 122));
    p.Fill(
        [](V2 q) {
            return P::RoundBox(q, {128, 96}, {20, 26}, 2);
        },
        P::Vertical(Hex(0xFFF0A8), Hex(0xF0B237), 70, 122));
    // The bow: two loops and a knot.
    auto loop = [](V2 q, V2 a, V2 b) { return P::Ring(P::Segment(q, a, b, 16), 7.0f); };
    // The loops are tilted capsules reduced to outlines. The knot is painted afterwards, over the
    // place where their inner ends meet.
    p.Fill([&](V2 q) { return P::Union(loop(q, {92, 48}, {112, 64}), loop(q, {164, 48}, {144, 64})); }, Hex(0xF0B237));
    p.Fill([](V2 q) { return P::Circle(q, {128, 66}, 15); }, Hex(0xFFD45E));
    p.Fill([](V2 q) { return P::RoundBox(q, {92, 150}, {36, 10}, 8); }, C(1, 1, 1, 0.25f));
    return p.Finish();
}

PixelImage PaintLuckyBag() {
    P p(256, 256);
    auto pouch = [](V2 q) {
        const std::vector<V2> neck{{92, 64}, {164, 64}, {196, 130}, {60, 130}};
        return P::Union(P::Circle(q, {128, 160}, 84), P::Polygon(q, neck) - 6.0f);
    };
    auto frill = [](V2 q) {
        const std::vector<V2> top{{70, 22}, {104, 40}, {128, 18}, {152, 40}, {186, 22}, {164, 66}, {92, 66}};
        return P::Polygon(q, top) - 3.0f;
    };
    p.Soft([&](V2 q) { return P::Union(pouch(q - V2(0, 8)), frill(q - V2(0, 8))); }, kShadow, 8.0f);
    // The frill goes first so that the pouch covers its lower edge, and the gold band then hides
    // the seam between them.
    p.Fill(frill, P::Vertical(Hex(0xFF7B72), Hex(0xD7263D), 18, 66));
    p.Fill(pouch, P::Vertical(Hex(0xFF6B5E), Hex(0xB3122E), 60, 244));
    p.Fill([](V2 q) { return P::RoundBox(q, {128, 70}, {46, 9}, 8); }, Hex(0xFFC93C));
    // A gold coin with a square hole on the front.
    p.Fill([](V2 q) { return P::Circle(q, {128, 164}, 46); }, Hex(0xE09A12));
    // The face is smaller than the dark disc and sits 2 pixels higher, so 3 pixels of edge show
    // above it and 7 below, which gives the coin thickness.
    p.Fill([](V2 q) { return P::Circle(q, {128, 162}, 41); }, P::Vertical(Hex(0xFFF0A0), Hex(0xFFB626), 120, 204));
    p.Fill([](V2 q) { return P::RoundBox(q, {128, 162}, {13, 13}, 2); }, Hex(0xB3122E));
    p.Fill(
        [](V2 q) {
            return P::Subtract(P::Circle(q, {104, 128}, 24), P::Circle(q, {112, 136}, 24));
        },
        C(1, 1, 1, 0.35f));
    return p.Finish();
}

PixelImage PaintBalloon() {
    P p(256, 320);
    auto balloon = [](V2 q) {
        // An egg shape: wider at the top, a taper towards the knot.
        const V2 d = (q - V2(128, 128)) / V2(1.0f, q.y > 128.0f ? 1.22f : 1.0f);
        // Dividing y by 1.22 below the middle stretches that half: the shape runs from y 28 to
        // 250, matching the gradient. The value there is only roughly a distance in pixels.
        return glm::length(d) - 100.0f;
    };
    p.Fill([](V2 q) { return P::Segment(q, {128, 246}, {118, 312}, 2.5f); }, Hex(0x7A8699));
    p.Soft([&](V2 q) { return balloon(q - V2(0, 8)); }, kShadow, 8.0f);
    // The string and knot are painted before the balloon, whose lower end at y 250 covers their
    // tops at 246 and about 240.
    p.Fill([](V2 q) { return P::Polygon(q, {{116, 258}, {140, 258}, {128, 240}}) - 2.0f; }, Hex(0xC2185B));
    p.Fill(balloon, P::Vertical(Hex(0xFF8AC2), Hex(0xE0317A), 28, 250));
    p.Fill(
        [](V2 q) {
            return P::Subtract(P::Circle(q, {96, 92}, 40), P::Circle(q, {110, 108}, 42));
        },
        C(1, 1, 1, 0.55f));
    return p.Finish();
}

PixelImage PaintShaker() {
    P p(256, 256);
    auto tube = [](V2 q) { return P::RoundBox(q, {128, 170}, {62, 72}, 18); };
    p.Soft([&](V2 q) { return tube(q - V2(0, 8)); }, kShadow, 8.0f);
    // Fortune sticks fanning out of the tube, red tips.
    const V2 sticks[5][2] = {{{96, 150}, {70, 40}},
                             {{112, 150}, {104, 26}},
                             {{128, 150}, {130, 18}},
                             {{144, 150}, {156, 28}},
                             {{160, 150}, {188, 44}}};
    // The sticks start at y 150, well below the tube's top edge at 98. The tube is filled after
    // this loop and hides their lower ends.
    for (const auto& st : sticks) {
        p.Fill([&](V2 q) { return P::Segment(q, st[0], st[1], 7.0f); }, Hex(0xF3D9A4));
        const V2 dir = glm::normalize(st[1] - st[0]);
        // Recolours the last 14 pixels along the stick's own direction. At 7.5 it is slightly
        // thicker than the stick's 7, so no pale edge shows around the tip.
        p.Fill([&](V2 q) { return P::Segment(q, st[1] - dir * 14.0f, st[1], 7.5f); }, Hex(0xE53935));
    }
    p.Fill(tube, P::Vertical(Hex(0xD9483B), Hex(0x8E1B26), 98, 242));
    p.Fill([](V2 q) { return P::RoundBox(q, {128, 124}, {64, 12}, 6); }, Hex(0xFFC93C));
    p.Fill([](V2 q) { return P::RoundBox(q, {128, 216}, {64, 12}, 6); }, Hex(0xFFC93C));
    p.Fill([](V2 q) { return P::Circle(q, {128, 170}, 24); }, Hex(0xFFC93C));
    p.Fill([](V2 q) { return P::Circle(q, {128, 170}, 17); }, Hex(0xB3122E));
    p.Fill([](V2 q) { return P::RoundBox(q, {88, 170}, {8, 40}, 6); }, C(1, 1, 1, 0.25f));
    return p.Finish();
}

PixelImage PaintBurst() {
    P p(256, 256);
    const V2 c{128, 128};
    p.Fill([&](V2 q) { return P::Circle(q, c, 127); },
           [&](V2 q) {
               const float a = ClockwiseFromTop(q, c);
               // The cosine completes twelve turns around the circle, giving rays 30 degrees
               // apart: 1 at 0 degrees, 0 at 15, 1 again at 30.
               const float ray = 0.5f + 0.5f * std::cos(a * kPi / 180.0f * 12.0f);
               const float t = std::clamp(glm::length(q - c) / 127.0f, 0.0f, 1.0f);
               // Opacity at the centre is 0.8 on a ray and 0.25 between rays, and it falls with
               // the square of the remaining distance. Halfway out a ray has 0.2, and at the rim
               // it reaches 0, so the disc has no visible edge.
               return C(1.0f, 0.95f, 0.7f, (0.25f + 0.55f * ray) * (1.0f - t) * (1.0f - t));
           });
    return p.Finish();
}

struct Painter {
    const char* name;
    PixelImage (*paint)();
};

// A new picture needs a row here as well as its name in the header, because Use finds painters
// through this table alone.
constexpr Painter kPainters[] = {
    {Wheel, PaintWheel},       {WheelPointer, PaintPointer}, {WheelHub, PaintHub},  {GiftBox, PaintGiftBox},
    {LuckyBag, PaintLuckyBag}, {Balloon, PaintBalloon},      {Shaker, PaintShaker}, {Burst, PaintBurst},
};

} // namespace

// Names are compared by text, not by pointer. A sprite already registered under the name is kept
// and nothing is painted. A name that is neither registered nor in the table comes back unchanged
// with nothing registered for it.
const char* Use(const char* name) {
    if (SpriteLibrary::Find(name)) return name;
    for (const Painter& p : kPainters)
        if (std::string_view(p.name) == name) SpriteLibrary::Register(name, p.paint());
    return name;
}

} // namespace tw::rewardsprites

/*
 * Paints the UI kit's sprites in code and finds them by name through a table of painter functions.
 * Each painter layers shapes on a SpritePainter from back to front, usually shadow, rim, face and
 * highlight, then passes the canvas to Make with its nine-slice insets. The white icons instead
 * supply one distance function to Symbol, which adds the shadow. Paint runs the chosen painter
 * afresh on each call and stores nothing, so caching is left to the caller.
 */
#include "engine/render/UIKit.h"

#include "engine/render/SpritePainter.h"
#include "engine/render/UISprites.h"

#include <cmath>
#include <functional>
#include <map>

namespace tw {
namespace {

using P = SpritePainter;
using V2 = glm::vec2;
using C = glm::vec4;

// Splits 0xRRGGBB into channels of 0..1 with no colour-space conversion: 0xFF7A6E gives about 1.0,
// 0.478, 0.431. Alpha is passed separately.
C Hex(uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, a};
}

const C kWhite{1.0f};

// Returns 2n corners that alternate between the outer and inner radius, starting straight up
// because y points down. For n = 5 that is ten corners, 36 degrees apart.
std::vector<V2> StarPoints(V2 c, float outer, float inner, int n) {
    std::vector<V2> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = -1.5707963f + 3.14159265f * float(i) / float(n);
        float r = (i % 2) ? inner : outer;
        pts.push_back(c + V2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// With y down, a positive angle turns the point clockwise on screen. Turning preserves distances,
// so a shape evaluated at a rotated point is still a valid distance function.
V2 Rotate(V2 p, V2 centre, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    V2 d = p - centre;
    return centre + V2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// The border is in pixels of the painted canvas, in the order left, bottom, right, top, so it has
// to change with the shape's size or corner radius.
Sprite Make(const P& p, glm::vec4 border = glm::vec4(0.0f)) {
    Sprite s;
    s.image = p.Finish();
    s.border = border;
    return s;
}

Sprite Panel() {
    P p(192, 192);
    V2 c{96, 94}, half{82, 82};
    // The shadow sits 6 pixels lower and fades over 8 more, ending at y = 94 + 6 + 82 + 8 = 190,
    // just inside the 192-pixel canvas. A larger offset or softness would be cut off.
    p.Soft([&](V2 q) { return P::RoundBox(q, c + V2(0, 6), half, 48); }, C(0.05f, 0.1f, 0.22f, 0.30f), 8);
    p.Fill([&](V2 q) { return P::RoundBox(q, c, half, 48); }, Hex(0xC4D4E6));
    // The face is inset by 5 and its radius drops from 48 to 43, which keeps the rim equally wide
    // round the corners.
    p.Fill([&](V2 q) { return P::RoundBox(q, c, half - 5.0f, 43); }, P::Vertical(kWhite, Hex(0xEDF3FA), 20, 176));
    // The left corner ends at 14 + 48 = 62, so an inset of 64 keeps the curve out of the stretched
    // middle.
    return Make(p, {64, 64, 64, 64});
}

// A glossy rounded button face over a darker lip, with a soft shadow.
Sprite Button(int w, int h, uint32_t top, uint32_t bottom, uint32_t lip) {
    P p(w, h);
    // The radius follows the height until the cap: 128 gives 38.4, while 160 would give 48 and is
    // held at 44.
    const float r = std::min(44.0f, float(h) * 0.3f), lipH = 10.0f;
    V2 c{float(w) * 0.5f, float(h) * 0.5f - 3.0f}, half{float(w) * 0.5f - 10.0f, float(h) * 0.5f - 13.0f};
    // Moving the face up by half the lip and shortening it by the same amount keeps its top edge
    // on the body's top edge and uncovers 10 pixels of lip below.
    V2 faceC = c - V2(0, lipH * 0.5f), faceHalf = half - V2(0, lipH * 0.5f);
    p.Soft([&](V2 q) { return P::RoundBox(q, c + V2(0, 7), half, r); }, C(0.0f, 0.05f, 0.15f, 0.32f), 6);
    p.Fill([&](V2 q) { return P::RoundBox(q, c, half, r); }, Hex(lip));
    p.Fill([&](V2 q) { return P::RoundBox(q, faceC, faceHalf, r); },
           P::Vertical(Hex(top), Hex(bottom), faceC.y - faceHalf.y, faceC.y + faceHalf.y));
    // The ring's centre line is 2.5 pixels inside the face and its half width 1.2, so the light
    // line stays within the face's edge.
    p.Fill([&](V2 q) { return P::Ring(P::RoundBox(q, faceC, faceHalf - 2.5f, r - 2.5f), 1.2f); }, C(1, 1, 1, 0.35f));
    V2 glossC{faceC.x, faceC.y - faceHalf.y * 0.5f}, glossHalf{faceHalf.x - 14.0f, faceHalf.y * 0.36f};
    // The radius may not exceed the half height, or the box's distance would no longer describe a
    // rounded box. At 192 x 160 the half height of 22.3 wins over 26.4, giving round ends.
    p.Fill([&](V2 q) { return P::RoundBox(q, glossC, glossHalf, std::min(r * 0.6f, glossHalf.y)); },
           P::Vertical(C(1, 1, 1, 0.38f), C(1, 1, 1, 0.08f), glossC.y - glossHalf.y, glossC.y + glossHalf.y));
    // For a radius of 44 the insets are 58 at the left, right and top, and 66 at the bottom, where
    // the lip and shadow take up room.
    float side = r + 14.0f;
    return Make(p, {side, side + 8.0f, side, side});
}

Sprite Pill() {
    P p(128, 64);
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 32}, {62, 30}, 30); }, C(0.05f, 0.09f, 0.22f, 0.72f));
    // Centred 2 pixels inside the pill with a half width of 1, the outline covers the band from 1
    // to 3 pixels in from the edge.
    p.Fill([](V2 q) { return P::Ring(P::RoundBox(q, {64, 32}, {60, 28}, 28), 1.0f); }, C(1, 1, 1, 0.22f));
    return Make(p, {32, 30, 32, 30});
}

Sprite Plain(int size, C colour) {
    P p(size, size);
    // A constant distance of -1 counts as inside everywhere, so each pixel gets the colour at full
    // coverage, with the colour's own alpha.
    p.Fill([](V2) { return -1.0f; }, colour);
    return Make(p, {2, 2, 2, 2});
}

Sprite Rounded() {
    P p(64, 64);
    p.Fill([](V2 q) { return P::RoundBox(q, {32, 32}, {31, 31}, 20); }, kWhite);
    return Make(p, {24, 24, 24, 24});
}

Sprite Disc() {
    P p(128, 128);
    p.Fill([](V2 q) { return P::Circle(q, {64, 64}, 62); }, kWhite);
    return Make(p);
}

// The circle touches the canvas edges, and the paint's alpha reaches zero at that same radius, so
// no rim shows. Halfway out the alpha is 0.25.
Sprite Glow() {
    P p(128, 128);
    p.Fill(
        [](V2 q) {
            return P::Circle(q, {64, 64}, 64);
        },
        [](V2 q) {
            float t = std::min(glm::length(q - V2(64, 64)) / 64.0f, 1.0f);
            return C(1, 1, 1, (1.0f - t) * (1.0f - t));
        });
    return Make(p);
}

Sprite CloseButton() {
    P p(128, 128);
    p.Soft([](V2 q) { return P::Circle(q, {64, 69}, 52); }, C(0, 0.05f, 0.15f, 0.32f), 6);
    p.Fill([](V2 q) { return P::Circle(q, {64, 64}, 53); }, kWhite);
    // A radius of 45 over the white disc's 53 leaves an 8-pixel white rim; the gradient's 19 and
    // 109 are this circle's top and bottom.
    p.Fill([](V2 q) { return P::Circle(q, {64, 64}, 45); }, P::Vertical(Hex(0xFF7A6E), Hex(0xE5383B), 19, 109));
    p.Fill(
        [](V2 q) {
            return P::Union(P::Segment(q, {47, 47}, {81, 81}, 7), P::Segment(q, {81, 47}, {47, 81}, 7));
        },
        kWhite);
    return Make(p);
}

Sprite Coin() {
    P p(128, 128);
    V2 c{64, 62};
    p.Soft([](V2 q) { return P::Circle(q, {64, 70}, 54); }, C(0, 0.05f, 0.15f, 0.28f), 6);
    p.Fill([](V2 q) { return P::Circle(q, {64, 64}, 54); }, Hex(0xE08E0B));
    p.Fill([&](V2 q) { return P::Circle(q, c, 50); }, P::Vertical(Hex(0xFFE36E), Hex(0xFFB021), 12, 112));
    p.Fill([&](V2 q) { return P::Ring(P::Circle(q, c, 38), 3.0f); }, Hex(0xE59A12, 0.9f));
    auto star = StarPoints(c + V2(0, 2), 23, 10, 5);
    // Subtracting from a distance grows the shape and rounds its corners. This darker star is
    // lower and slightly larger than the one painted next, so its edge shows as relief.
    p.Fill([&](V2 q) { return P::Polygon(q, star) - 1.5f; }, Hex(0xE59A12));
    auto starTop = StarPoints(c, 22, 9.5f, 5);
    p.Fill([&](V2 q) { return P::Polygon(q, starTop) - 1.0f; }, Hex(0xFFF4B8));
    // Cutting away a circle shifted down and to the right leaves a crescent of light along the
    // upper left.
    p.Fill([&](V2 q) { return P::Subtract(P::Circle(q, c, 45), P::Circle(q, c + V2(9, 9), 46)); }, C(1, 1, 1, 0.45f));
    return Make(p);
}

Sprite Gem() {
    P p(128, 128);
    std::vector<V2> outline{{40, 22}, {88, 22}, {114, 50}, {64, 112}, {14, 50}};
    V2 l{14, 50}, r{114, 50}, tl{40, 22}, tr{88, 22}, ml{50, 50}, mr{78, 50}, bottom{64, 112};
    p.Soft([&](V2 q) { return P::Polygon(q - V2(0, 6), outline); }, C(0, 0.05f, 0.15f, 0.3f), 6);
    // The outline grown by 3.5 pixels forms the dark rim, and also the backing that shows between
    // the facets.
    p.Fill([&](V2 q) { return P::Polygon(q, outline) - 3.5f; }, Hex(0x0A5A8A));
    auto facet = [&](std::vector<V2> pts, uint32_t colour) {
        // Adding 0.4 shrinks each facet, so neighbours leave a dark seam of about 0.8 pixels.
        // Facets share corner points, and moving one means moving it in the outline too.
        p.Fill([pts](V2 q) { return P::Polygon(q, pts) + 0.4f; }, Hex(colour));
    };
    facet({tl, tr, mr, ml}, 0xA8F4FF);
    facet({l, tl, ml}, 0x55D8F6);
    facet({tr, r, mr}, 0x25B3E2);
    facet({l, ml, bottom}, 0x1E9FD6);
    facet({ml, mr, bottom}, 0x5ED2F3);
    facet({mr, r, bottom}, 0x0F7DB8);
    auto sparkle = StarPoints({96, 26}, 13, 3, 4);
    p.Fill([&](V2 q) { return P::Polygon(q, sparkle); }, kWhite);
    return Make(p);
}

Sprite Stamina() {
    P p(128, 128);
    std::vector<V2> bolt{{76, 8}, {28, 72}, {60, 72}, {48, 120}, {100, 50}, {68, 50}, {88, 8}};
    p.Soft([&](V2 q) { return P::Polygon(q - V2(0, 6), bolt) - 4.0f; }, C(0, 0.05f, 0.15f, 0.3f), 6);
    // The same bolt grown by 4.5 pixels makes the orange rim; the unshifted bolt painted next
    // covers all but that margin.
    p.Fill([&](V2 q) { return P::Polygon(q, bolt) - 4.5f; }, Hex(0xE86A00));
    p.Fill([&](V2 q) { return P::Polygon(q, bolt); }, P::Vertical(Hex(0xFFF59D), Hex(0xFFB300), 8, 120));
    std::vector<V2> shine{{76, 14}, {40, 64}, {50, 64}, {82, 14}};
    p.Fill([&](V2 q) { return P::Polygon(q, shine); }, C(1, 1, 1, 0.55f));
    return Make(p);
}

Sprite SliderTrack() {
    P p(128, 64);
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 32}, {60, 24}, 24); }, Hex(0x7E8DA3));
    // The lighter groove sits 2 pixels low, leaving 6 pixels of dark edge above and 2 below, which
    // makes the track look sunken.
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 34}, {57, 20}, 20); }, Hex(0xC8D3E0));
    return Make(p, {32, 26, 32, 26});
}

Sprite SliderFill() {
    P p(128, 64);
    // The outer shape, canvas and insets equal those of SliderTrack, so the two line up when drawn
    // into the same rectangle. A change to one needs the same change in the other.
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 32}, {60, 24}, 24); }, Hex(0x2E9A3C));
    p.Fill(
        [](V2 q) {
            return P::RoundBox(q, {64, 31}, {57, 20}, 20);
        },
        P::Vertical(Hex(0xA2EE6E), Hex(0x48BE3E), 11, 51));
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 22}, {46, 5}, 5); }, C(1, 1, 1, 0.35f));
    return Make(p, {32, 26, 32, 26});
}

Sprite SliderKnob() {
    P p(96, 96);
    p.Soft([](V2 q) { return P::Circle(q, {48, 53}, 38); }, C(0, 0.05f, 0.15f, 0.32f), 6);
    p.Fill([](V2 q) { return P::Circle(q, {48, 48}, 38); }, Hex(0xBCC8D6));
    p.Fill([](V2 q) { return P::Circle(q, {48, 46}, 34); }, P::Vertical(kWhite, Hex(0xE6EDF5), 12, 80));
    return Make(p);
}

Sprite LoadingBack() {
    P p(128, 64);
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 32}, {62, 30}, 30); }, C(0.04f, 0.08f, 0.2f, 0.65f));
    p.Fill([](V2 q) { return P::Ring(P::RoundBox(q, {64, 32}, {60.5f, 28.5f}, 28.5f), 1.5f); }, C(1, 1, 1, 0.6f));
    return Make(p, {32, 30, 32, 30});
}

Sprite LoadingFill() {
    P p(128, 64);
    p.Fill(
        [](V2 q) {
            // This is 6 pixels smaller on each side than the back of LoadingBack on an equal
            // canvas. That back's light ring takes the outer 3 pixels, so a 3-pixel gap remains
            // between ring and fill.
            return P::RoundBox(q, {64, 32}, {56, 24}, 24);
        },
        P::Vertical(Hex(0x8AF4FF), Hex(0x1F9CEF), 8, 56));
    p.Fill([](V2 q) { return P::RoundBox(q, {64, 20}, {44, 5}, 5); }, C(1, 1, 1, 0.4f));
    return Make(p, {32, 30, 32, 30});
}

// A white symbol with a faint drop shadow.
Sprite Symbol(const P::Sdf& shape) {
    // Shapes given to Symbol are written in the coordinates of this 96 x 96 canvas. Evaluating the
    // shape 3 pixels higher moves its shadow 3 pixels down.
    P p(96, 96);
    p.Soft([&](V2 q) { return shape(q - V2(0, 3)); }, C(0, 0.05f, 0.15f, 0.3f), 2.5f);
    p.Fill(shape, kWhite);
    return Make(p);
}

// Negative to the right of x, so intersecting with it keeps the right part of a shape; negating
// the result selects the left. HalfPlaneAbove works likewise for smaller y.
float HalfPlaneRight(V2 q, float x) { return x - q.x; }
float HalfPlaneAbove(V2 q, float y) { return q.y - y; }

float Speaker(V2 q) {
    // The points are static because this function runs again for many pixels of a picture; a local
    // vector would be allocated each time.
    static const std::vector<V2> body{{16, 38}, {32, 38}, {50, 21}, {50, 75}, {32, 58}, {16, 58}};
    return P::Polygon(q, body) - 2.5f;
}

float Gear(V2 q) {
    V2 c{48, 48};
    float d = P::Circle(q, c, 23);
    for (int i = 0; i < 8; ++i) {
        // Turning the sample point back by i times 45 degrees has the effect of turning the tooth
        // forward. The tooth reaches down to y = 31 while the body starts at y = 25, so they join
        // without a gap.
        V2 r = Rotate(q, c, -0.785398f * float(i));
        d = P::Union(d, P::RoundBox(r, c - V2(0, 26), {7, 9}, 2.5f));
    }
    return P::Subtract(d, P::Circle(q, c, 10));
}

float Restart(V2 q) {
    V2 c{48, 50};
    static const std::vector<V2> cut{{48, 50}, {58, 0}, {100, 0}, {100, 36}};
    // The wedge from the ring's centre removes its upper right part, and the arrowhead added
    // afterwards sits at the top end of the arc, pointing into that opening.
    float arc = P::Subtract(P::Ring(P::Circle(q, c, 25), 6.5f), P::Polygon(q, cut));
    static const std::vector<V2> head{{50, 10}, {72, 26}, {48, 38}};
    return P::Union(arc, P::Polygon(q, head) - 1.5f);
}

float Lock(V2 q) {
    float body = P::RoundBox(q, {48, 62}, {25, 20}, 5);
    // The half ring runs down to y = 48, past the body's top at 42, so the two overlap and leave
    // no seam.
    float shackle = P::Intersect(P::Ring(P::Circle(q, {48, 40}, 15), 5), HalfPlaneAbove(q, 48));
    float hole = P::Union(P::Circle(q, {48, 59}, 5.5f), P::RoundBox(q, {48, 68}, {2.5f, 7}, 1));
    return P::Union(P::Subtract(body, hole), shackle);
}

float Gift(V2 q) {
    float box = P::Union(P::RoundBox(q, {48, 64}, {27, 20}, 3), P::RoundBox(q, {48, 39}, {32, 8}, 3));
    float gaps = P::Union(P::RoundBox(q, {48, 56}, {4, 30}, 0), P::RoundBox(q, {48, 48.5f}, {40, 1.5f}, 0));
    float bows = P::Union(P::Ring(P::Circle(q, {39, 23}, 7), 3.2f), P::Ring(P::Circle(q, {57, 23}, 7), 3.2f));
    // The bows are added after the gaps are cut; otherwise the vertical gap, which starts at y =
    // 26, would slice into them.
    return P::Union(P::Subtract(box, gaps), bows);
}

float Tilt(V2 q) {
    // Rotating the sample by -0.35 leans the phone about 20 degrees clockwise. The arcs use the
    // unrotated point and stay level.
    V2 r = Rotate(q, {48, 50}, -0.35f);
    float phone = P::Subtract(P::RoundBox(r, {48, 50}, {17, 30}, 6), P::RoundBox(r, {48, 47}, {11, 20}, 2));
    // Keeps the parts of the ring left of x = 16 or right of x = 80, and of those just the stretch
    // between y = 30 and y = 70.
    float arcs = P::Intersect(P::Ring(P::Circle(q, {48, 50}, 40), 3.5f),
                              P::Subtract(P::Union(HalfPlaneRight(q, 80), -HalfPlaneRight(q, 16)),
                                          P::Union(HalfPlaneAbove(q, 30), -HalfPlaneAbove(q, 70))));
    return P::Union(phone, arcs);
}

float Tap(V2 q) {
    V2 c{48, 48};
    return P::Union(P::Circle(q, c, 11),
                    P::Union(P::Ring(P::Circle(q, c, 23), 3.5f), P::Ring(P::Circle(q, c, 36), 2.5f)));
}

float Shield(V2 q) {
    static const std::vector<V2> outer{{48, 12}, {78, 22}, {76, 50}, {48, 84}, {20, 50}, {18, 22}};
    static const std::vector<V2> inner{{48, 22}, {68, 29}, {67, 49}, {48, 72}, {29, 49}, {28, 29}};
    // The ring round the inner outline is cut out as a 4-pixel groove, so the middle of the shield
    // stays solid.
    return P::Subtract(P::Polygon(q, outer) - 2.0f, P::Ring(P::Polygon(q, inner), 2.0f));
}

float Magnet(V2 q) {
    float arc = P::Intersect(P::Ring(P::Circle(q, {48, 46}, 22), 9), HalfPlaneAbove(q, 46));
    // The legs are centred 22 pixels either side of x = 48 with a half width of 9, matching the
    // arc's radius and thickness so that they continue it.
    float legs = P::Union(P::RoundBox(q, {26, 58}, {9, 13}, 1), P::RoundBox(q, {70, 58}, {9, 13}, 1));
    float gap = P::RoundBox(q, {48, 62}, {40, 1.5f}, 0);
    return P::Subtract(P::Union(arc, legs), gap);
}

using Painter = std::function<Sprite()>;

const std::map<std::string, Painter, std::less<>>& Painters() {
    namespace s = sprites;
    // Built once, on first use; this stores the functions and paints nothing. The map orders its
    // keys, so UIKit::Names lists them sorted and not in the order written here.
    static const std::map<std::string, Painter, std::less<>> painters{
        {s::Panel, Panel},
        {s::PanelHeader, [] { return Button(192, 128, 0xFFA24C, 0xFF7F45, 0xD2492A); }},
        {s::Pill, Pill},
        {s::White, [] { return Plain(8, kWhite); }},
        {s::Shade, [] { return Plain(8, C(0, 0, 0, 0.6f)); }},
        {s::Rounded, Rounded},
        {s::Circle, Disc},
        {s::Glow, Glow},
        {s::ButtonPrimary, [] { return Button(192, 160, 0xFFC53D, 0xFF8A1E, 0xD8601A); }},
        {s::ButtonSecondary, [] { return Button(192, 160, 0x7FD6FF, 0x4DA6F2, 0x2F7FD6); }},
        {s::ButtonGreen, [] { return Button(192, 160, 0x8FE65C, 0x3DBD40, 0x278A32); }},
        {s::ButtonGrey, [] { return Button(192, 160, 0xD3DAE2, 0xA5B0BC, 0x7C8896); }},
        {s::ButtonClose, CloseButton},
        {s::IconCoin, Coin},
        {s::IconGem, Gem},
        {s::IconStamina, Stamina},
        {s::SliderTrack, SliderTrack},
        {s::SliderFill, SliderFill},
        {s::SliderKnob, SliderKnob},
        {s::LoadingBack, LoadingBack},
        {s::LoadingFill, LoadingFill},
        {s::IconPause,
         [] {
             return Symbol([](V2 q) {
                 return P::Union(P::RoundBox(q, {35, 48}, {9, 28}, 4), P::RoundBox(q, {61, 48}, {9, 28}, 4));
             });
         }},
        {s::IconPlay, [] { return Symbol([](V2 q) {
                               return P::Polygon(q, {{34, 22}, {34, 74}, {76, 48}}) - 4.0f;
                           }); }},
        {s::IconHome,
         [] {
             return Symbol([](V2 q) {
                 float roof = P::Polygon(q, {{48, 16}, {14, 46}, {82, 46}}) - 3.0f;
                 // The door reaches y = 84, below the body's bottom at 82, so the cut is open at
                 // the floor.
                 float body = P::Subtract(P::RoundBox(q, {48, 62}, {22, 20}, 3), P::RoundBox(q, {48, 72}, {7, 12}, 2));
                 return P::Union(roof, body);
             });
         }},
        {s::IconRestart, [] { return Symbol(Restart); }},
        {s::IconSettings, [] { return Symbol(Gear); }},
        {s::IconSoundOn,
         [] {
             return Symbol([](V2 q) {
                 // The half plane keeps the rings right of x = 57, clear of the speaker, whose
                 // rounded edge ends at 52.5.
                 float waves = P::Intersect(
                     P::Union(P::Ring(P::Circle(q, {50, 48}, 15), 4), P::Ring(P::Circle(q, {50, 48}, 28), 4)),
                     HalfPlaneRight(q, 57));
                 return P::Union(Speaker(q), waves);
             });
         }},
        {s::IconSoundOff,
         [] {
             return Symbol([](V2 q) {
                 float cross =
                     P::Union(P::Segment(q, {60, 36}, {82, 60}, 4.5f), P::Segment(q, {82, 36}, {60, 60}, 4.5f));
                 return P::Union(Speaker(q), cross);
             });
         }},
        {s::IconVideo,
         [] {
             return Symbol([](V2 q) {
                 // The triangle's tip at x = 64, grown by 2 pixels, reaches into the body, whose
                 // right edge is at 63.
                 return P::Union(P::RoundBox(q, {38, 48}, {25, 20}, 6),
                                 P::Polygon(q, {{64, 48}, {84, 32}, {84, 64}}) - 2.0f);
             });
         }},
        {s::IconStar,
         [] { return Symbol([](V2 q) {
                  return P::Polygon(q, StarPoints({48, 51}, 38, 16, 5)) - 2.0f;
              }); }},
        {s::IconCheck,
         [] {
             return Symbol([](V2 q) {
                 // Both strokes share the end (40, 68), and their round caps merge into a smooth
                 // corner.
                 return P::Union(P::Segment(q, {22, 50}, {40, 68}, 7), P::Segment(q, {40, 68}, {76, 30}, 7));
             });
         }},
        {s::IconLock, [] { return Symbol(Lock); }},
        {s::IconGift, [] { return Symbol(Gift); }},
        {s::IconTilt, [] { return Symbol(Tilt); }},
        {s::IconTap, [] { return Symbol(Tap); }},
        {s::IconShield, [] { return Symbol(Shield); }},
        {s::IconMagnet, [] { return Symbol(Magnet); }},
    };
    return painters;
}

} // namespace

bool UIKit::Paint(std::string_view name, Sprite& out) {
    const auto& painters = Painters();
    auto it = painters.find(name);
    if (it == painters.end()) return false;
    // Replaces the whole Sprite, including its version and paint function, which the painters
    // leave at their defaults. A caller therefore sets those two after this call. For an unknown
    // name, out is left untouched.
    out = it->second();
    return true;
}

const std::vector<std::string>& UIKit::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, painter] : Painters()) n.push_back(name);
        return n;
    }();
    return names;
}

} // namespace tw

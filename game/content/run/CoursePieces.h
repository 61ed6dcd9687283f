#pragma once
// The challenge pieces of the course: rocks, logs, buoys, gates, a crocodile, coin lines and arcs,
// and mixed pieces, each registered as a template under "Run/Challenges/...". A piece's origin
// sits on a spawn point; its obstacles stay within course::kPieceHalfLength of it along z and inside
// the banks, and every piece leaves a way through for a boat at full steering and top speed.
//
// Each piece is a table of items (what it holds, in the piece's frame: x across the river, banks at
// +-7; z along it, +z ahead). The template builds exactly its table, so tests and tools can read
// a piece, and the obstacles' boxes, without building a world:
//
//   for (const tw::pieces::PieceDef& p : tw::pieces::Table())
//       for (const tw::pieces::Item& i : p.items)
//           if (auto box = tw::pieces::ObstacleBox(i)) ...   // what the boat must not touch
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw::pieces {

enum class ItemKind { Rock, Log, Buoy, Barrier, CoinLine, CoinArc, Crocodile, PowerUpPoint };

// One item of a piece. Which fields count depends on the kind; build items with the functions below.
struct Item {
    ItemKind kind = ItemKind::Rock;
    float x = 0.0f, z = 0.0f;                        // the position; a line's first coin; an arc's centre; a log's or
                                                     // barrier's left end
    float x1 = 0.0f, z1 = 0.0f;                      // a line's last coin; a log's or barrier's right end (z1 = z)
    float radius = 0.0f;                             // a rock's or an arc's
    float from = 0.0f, to = 0.0f;                    // an arc's angles, degrees (0 along +x, 90 along +z)
    int count = 0;                                   // coins of a line or an arc
    bool red = true;                                 // a buoy's colour: red, or orange
    float travel = 0.0f, reach = 0.0f, speed = 0.0f; // a crocodile's patrol (Crocodile's fields)
};

constexpr Item Rock(float x, float z, float radius) {
    Item i{ItemKind::Rock, x, z};
    i.radius = radius;
    return i;
}
constexpr Item Log(float x0, float x1, float z) { return {ItemKind::Log, x0, z, x1, z}; }
constexpr Item Buoy(float x, float z, bool red = true) {
    Item i{ItemKind::Buoy, x, z};
    i.red = red;
    return i;
}
constexpr Item Barrier(float x0, float x1, float z) { return {ItemKind::Barrier, x0, z, x1, z}; }
// `count` coins evenly from (x0, z0) to (x1, z1).
constexpr Item CoinLine(float x0, float z0, float x1, float z1, int count) {
    Item i{ItemKind::CoinLine, x0, z0, x1, z1};
    i.count = count;
    return i;
}
// `count` coins on a circle around (cx, cz) from angle `from` to `to`.
constexpr Item CoinArc(float cx, float cz, float radius, float from, float to, int count) {
    Item i{ItemKind::CoinArc, cx, cz};
    i.radius = radius;
    i.from = from;
    i.to = to;
    i.count = count;
    return i;
}
// A crocodile patrolling x in [x - travel, x + travel].
constexpr Item Crocodile(float x, float z, float travel, float reach, float speed) {
    Item i{ItemKind::Crocodile, x, z};
    i.travel = travel;
    i.reach = reach;
    i.speed = speed;
    return i;
}
// Where a special pickup may go.
constexpr Item PowerUpPoint(float x, float z) { return {ItemKind::PowerUpPoint, x, z}; }

struct PieceDef {
    const char* path;
    std::span<const Item> items;
};

// The obstacles' hit shapes.
inline constexpr float kRockHitScale = 0.9f; // of the rock's radius
inline constexpr float kBuoyRadius = 0.42f;
inline constexpr float kLogDepth = 0.8f;         // and height
inline constexpr float kBarrierOverhang = 0.18f; // beyond each end
inline constexpr float kBarrierDepth = 0.5f;
inline constexpr float kCrocodileLength = 2.2f; // across the river
inline constexpr float kCrocodileDepth = 0.8f;

// An obstacle's box in the piece's (x, z) plane; a crocodile's covers its whole patrol.
struct Box {
    float x0, x1, z0, z1;
};
// The box of an obstacle; nullopt for coins and power-up points.
std::optional<Box> ObstacleBox(const Item& item);

// Every piece, in a fixed order.
std::span<const PieceDef> Table();
// Every piece template path, in the table's order.
const std::vector<std::string>& All();
// The scroller's pool: every piece, plus one empty entry that leaves a spawn point free.
const std::vector<std::string>& Pool();

void RegisterTemplates();

} // namespace tw::pieces

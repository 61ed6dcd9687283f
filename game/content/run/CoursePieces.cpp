/*
 * Turns tables of items into the playable pieces of the course, and can also give an obstacle's
 * hit box without a world. RegisterTemplates hands World one template per table row; instantiating
 * it runs a fresh PieceBuilder over the row's items and then finishes the root object. Colliders,
 * coins and crocodiles are made anew for each copy, while the fixed scenery is merged into one
 * mesh, kept per path and shared by later copies. ObstacleBox uses the same hit-shape constants as
 * the builder's colliders, so the two must change together.
 */
#include "game/content/run/CoursePieces.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunPalette.h"
#include "game/content/run/RunPickups.h"
#include "game/run/ChallengeInfo.h"
#include "game/run/Crocodile.h"

#include <cmath>
#include <map>

namespace tw::pieces {
namespace {

constexpr float kPi = 3.14159265f;

// Builds one piece from its table: obstacle colliders and coins as children, the static look
// combined into one mesh that is built on the first instantiation and shared by every later one.
class PieceBuilder {
public:
    // When the path already has a mesh, model_ is set here and the obstacle methods add colliders
    // only. On the first copy it stays null until Finish, and that null is what tells them to draw
    // into look_.
    PieceBuilder(const std::string& name, Transform* parent)
        : name_(name), root_(CreateGameObject(ShortName(name), parent)) {
        auto it = Models().find(name_);
        if (it != Models().end()) model_ = it->second;
    }

    void Add(const Item& i) {
        switch (i.kind) {
        case ItemKind::Rock: Rock(i.x, i.z, i.radius); break;
        case ItemKind::Log: Log(i.x, i.x1, i.z); break;
        case ItemKind::Buoy: Buoy(i.x, i.z, i.red); break;
        case ItemKind::Barrier: Barrier(i.x, i.x1, i.z); break;
        case ItemKind::CoinLine: CoinLine(i.x, i.z, i.x1, i.z1, i.count); break;
        case ItemKind::CoinArc: CoinArc(i.x, i.z, i.radius, i.from, i.to, i.count); break;
        case ItemKind::Crocodile: Crocodile(i.x, i.z, i.travel, i.reach, i.speed); break;
        case ItemKind::PowerUpPoint: PowerUpPoint(i.x, i.z); break;
        }
    }

    // Call once, after the last Add: the first copy bakes whatever look_ holds at that moment, and
    // later copies reuse it.
    GameObject& Finish() {
        if (!model_) {
            model_ = look_.BuildShared();
            Models()[name_] = model_;
        }
        runart::AddRenderer(root_, model_, runart::Solid());
        auto& info = root_.AddComponent<ChallengeInfo>();
        // Stays null for a table without a PowerUpPoint item, such as kLogSlalom. With several,
        // the last one added wins.
        info.powerUpPoint = powerUpPoint_;
        info.allPowerUps = pickups::Specials();
        return root_;
    }

private:
    void Rock(float x, float z, float radius) {
        // seed_ only advances while the look is being built. The first rock gets 1 * 7 + 3 = 10
        // and the second 17, so rocks within a piece differ but come out the same on every run.
        if (!model_) runart::AddRock(look_, {x, 0.0f, z}, radius, seed_++ * 7u + 3u);
        auto& c = Obstacle("Rock", x, z).AddComponent<SphereCollider>();
        c.radius = radius * kRockHitScale;
        c.center = {0, 0.1f, 0};
    }
    void Log(float x0, float x1, float z) {
        if (!model_) runart::AddLog(look_, x0, x1, z);
        // The object sits at the log's middle so that the box can be centred on it. x0 must be the
        // smaller end, or the size turns negative.
        auto& c = Obstacle("Log", (x0 + x1) * 0.5f, z).AddComponent<BoxCollider>();
        c.size = {x1 - x0, kLogDepth, kLogDepth};
        c.center = {0, 0.1f, 0};
    }
    void Buoy(float x, float z, bool red) {
        if (!model_) runart::AddBuoy(look_, {x, 0.0f, z}, red ? palette::Red : palette::Orange);
        auto& c = Obstacle("Buoy", x, z).AddComponent<SphereCollider>();
        c.radius = kBuoyRadius;
        c.center = {0, 0.2f, 0};
    }
    void Barrier(float x0, float x1, float z) {
        if (!model_) runart::AddBarrier(look_, x0, x1, z);
        auto& c = Obstacle("Barrier", (x0 + x1) * 0.5f, z).AddComponent<BoxCollider>();
        // Reaches past both ends to cover the end posts: a barrier from -4.0 to 0.0 gets a box
        // 4.36 wide.
        c.size = {x1 - x0 + 2.0f * kBarrierOverhang, 1.2f, kBarrierDepth};
        c.center = {0, 0.3f, 0};
    }
    void Coin(float x, float z) {
        if (GameObject* c = World::Current().Instantiate(pickups::Coin, &root_.transform()))
            c->transform().SetLocalPosition({x, 0.0f, z});
    }
    void CoinLine(float x0, float z0, float x1, float z1, int count) {
        for (int i = 0; i < count; ++i) {
            // A single coin goes to the start, which avoids dividing by zero. Eight coins from z =
            // -8 to 6 land 2 units apart, with both ends included.
            float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
            Coin(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t);
        }
    }
    void CoinArc(float cx, float cz, float radius, float a0, float a1, int count) {
        for (int i = 0; i < count; ++i) {
            // A start angle above the end angle sweeps backwards. In kLogRight, 260 to 100 degrees
            // in 7 coins puts the fourth at 180, the point of the circle furthest to the left, at
            // x = -2.2 - 3 = -5.2.
            float a = (a0 + (a1 - a0) * float(i) / float(count - 1)) * kPi / 180.0f;
            Coin(cx + radius * std::cos(a), cz + radius * std::sin(a));
        }
    }
    void Crocodile(float x, float z, float travel, float reach, float speed) {
        GameObject& croc = CreateGameObject("Crocodile", &root_.transform());
        croc.transform().SetLocalPosition({x, 0.0f, z});
        // The crocodile moves, so its mesh hangs on its own child instead of being baked into
        // look_ with the fixed scenery.
        GameObject& graphic = CreateGameObject("Graphic", &croc.transform());
        runart::AddRenderer(graphic, runart::CrocodileMesh(), runart::Solid());
        GameObject& hit = CreateGameObject("Collider", &croc.transform());
        auto& box = hit.AddComponent<BoxCollider>();
        box.size = {kCrocodileLength, 0.6f, kCrocodileDepth};
        box.center = {0, 0.05f, 0};
        // The tw:: is needed: inside this class the plain name means the method, not the
        // component.
        auto& c = croc.AddComponent<tw::Crocodile>();
        c.crocodileGraphic = &graphic;
        c.crocodileCollider = &box;
        c.travelArea = travel;
        c.reachArea = reach;
        c.speed = speed;
    }
    void PowerUpPoint(float x, float z) {
        GameObject& p = CreateGameObject("PowerUpPoint", &root_.transform());
        p.transform().SetLocalPosition({x, 0.0f, z});
        powerUpPoint_ = &p;
    }

    static std::map<std::string, std::shared_ptr<Mesh>>& Models() {
        // A static inside the function is created on first use, so it does not depend on start-up
        // order, and it keeps the meshes for the rest of the program.
        static std::map<std::string, std::shared_ptr<Mesh>> m;
        return m;
    }
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    static std::string ShortName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    GameObject& Obstacle(const char* name, float x, float z) {
        GameObject& o = CreateGameObject(name, &root_.transform());
        o.transform().SetLocalPosition({x, 0.0f, z});
        return o;
    }

    std::string name_;
    GameObject& root_;
    std::shared_ptr<Mesh> model_;
    MeshBuilder look_;
    GameObject* powerUpPoint_ = nullptr;
    unsigned seed_ = 1;
};

// The tables, in the pieces' frame: x across the river (banks at +-7), z along it, within +-10.
constexpr Item kRockPair[] = {
    Rock(-4.2f, -1.0f, 1.4f),
    Rock(4.2f, 1.0f, 1.4f),
    CoinLine(0.0f, -8.0f, 0.0f, 6.0f, 8),
    PowerUpPoint(0.0f, 9.0f),
};
constexpr Item kRockSlalom[] = {
    Rock(-1.6f, -5.0f, 1.2f), Rock(2.2f, 1.0f, 1.2f),  Rock(-2.0f, 8.5f, 1.0f),
    Rock(5.6f, -4.0f, 0.9f),  Rock(-5.5f, 3.0f, 1.0f), CoinLine(2.0f, -7.0f, -1.5f, 1.0f, 5),
    PowerUpPoint(1.8f, 7.0f),
};
// The log runs 0.2 into the left bank, so no gap is left there. The arc bulges right, round the
// free end.
constexpr Item kLogLeft[] = {
    Log(-7.2f, -0.6f, -1.0f),
    CoinArc(2.2f, -1.0f, 3.0f, -80.0f, 80.0f, 7),
    PowerUpPoint(3.0f, 6.0f),
};
constexpr Item kLogRight[] = {
    Log(0.6f, 7.2f, 1.0f),
    CoinArc(-2.2f, 1.0f, 3.0f, 260.0f, 100.0f, 7),
    PowerUpPoint(-3.0f, 7.0f),
};
// The coin line crosses the two log rows at about x = 1.9 and x = -1.6, on the open side each
// time.
constexpr Item kLogSlalom[] = {
    Log(-7.2f, -1.0f, -6.0f),
    Log(1.0f, 7.2f, 5.0f),
    CoinLine(2.5f, -8.0f, -2.5f, 8.0f, 8),
};
// Red buoys on the left, orange on the right, every 4 units.
constexpr Item kBuoyChannel[] = {
    Buoy(-3.4f, -8.0f, true),
    Buoy(3.4f, -8.0f, false),
    Buoy(-3.4f, -4.0f, true),
    Buoy(3.4f, -4.0f, false),
    Buoy(-3.4f, 0.0f, true),
    Buoy(3.4f, 0.0f, false),
    Buoy(-3.4f, 4.0f, true),
    Buoy(3.4f, 4.0f, false),
    Buoy(-3.4f, 8.0f, true),
    Buoy(3.4f, 8.0f, false),
    CoinLine(0.0f, -6.0f, 0.0f, 6.0f, 7),
    PowerUpPoint(0.0f, 9.5f),
};
// Buoys mark the ends of the opening and narrow it: -4.7 + 0.42 to -0.8 - 0.42 leaves 3.06 units,
// with the coins down its middle at -2.75.
constexpr Item kGateLeft[] = {
    Barrier(-7.2f, -4.7f, 1.0f),
    Barrier(-0.8f, 7.2f, 1.0f),
    Buoy(-4.7f, 1.0f),
    Buoy(-0.8f, 1.0f),
    CoinLine(-2.75f, -3.0f, -2.75f, 5.0f, 5),
    PowerUpPoint(-2.75f, 7.5f),
};
constexpr Item kGateRight[] = {
    Barrier(-7.2f, 0.8f, 1.0f),
    Barrier(4.7f, 7.2f, 1.0f),
    Buoy(0.8f, 1.0f),
    Buoy(4.7f, 1.0f),
    CoinLine(2.75f, -3.0f, 2.75f, 5.0f, 5),
    PowerUpPoint(2.75f, 7.5f),
};
// The opening between the buoys' hit spheres is 2 * (1.6 - 0.42) = 2.36 wide. The boat's sphere is
// 1.6 across, so a centred boat has 0.38 to spare on each side.
constexpr Item kNarrowGate[] = {
    Barrier(-7.2f, -1.6f, 0.0f),          Barrier(1.6f, 7.2f, 0.0f), Buoy(-1.6f, 0.0f), Buoy(1.6f, 0.0f),
    CoinLine(0.0f, -6.0f, 0.0f, 6.0f, 5), PowerUpPoint(0.0f, -9.0f),
};
// The crocodile's box spans x from -7.0 to -0.2, so the coins at 2.5 lie clear of its patrol.
constexpr Item kCrocodile[] = {
    Crocodile(-3.6f, 0.0f, 2.3f, 0.5f, 3.0f),
    Rock(5.8f, 6.0f, 0.9f),
    CoinLine(2.5f, -6.0f, 2.5f, 6.0f, 6),
    PowerUpPoint(1.0f, 9.0f),
};
constexpr Item kCoinLine[] = {
    CoinLine(0.0f, -9.0f, 0.0f, 9.0f, 10),
    Buoy(-5.8f, 0.0f, false),
    Buoy(5.8f, 0.0f, false),
    PowerUpPoint(3.0f, 0.0f),
};
// The coins pass the rock on the left, through (-3.6, 0), while the power-up point sits on the
// right, so a boat has to choose.
constexpr Item kCoinArc[] = {
    Rock(0.0f, 0.0f, 1.4f),
    CoinArc(0.0f, 0.0f, 3.6f, 250.0f, 110.0f, 9),
    PowerUpPoint(3.8f, 0.0f),
};
constexpr Item kLogAndRocks[] = {
    Log(-7.2f, -2.4f, -6.0f),  Rock(3.8f, 2.0f, 1.2f), Rock(-4.8f, 7.0f, 1.0f), CoinLine(0.0f, -8.0f, 0.0f, 8.0f, 7),
    PowerUpPoint(-1.0f, 2.0f),
};
constexpr Item kBuoysAndGate[] = {
    Buoy(-2.5f, -7.0f),
    Buoy(2.5f, -7.0f),
    Buoy(-4.8f, -3.5f, false),
    Buoy(4.8f, -3.5f, false),
    Barrier(-7.2f, -4.0f, 4.0f),
    Barrier(0.0f, 7.2f, 4.0f),
    CoinArc(-2.0f, 4.0f, 3.0f, 270.0f, 90.0f, 7),
    PowerUpPoint(-2.0f, 8.5f),
};

// The path is both the template's name and the key of the mesh cache, so it must be unique: two
// rows with one path would share the first one's mesh.
constexpr PieceDef kPieces[] = {
    {"Run/Challenges/RockPair", kRockPair},       {"Run/Challenges/RockSlalom", kRockSlalom},
    {"Run/Challenges/LogLeft", kLogLeft},         {"Run/Challenges/LogRight", kLogRight},
    {"Run/Challenges/LogSlalom", kLogSlalom},     {"Run/Challenges/BuoyChannel", kBuoyChannel},
    {"Run/Challenges/GateLeft", kGateLeft},       {"Run/Challenges/GateRight", kGateRight},
    {"Run/Challenges/NarrowGate", kNarrowGate},   {"Run/Challenges/Crocodile", kCrocodile},
    {"Run/Challenges/CoinLine", kCoinLine},       {"Run/Challenges/CoinArc", kCoinArc},
    {"Run/Challenges/LogAndRocks", kLogAndRocks}, {"Run/Challenges/BuoysAndGate", kBuoysAndGate},
};

} // namespace

std::optional<Box> ObstacleBox(const Item& i) {
    switch (i.kind) {
    case ItemKind::Rock: {
        const float r = i.radius * kRockHitScale;
        return Box{i.x - r, i.x + r, i.z - r, i.z + r};
    }
    case ItemKind::Log: return Box{i.x, i.x1, i.z - kLogDepth * 0.5f, i.z + kLogDepth * 0.5f};
    case ItemKind::Buoy: return Box{i.x - kBuoyRadius, i.x + kBuoyRadius, i.z - kBuoyRadius, i.z + kBuoyRadius};
    case ItemKind::Barrier:
        return Box{i.x - kBarrierOverhang, i.x1 + kBarrierOverhang, i.z - kBarrierDepth * 0.5f,
                   i.z + kBarrierDepth * 0.5f};
    case ItemKind::Crocodile: {
        // Adds half the body to the patrol, since travel is measured at the crocodile's centre:
        // 2.3 + 1.1 = 3.4 to each side.
        const float half = i.travel + kCrocodileLength * 0.5f;
        return Box{i.x - half, i.x + half, i.z - kCrocodileDepth * 0.5f, i.z + kCrocodileDepth * 0.5f};
    }
    // Listed one by one, with no default, so that compilers can warn here when a new kind is
    // added.
    case ItemKind::CoinLine:
    case ItemKind::CoinArc:
    case ItemKind::PowerUpPoint: break;
    }
    return std::nullopt;
}

std::span<const PieceDef> Table() { return kPieces; }

const std::vector<std::string>& All() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const PieceDef& p : kPieces) v.emplace_back(p.path);
        return v;
    }();
    return list;
}

const std::vector<std::string>& Pool() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v = All();
        // The extra entry goes last, so an index into All or Table means the same piece here.
        v.emplace_back();
        return v;
    }();
    return list;
}

void RegisterTemplates() {
    for (const PieceDef& piece : kPieces) {
        // Capturing by reference is sound because it refers to an element of kPieces, which has
        // static storage, and not to the loop variable.
        World::RegisterTemplate(piece.path, [&piece](Transform* parent) -> GameObject& {
            PieceBuilder b(piece.path, parent);
            for (const Item& item : piece.items) b.Add(item);
            return b.Finish();
        });
    }
}

} // namespace tw::pieces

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
#include <functional>
#include <map>

namespace tw::pieces {
namespace {

constexpr float kPi = 3.14159265f;

// Builds one piece: obstacle colliders and coins as children, the static look combined into one
// mesh that is built on the first instantiation and shared by every later one.
class PieceBuilder {
public:
    PieceBuilder(const std::string& name, Transform* parent)
        : name_(name), root_(CreateGameObject(ShortName(name), parent)) {
        auto it = Models().find(name_);
        if (it != Models().end()) model_ = it->second;
    }

    void Rock(float x, float z, float radius) {
        if (!model_) runart::AddRock(look_, {x, 0.0f, z}, radius, seed_++ * 7u + 3u);
        auto& c = Obstacle("Rock", x, z).AddComponent<SphereCollider>();
        c.radius = radius * 0.9f;
        c.center = {0, 0.1f, 0};
    }
    void Log(float x0, float x1, float z) {
        if (!model_) runart::AddLog(look_, x0, x1, z);
        auto& c = Obstacle("Log", (x0 + x1) * 0.5f, z).AddComponent<BoxCollider>();
        c.size = {x1 - x0, 0.8f, 0.8f};
        c.center = {0, 0.1f, 0};
    }
    void Buoy(float x, float z, bool red = true) {
        if (!model_) runart::AddBuoy(look_, {x, 0.0f, z}, red ? palette::Red : palette::Orange);
        auto& c = Obstacle("Buoy", x, z).AddComponent<SphereCollider>();
        c.radius = 0.42f;
        c.center = {0, 0.2f, 0};
    }
    void Barrier(float x0, float x1, float z) {
        if (!model_) runart::AddBarrier(look_, x0, x1, z);
        auto& c = Obstacle("Barrier", (x0 + x1) * 0.5f, z).AddComponent<BoxCollider>();
        c.size = {x1 - x0 + 0.36f, 1.2f, 0.5f};
        c.center = {0, 0.3f, 0};
    }
    void Coin(float x, float z) {
        if (GameObject* c = World::Current().Instantiate(pickups::Coin, &root_.transform()))
            c->transform().SetLocalPosition({x, 0.0f, z});
    }
    void CoinLine(float x0, float z0, float x1, float z1, int count) {
        for (int i = 0; i < count; ++i) {
            float t = count > 1 ? float(i) / float(count - 1) : 0.0f;
            Coin(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t);
        }
    }
    // Coins on a circle around (cx, cz) from angle a0 to a1 (degrees, 0 along +x, 90 along +z).
    void CoinArc(float cx, float cz, float radius, float a0, float a1, int count) {
        for (int i = 0; i < count; ++i) {
            float a = (a0 + (a1 - a0) * float(i) / float(count - 1)) * kPi / 180.0f;
            Coin(cx + radius * std::cos(a), cz + radius * std::sin(a));
        }
    }
    // A crocodile patrolling x in [x - travel, x + travel].
    void Crocodile(float x, float z, float travel, float reach, float speed) {
        GameObject& croc = CreateGameObject("Crocodile", &root_.transform());
        croc.transform().SetLocalPosition({x, 0.0f, z});
        GameObject& graphic = CreateGameObject("Graphic", &croc.transform());
        runart::AddRenderer(graphic, runart::CrocodileMesh(), runart::Solid());
        GameObject& hit = CreateGameObject("Collider", &croc.transform());
        auto& box = hit.AddComponent<BoxCollider>();
        box.size = {2.2f, 0.6f, 0.8f};
        box.center = {0, 0.05f, 0};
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

    GameObject& Finish() {
        if (!model_) {
            model_ = look_.BuildShared();
            Models()[name_] = model_;
        }
        runart::AddRenderer(root_, model_, runart::Solid());
        auto& info = root_.AddComponent<ChallengeInfo>();
        info.powerUpPoint = powerUpPoint_;
        info.allPowerUps = pickups::Specials();
        return root_;
    }

private:
    static std::map<std::string, std::shared_ptr<Mesh>>& Models() {
        static std::map<std::string, std::shared_ptr<Mesh>> m;
        return m;
    }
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

using PieceFn = void (*)(PieceBuilder&);

struct Piece {
    const char* path;
    PieceFn build;
};

// Coordinates: x across the river (banks at +-7), z along it (+z ahead), within +-10.
const Piece kPieces[] = {
    {"Run/Challenges/RockPair",
     [](PieceBuilder& p) {
         p.Rock(-4.2f, -1.0f, 1.4f);
         p.Rock(4.2f, 1.0f, 1.4f);
         p.CoinLine(0.0f, -8.0f, 0.0f, 6.0f, 8);
         p.PowerUpPoint(0.0f, 9.0f);
     }},
    {"Run/Challenges/RockSlalom",
     [](PieceBuilder& p) {
         p.Rock(-1.6f, -5.0f, 1.2f);
         p.Rock(2.2f, 1.0f, 1.2f);
         p.Rock(-2.0f, 8.5f, 1.0f);
         p.Rock(5.6f, -4.0f, 0.9f);
         p.Rock(-5.5f, 3.0f, 1.0f);
         p.CoinLine(2.0f, -7.0f, -1.5f, 1.0f, 5);
         p.PowerUpPoint(1.8f, 7.0f);
     }},
    {"Run/Challenges/LogLeft",
     [](PieceBuilder& p) {
         p.Log(-7.2f, -0.6f, -1.0f);
         p.CoinArc(2.2f, -1.0f, 3.0f, -80.0f, 80.0f, 7);
         p.PowerUpPoint(3.0f, 6.0f);
     }},
    {"Run/Challenges/LogRight",
     [](PieceBuilder& p) {
         p.Log(0.6f, 7.2f, 1.0f);
         p.CoinArc(-2.2f, 1.0f, 3.0f, 260.0f, 100.0f, 7);
         p.PowerUpPoint(-3.0f, 7.0f);
     }},
    {"Run/Challenges/LogSlalom",
     [](PieceBuilder& p) {
         p.Log(-7.2f, -1.0f, -6.0f);
         p.Log(1.0f, 7.2f, 5.0f);
         p.CoinLine(2.5f, -8.0f, -2.5f, 8.0f, 8);
     }},
    {"Run/Challenges/BuoyChannel",
     [](PieceBuilder& p) {
         for (float z = -8.0f; z <= 8.0f; z += 4.0f) {
             p.Buoy(-3.4f, z, true);
             p.Buoy(3.4f, z, false);
         }
         p.CoinLine(0.0f, -6.0f, 0.0f, 6.0f, 7);
         p.PowerUpPoint(0.0f, 9.5f);
     }},
    {"Run/Challenges/GateLeft",
     [](PieceBuilder& p) {
         p.Barrier(-7.2f, -4.7f, 1.0f);
         p.Barrier(-0.8f, 7.2f, 1.0f);
         p.Buoy(-4.7f, 1.0f);
         p.Buoy(-0.8f, 1.0f);
         p.CoinLine(-2.75f, -3.0f, -2.75f, 5.0f, 5);
         p.PowerUpPoint(-2.75f, 7.5f);
     }},
    {"Run/Challenges/GateRight",
     [](PieceBuilder& p) {
         p.Barrier(-7.2f, 0.8f, 1.0f);
         p.Barrier(4.7f, 7.2f, 1.0f);
         p.Buoy(0.8f, 1.0f);
         p.Buoy(4.7f, 1.0f);
         p.CoinLine(2.75f, -3.0f, 2.75f, 5.0f, 5);
         p.PowerUpPoint(2.75f, 7.5f);
     }},
    {"Run/Challenges/NarrowGate",
     [](PieceBuilder& p) {
         p.Barrier(-7.2f, -1.6f, 0.0f);
         p.Barrier(1.6f, 7.2f, 0.0f);
         p.Buoy(-1.6f, 0.0f);
         p.Buoy(1.6f, 0.0f);
         p.CoinLine(0.0f, -6.0f, 0.0f, 6.0f, 5);
         p.PowerUpPoint(0.0f, -9.0f);
     }},
    {"Run/Challenges/Crocodile",
     [](PieceBuilder& p) {
         p.Crocodile(-3.6f, 0.0f, 2.3f, 0.5f, 3.0f);
         p.Rock(5.8f, 6.0f, 0.9f);
         p.CoinLine(2.5f, -6.0f, 2.5f, 6.0f, 6);
         p.PowerUpPoint(1.0f, 9.0f);
     }},
    {"Run/Challenges/CoinLine",
     [](PieceBuilder& p) {
         p.CoinLine(0.0f, -9.0f, 0.0f, 9.0f, 10);
         p.Buoy(-5.8f, 0.0f, false);
         p.Buoy(5.8f, 0.0f, false);
         p.PowerUpPoint(3.0f, 0.0f);
     }},
    {"Run/Challenges/CoinArc",
     [](PieceBuilder& p) {
         p.Rock(0.0f, 0.0f, 1.4f);
         p.CoinArc(0.0f, 0.0f, 3.6f, 250.0f, 110.0f, 9);
         p.PowerUpPoint(3.8f, 0.0f);
     }},
    {"Run/Challenges/LogAndRocks",
     [](PieceBuilder& p) {
         p.Log(-7.2f, -2.4f, -6.0f);
         p.Rock(3.8f, 2.0f, 1.2f);
         p.Rock(-4.8f, 7.0f, 1.0f);
         p.CoinLine(0.0f, -8.0f, 0.0f, 8.0f, 7);
         p.PowerUpPoint(-1.0f, 2.0f);
     }},
    {"Run/Challenges/BuoysAndGate",
     [](PieceBuilder& p) {
         p.Buoy(-2.5f, -7.0f);
         p.Buoy(2.5f, -7.0f);
         p.Buoy(-4.8f, -3.5f, false);
         p.Buoy(4.8f, -3.5f, false);
         p.Barrier(-7.2f, -4.0f, 4.0f);
         p.Barrier(0.0f, 7.2f, 4.0f);
         p.CoinArc(-2.0f, 4.0f, 3.0f, 270.0f, 90.0f, 7);
         p.PowerUpPoint(-2.0f, 8.5f);
     }},
};

} // namespace

const std::vector<std::string>& All() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v;
        for (const Piece& p : kPieces) v.emplace_back(p.path);
        return v;
    }();
    return list;
}

const std::vector<std::string>& Pool() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> v = All();
        v.emplace_back();
        return v;
    }();
    return list;
}

void RegisterTemplates() {
    for (const Piece& piece : kPieces) {
        World::RegisterTemplate(piece.path, [&piece](Transform* parent) -> GameObject& {
            PieceBuilder b(piece.path, parent);
            piece.build(b);
            return b.Finish();
        });
    }
}

} // namespace tw::pieces

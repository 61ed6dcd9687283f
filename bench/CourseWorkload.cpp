// Course workload: a fixed endless-course run, built from the engine's own objects, for comparing
// per-frame cost with another engine doing exactly the same work.
//
// 36,000 frames of 1/60 s (10 simulated minutes). Six segments, 30 long on z, scroll toward a boat
// that weaves across x. Each segment carries four pieces instantiated from ten templates (three
// obstacle boxes and three coin spheres each, all triggers; every fifth piece gets a pickup). The
// boat (a kinematic Rigidbody with a box trigger) counts coins, hits and pickups from its trigger
// contacts; coins and pickups are destroyed when touched. Every 0.1 s of game time a sphere
// overlap around the boat gives nearby coins the boat as their target, and they home in on it. A
// segment 15 behind the boat moves to the front: its pieces are destroyed and four new ones made.
//
// Build and run (optimised):
//   cmake --preset release && cmake --build --preset release --target course_workload -j8
//   build/release/bench/course_workload
#include "bench/support/AllocationCounter.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/systems/StandardSystems.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>


namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 36000;
constexpr int kSegments = 6;
constexpr double kSegmentLength = 30.0;
// x and z inside the segment. A piece's parts are centred up to 6 either side, so they lie from
// 7.5 - 6 = 1.5 to 22.5 + 6 = 28.5, within the segment's 30.
constexpr std::array<glm::vec2, 4> kSpawnPoints{{{-3.0f, 7.5f}, {-1.0f, 12.5f}, {1.0f, 17.5f}, {3.0f, 22.5f}}};
constexpr int kTemplates = 10;
constexpr int kBoatLayer = 0, kCoinLayer = 1, kObstacleLayer = 2, kPickupLayer = 3;
constexpr int kMagnetMaxResults = 64;

struct Counters {
    long pieces = 0, pickupsSpawned = 0, recycles = 0, templateSum = 0, magnetQueries = 0;
    long coins = 0, hits = 0, pickups = 0, magnetised = 0;
    double distance = 0.0;
};

// Marsaglia's xorshift32 (13, 17, 5).
class XorShift32 {
public:
    // Each shift works on the result of the one before, so their order fixes the sequence. A state
    // of 0 would stay 0 for ever; the fixed start gives every run the same draws.
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    uint32_t state_ = 2463534242u;
};

std::string PieceTemplate(int k) { return "Course/Piece" + std::to_string(k); }

// A coin with a target homes in on it across the water (its own height kept), in game time.
class CoinMagnet : public tw::Component {
public:
    tw::Ref<tw::GameObject> target;

    void Update() override {
        tw::GameObject* boat = target.get();
        if (!boat) return;
        glm::vec3 p = transform().position();
        glm::vec3 b = boat->transform().position();
        glm::vec3 goal(b.x, p.y, b.z);
        // Covers a share of the remaining gap: at 1/60 s the share is 10/60, so a coin 3 away
        // moves 0.5. A step above 0.1 s would carry it past the goal.
        transform().SetPosition(p + (goal - p) * (tw::Time::deltaTime() * 10.0f));
    }
};

// The boat's trigger contacts: coins and pickups are taken (removed at once), obstacles are hits.
class BoatContacts : public tw::Component {
public:
    Counters* counters = nullptr;

    void OnTriggerEnter(tw::Collider& other) override {
        tw::GameObject& go = other.gameObject();
        switch (go.layer) {
        case kCoinLayer:
            ++counters->coins;
            tw::Destroy(&go);
            break;
        case kObstacleLayer: ++counters->hits; break;
        case kPickupLayer:
            ++counters->pickups;
            tw::Destroy(&go);
            break;
        default: break;
        }
    }
};

// The root script: the first component of the world, so its Update runs before every coin's.
class CourseRunner : public tw::Component {
public:
    Counters* counters = nullptr;
    tw::Ref<tw::GameObject> boat;
    // main reads this after each step to sort the frame's time and allocations.
    bool recycledThisFrame = false;

    // Needs counters set, as SpawnPieces writes through it, and the templates registered. The
    // names and the hit buffer are prepared here for the frames to reuse. The six segments start
    // at z 0 to 150 with 24 pieces and 4 pickups.
    void Build() {
        templates_.reserve(kTemplates);
        for (int k = 0; k < kTemplates; ++k) templates_.push_back(PieceTemplate(k));
        magnetHits_.reserve(kMagnetMaxResults * 2);
        for (int i = 0; i < kSegments; ++i) {
            tw::GameObject& go = tw::CreateGameObject("Segment" + std::to_string(i));
            segments_[i] = {&go, kSegmentLength * i};
            go.transform().SetLocalPosition({0.0f, 0.0f, float(segments_[i].z)});
            SpawnPieces(go.transform());
        }
    }

    void Update() override {
        recycledThisFrame = false;
        const double t = double(frame_) * kDt;
        tw::GameObject* b = boat.get();
        // Runs on frames 0, 6, 12 and so on. It comes before the boat moves, so the query is
        // centred on where the last frame left it.
        if (frame_ % 6 == 0) PullCoins(*b);
        // Rises from 8 by 0.16 a second and reaches 18 at t = 62.5, frame 3,750. t comes from the
        // frame number, so no error builds up from adding steps.
        const double speed = std::min(18.0, 8.0 + 0.16 * t);
        b->transform().SetPosition({float(3.0 * std::sin(t)), 0.0f, 0.0f});
        for (Segment& s : segments_) {
            // The sum is kept as a double and the transform gets a float copy, so float rounding
            // does not build up over the run.
            s.z -= speed * kDt;
            s.go->transform().SetLocalPosition({0.0f, 0.0f, float(s.z)});
        }
        counters->distance += speed * kDt;
        RecycleBehind();
        ++frame_;
    }

private:
    struct Segment {
        tw::GameObject* go = nullptr;
        double z = 0.0;
    };

    void PullCoins(tw::GameObject& b) {
        ++counters->magnetQueries;
        int n = tw::Physics::OverlapSphere(b.transform().position(), 5.0f, magnetHits_, 1 << kCoinLayer);
        n = std::min(n, kMagnetMaxResults);
        for (int i = 0; i < n; ++i) {
            auto* coin = magnetHits_[size_t(i)]->GetComponent<CoinMagnet>();
            // A coin can be in range for several queries; skipping those that have a target counts
            // it once in magnetised.
            if (coin && !coin->target) {
                coin->target = &b;
                ++counters->magnetised;
            }
        }
    }

    // Repeats until the rearmost segment is near enough to keep, so a step that frees several is
    // handled too. A segment moves once its far end is at z -15 or less: starting at -45.1 with
    // the front one at 104.9, it goes to 134.9 and the spacing of 30 holds. At 18 / 60 = 0.3 a
    // frame, no more than one moves per frame.
    void RecycleBehind() {
        for (;;) {
            auto [rear, front] = std::minmax_element(segments_.begin(), segments_.end(),
                                                     [](const Segment& a, const Segment& c) { return a.z < c.z; });
            if (rear->z + kSegmentLength > -15.0) return;
            rear->z = front->z + kSegmentLength;
            tw::Transform& st = rear->go->transform();
            st.SetLocalPosition({0.0f, 0.0f, float(rear->z)});
            // Must come before SpawnPieces: the new pieces become children of the same segment,
            // and this loop would destroy them too.
            for (tw::Transform* piece : st.children()) tw::Destroy(&piece->gameObject());
            SpawnPieces(st);
            ++counters->recycles;
            recycledThisFrame = true;
        }
    }

    void SpawnPieces(tw::Transform& segment) {
        tw::World& world = tw::World::Current();
        for (const glm::vec2& sp : kSpawnPoints) {
            // One draw per piece, in the order of kSpawnPoints; an extra draw or another order
            // would change the templates chosen and templateSum.
            int k = int(rng_.Next() % kTemplates);
            tw::GameObject* piece = world.Instantiate(templates_[size_t(k)], &segment);
            piece->transform().SetLocalPosition({sp.x, 0.0f, sp.y});
            counters->templateSum += k;
            // The count runs across segments and is raised before the test, so the 5th, 10th and
            // 15th pieces of the run get a pickup.
            if (++counters->pieces % 5 == 0) {
                world.Instantiate("Course/Pickup", &piece->transform());
                ++counters->pickupsSpawned;
            }
        }
    }

    std::array<Segment, kSegments> segments_;
    std::vector<std::string> templates_;
    std::vector<tw::Collider*> magnetHits_;
    XorShift32 rng_;
    long frame_ = 0;
};

// Adds no collider: each caller adds its own and marks it as a trigger. BoatContacts and the coin
// query go by the layer set here.
tw::GameObject& TriggerObject(const char* name, tw::Transform& parent, int layer, glm::vec3 local) {
    tw::GameObject& go = tw::CreateGameObject(name, &parent);
    go.layer = layer;
    go.transform().SetLocalPosition(local);
    return go;
}

// Must run before Build, which instantiates these by name. The builders capture k by value because
// they are called after the loop has ended.
void RegisterTemplates() {
    for (int k = 0; k < kTemplates; ++k) {
        tw::World::RegisterTemplate(PieceTemplate(k), [k](tw::Transform* parent) -> tw::GameObject& {
            tw::GameObject& piece = tw::CreateGameObject("Piece", parent);
            for (int j = 0; j < 3; ++j) {
                // The template number rotates the three x places: k = 0 gives -0.6, 0, 0.6 and k =
                // 1 gives 0, 0.6, -0.6.
                float x = 0.6f * float((k + j) % 3 - 1);
                tw::GameObject& ob =
                    TriggerObject("Obstacle", piece.transform(), kObstacleLayer, {x, 0.5f, -4.0f + 4.0f * j});
                auto& box = ob.AddComponent<tw::BoxCollider>();
                // The vector holds half extents, doubled to a full size: the width goes from 0.6
                // for k = 0 to 0.96 for k = 9.
                box.size = 2.0f * glm::vec3(0.3f + 0.02f * k, 0.5f, 0.4f);
                box.isTrigger = true;
            }
            for (int j = 0; j < 3; ++j) {
                // Rotated differently from the obstacles: k = 0 gives x 0, 0.6, -0.6. At z -2, 2,
                // 6 each coin lies 2 beyond an obstacle.
                float x = 0.6f * float((2 * k + j + 1) % 3 - 1);
                tw::GameObject& coin =
                    TriggerObject("Coin", piece.transform(), kCoinLayer, {x, 0.5f, -2.0f + 4.0f * j});
                auto& s = coin.AddComponent<tw::SphereCollider>();
                s.radius = 0.5f;
                s.isTrigger = true;
                coin.AddComponent<CoinMagnet>();
            }
            return piece;
        });
    }
    tw::World::RegisterTemplate("Course/Pickup", [](tw::Transform* parent) -> tw::GameObject& {
        // The parent is dereferenced, so it must not be null; SpawnPieces passes the new piece.
        tw::GameObject& go = TriggerObject("Pickup", *parent, kPickupLayer, {0.0f, 0.5f, -6.0f});
        auto& s = go.AddComponent<tw::SphereCollider>();
        s.radius = 0.5f;
        s.isTrigger = true;
        return go;
    });
}

// Skips the 6 characters of the label; strtod passes over the spaces and stops at the unit, so
// 20480 kB gives 20. Returns 0 where the file or the line is absent.
double PeakRssMb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

struct Stats {
    double wall = 0, mean = 0, median = 0, p99 = 0, max = 0;
};

// Sorts its own copy, as main still needs the times in frame order to match them with
// recycleFrame. The list must not be empty. The mean is taken while wall is still in milliseconds;
// wall ends in seconds.
Stats Summarise(std::vector<double> ms) {
    Stats s;
    for (double v : ms) s.wall += v;
    s.mean = s.wall / double(ms.size());
    std::sort(ms.begin(), ms.end());
    size_t n = ms.size();
    s.median = n % 2 ? ms[n / 2] : 0.5 * (ms[n / 2 - 1] + ms[n / 2]);
    // Nearest rank: 0.99 of 36,000 is 35,640, so index 35,639 is taken.
    s.p99 = ms[size_t(std::ceil(0.99 * double(n))) - 1];
    s.max = ms.back();
    s.wall /= 1000.0;
    return s;
}

} // namespace

int main() {
    RegisterTemplates();
    Counters counters;
    // Sized before the world runs, so that storing a result allocates nothing during the frames.
    std::vector<double> frameMs(kFrames);
    std::vector<unsigned char> recycleFrame(kFrames);
    std::vector<unsigned long long> frameAllocs(kFrames);
    size_t liveObjects = 0;
    {
        tw::World world;
        tw::StandardSystems systems(world);
        tw::GameObject& root = world.CreateObject("Course");
        auto& runner = root.AddComponent<CourseRunner>();
        runner.counters = &counters;

        tw::GameObject& boat = world.CreateObject("Boat");
        boat.layer = kBoatLayer;
        boat.AddComponent<tw::Rigidbody>();
        auto& hull = boat.AddComponent<tw::BoxCollider>();
        hull.size = {1.0f, 1.0f, 2.0f};
        hull.isTrigger = true;
        boat.AddComponent<BoatContacts>().counters = &counters;
        runner.boat = &boat;
        runner.Build();

        using Clock = std::chrono::steady_clock;
        Clock::time_point prev = Clock::now();
        for (int k = 0; k < kFrames; ++k) {
            unsigned long long a0 = AllocationCount();
            world.Step(kDt);
            frameAllocs[size_t(k)] = AllocationCount() - a0;
            Clock::time_point now = Clock::now();
            // Runs from the end of one step to the end of the next, so the bookkeeping here is
            // included and the times add up to the whole loop.
            frameMs[size_t(k)] = std::chrono::duration<double, std::milli>(now - prev).count();
            recycleFrame[size_t(k)] = runner.recycledThisFrame;
            prev = now;
        }
        liveObjects = world.ObjectCount();
    }

    Stats st = Summarise(frameMs);
    double recycleSum = 0, recycleAllocs = 0, steadyAllocs = 0;
    long recycleFrames = 0;
    unsigned long long steadyMax = 0;
    for (int k = 0; k < kFrames; ++k) {
        if (recycleFrame[size_t(k)]) {
            recycleSum += frameMs[size_t(k)];
            recycleAllocs += double(frameAllocs[size_t(k)]);
            ++recycleFrames;
        } else if (k > 0) {
            // Frame 0 is left out of the steady figures, hence the 1 taken off in steadyFrames;
            // its time still counts in Summarise.
            steadyAllocs += double(frameAllocs[size_t(k)]);
            steadyMax = std::max(steadyMax, frameAllocs[size_t(k)]);
        }
    }
    long steadyFrames = kFrames - 1 - recycleFrames;

    std::printf("course workload: %d frames of 1/60 s\n\n", kFrames);
    std::printf("%-22s %12s %12s\n", "counter", "ours", "model");
    // The model column is only printed, not checked. Some of it follows from the constants: 24
    // starting pieces plus 349 recycles of 4 make 1,420, a fifth of that is 284 pickups, and
    // 36,000 / 6 is 6,000 queries. Other constants need other figures.
    std::printf("%-22s %12ld %12d\n", "pieces spawned", counters.pieces, 1420);
    std::printf("%-22s %12ld %12d\n", "pickups spawned", counters.pickupsSpawned, 284);
    std::printf("%-22s %12ld %12d\n", "segment recycles", counters.recycles, 349);
    std::printf("%-22s %12ld %12d\n", "sum of template idx", counters.templateSum, 6344);
    std::printf("%-22s %12ld %12d\n", "magnet queries", counters.magnetQueries, 6000);
    // 62.5 s at a mean speed of 13 plus 537.5 s at 18 make 10,487.5; each frame uses the speed at
    // its start, which takes off 10 / 120 = 0.083.
    std::printf("%-22s %12.3f %12.3f\n", "distance", counters.distance, 10487.417);
    std::printf("%-22s %12ld %12d\n", "coins", counters.coins, 3873);
    std::printf("%-22s %12ld %12d\n", "hits", counters.hits, 1076);
    std::printf("%-22s %12ld %12d\n", "pickups", counters.pickups, 80);
    std::printf("%-22s %12ld %12d\n", "coins magnetised", counters.magnetised, 3873);
    std::printf("%-22s %12zu\n\n", "live objects at end", liveObjects);

    const double recycleMean = recycleFrames ? recycleSum / double(recycleFrames) : 0.0;
    // Ours alone: a comparison with another engine is made only by running both side by side
    // (bench/report runs this and bench/godot alternately on one core).
    std::printf("%-22s %12s\n", "per frame", "ours");
    std::printf("%-22s %12.3f\n", "wall s", st.wall);
    std::printf("%-22s %12.5f\n", "mean ms", st.mean);
    std::printf("%-22s %12.5f\n", "median ms", st.median);
    std::printf("%-22s %12.5f\n", "p99 ms", st.p99);
    std::printf("%-22s %12.5f\n", "max ms", st.max);
    std::printf("%-22s %12.5f\n", "recycle-frame mean ms", recycleMean);
    std::printf("%-22s %12.1f\n\n", "peak RSS MB", PeakRssMb());
    std::printf("heap allocations per frame: steady %.2f mean (max %llu), recycle %.1f mean over %ld frames\n",
                steadyFrames ? steadyAllocs / double(steadyFrames) : 0.0, steadyMax,
                recycleFrames ? recycleAllocs / double(recycleFrames) : 0.0, recycleFrames);
    return 0;
}

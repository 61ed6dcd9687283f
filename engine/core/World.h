#pragma once
// World: owns every game object, runs the frame, loads scenes and instantiates templates.
// One world is current at a time (the game's, or a test's); the free functions below use it.
//
// One frame (World::Step), in this order:
//   1. systems' OnInput: platform events, input state, UI pointer events (button clicks run here)
//   2. time: unscaled delta = real frame time capped at 1/3 s; delta = that x timeScale
//   3. systems' OnContacts: trigger contacts from the previous frame's positions
//   4. Start for components that became ready, then Update for all, in creation order
//   5. routines and delayed calls resume; systems' OnAfterRoutines (tweens)
//   6. LateUpdate
//   7. systems' OnRender: 3D world, UI canvas, overlay pass
//   8. end of frame: destroy queue, pending scene load, systems' OnEndFrame
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tw {

class World;

// A per-world service with hooks into the frame (physics, tweens, UI, rendering, audio, input).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnInput(World&) {}
    virtual void OnContacts(World&) {}
    virtual void OnAfterRoutines(World&) {}
    virtual void OnRender(World&) {}
    virtual void OnEndFrame(World&) {}
    // Before any of its components' OnDestroy runs.
    virtual void OnObjectDestroyed(GameObject&) {}
};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<GameObject&(Transform* parent)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* go, double delaySeconds = 0.0); // delay in game time
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject& go);
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<GameObject*>& objects() const { return objects_; }

    // Components added between BeginBuild and the matching EndBuild wake (Awake, OnEnable) together at
    // EndBuild, after their fields are set. Scene and template builders run inside a build.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Lookup. Find takes a name or a path "Root/Child"; active objects only.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroying_ && (includeInactive || c->go_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroying_ && (includeInactive || c->go_->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Every live, awake, enabled component of an active object, in creation order.
    template <class F>
    void ForEachActiveComponent(F&& f) const {
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->awoken_ && c->enabled_ && !c->destroying_ && c->go_->activeInHierarchy()) f(*c);
        }
    }

    // Scenes: builders registered by name (process-wide); a load happens at the end of the frame.
    static void RegisterScene(const std::string& name, SceneBuilder build);
    static bool HasScene(const std::string& name);
    void LoadScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    const std::string& pendingScene() const { return pendingScene_; }
    Event<const std::string&> sceneLoaded;

    // Templates: builders registered by resource path (process-wide). Instantiate keeps the
    // template's local layout under `parent`; the second form places it in world space.
    static void RegisterTemplate(const std::string& path, TemplateBuilder build);
    static bool HasTemplate(const std::string& path);
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // The frame.
    void Step(double realDeltaSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // Systems, in the order added; their hooks run in that order.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c, bool updates, bool lateUpdates);
    void Wake(Component& c);
    void RunStarts();
    void RunUpdates(bool late);
    void FlushDestroys();
    void DestroyNow(GameObject& go);
    void Unlink(GameObject& go);
    void UnlinkComponent(Component& c);
    void MarkDestroying(GameObject& go);
    void FlushSceneLoad();
    void CompactComponents();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double due;
    };

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_; // creation order; null where destroyed
    std::vector<Component*> updaters_;   // those overriding Update, creation order; null where destroyed
    std::vector<Component*> lateUpdaters_;
    size_t deadComponents_ = 0;
    std::vector<GameObject*> subtreeScratch_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingStartKeep_;
    std::vector<Ref<Component>> pendingWake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> destroyBatch_; // the queues are swapped with these, keeping capacity
    std::vector<Ref<Component>> componentDestroyBatch_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SystemEntry> systems_;
    Scheduler scheduler_;
    TimeState time_;
    std::string activeScene_;
    std::string pendingScene_;
    int buildDepth_ = 0;
    bool tearingDown_ = false;
};

// Free functions on the current world.
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* go, double delaySeconds = 0.0);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject& go);
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

// A build scope: components added inside it wake together when it closes.
class BuildScope {
public:
    BuildScope() : world_(World::Current()) { world_.BeginBuild(); }
    ~BuildScope() { world_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    World& world_;
};

} // namespace tw

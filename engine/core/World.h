#pragma once
// World: owns every game object, runs the frame, loads scenes and instantiates templates.
// One world is current at a time (the game's, or a test's); the free functions below use it.
//
// One frame (World::Step) runs these phases, always in this order. A system takes part in a phase
// through the WorldSystem hook of that name; the systems of one phase run in the order they were
// added, which StandardSystems fixes for the app, the tests and the benchmarks alike.
//    1. input         OnInput: the platform's queued events become this frame's input state
//    2. pointer       OnPointer: the UI turns the pointer into events (button clicks run here)
//    3. host replies  OnHostReplies: the host's replies, on the main thread
//    4. time          unscaled delta = real frame time capped at 1/3 s; delta = that x timeScale
//                     (the three phases above still see the previous frame's time)
//    5. physics       OnPhysics: trigger contacts from the previous frame's positions, then bodies move
//    6. update        Start for components that became ready, then Update, in creation order
//    7. routines      routines, then delayed calls, resume
//    8. tweens        OnTweens: tweens advance, each on its clock
//    9. late update   LateUpdate, in creation order (the follow camera)
//   10. UI            OnUI: canvases are laid out and the OnGUI pass fills the overlay
//   11. render        OnRender: the 3D world, then the canvases, then the overlay
//   12. destroy       deferred destruction: delayed destroys that fell due, then the queues
//   13. scene load    a pending LoadScene: the old scene goes, the new one is built, sceneLoaded
//   14. end of frame  OnEndFrame: systems settle after the frame's changes (sounds sync)
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace tw {

class World;

// A per-world service with hooks into the frame's phases (see the list above).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnInput(World&) {}
    virtual void OnPointer(World&) {}
    virtual void OnHostReplies(World&) {}
    virtual void OnPhysics(World&) {}
    virtual void OnTweens(World&) {}
    virtual void OnUI(World&) {}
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
        ForEachActive(components_, f);
    }
    // The same, among the components whose class overrides OnGUI.
    template <class F>
    void ForEachActiveGuiComponent(F&& f) const {
        ForEachActive(guiComponents_, f);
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

    // Systems, in the order added; within a phase their hooks run in that order. Like a component's
    // Update, a system takes part only in the phases whose hook its class overrides.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        using Hook = void (WorldSystem::*)(World&);
        JoinPhases(ref,
                   {!std::is_same_v<decltype(&T::OnInput), Hook>, !std::is_same_v<decltype(&T::OnPointer), Hook>,
                    !std::is_same_v<decltype(&T::OnHostReplies), Hook>, !std::is_same_v<decltype(&T::OnPhysics), Hook>,
                    !std::is_same_v<decltype(&T::OnTweens), Hook>, !std::is_same_v<decltype(&T::OnUI), Hook>,
                    !std::is_same_v<decltype(&T::OnRender), Hook>, !std::is_same_v<decltype(&T::OnEndFrame), Hook>,
                    !std::is_same_v<decltype(&T::OnObjectDestroyed), void (WorldSystem::*)(GameObject&)>});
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
    template <class F>
    static void ForEachActive(const std::vector<Component*>& list, F& f) {
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->awoken_ && c->enabled_ && !c->destroying_ && c->go_->activeInHierarchy()) f(*c);
        }
    }
    void Register(Component& c, FrameHooks hooks);
    void Wake(Component& c);
    void RunStarts();
    void RunUpdates(bool late);
    // The system hooks, in frame order, then the one outside the frame.
    enum SystemHook {
        kInput,
        kPointer,
        kHostReplies,
        kPhysics,
        kTweens,
        kUI,
        kRender,
        kEndFrame,
        kObjectDestroyed,
        kSystemHookCount
    };
    void JoinPhases(WorldSystem& system, const std::array<bool, kSystemHookCount>& overrides);
    void AdvanceTime(double realDeltaSeconds);
    void RunSystems(SystemHook phase, void (WorldSystem::*hook)(World&));
    void FlushDestroys();
    void DestroyNow(GameObject& go);
    void Unlink(GameObject& go);
    void UnlinkComponent(Component& c);
    void MarkDestroying(GameObject& go);
    void FlushSceneLoad();
    void ReserveHeadroom();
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
    std::vector<Component*> guiComponents_;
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
    std::array<std::vector<WorldSystem*>, kSystemHookCount> hookedSystems_; // per hook, those overriding it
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

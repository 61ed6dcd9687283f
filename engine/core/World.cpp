/*
 * Owns the game objects and runs the frame: Step calls the systems' hooks, Start, Update, the
 * scheduler and LateUpdate in a fixed order, then destroys and loads what was asked for during the
 * frame. Components enter through Register and are woken at once, or by EndBuild when a scene or
 * template is being built, so that Awake sees the finished hierarchy. Destroy and LoadScene only
 * record a request; FlushDestroys and FlushSceneLoad carry it out after rendering. Queues hold Ref
 * handles that are checked before use, since an earlier callback may have destroyed the target.
 * Scene and template builders sit in process-wide maps shared by all worlds.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <algorithm>
#include <map>

namespace tw {
namespace {
World* g_current = nullptr;
// A static inside a function is built on first use, so a builder can be registered during static
// initialization, whatever the order of the source files.
std::map<std::string, SceneBuilder>& Scenes() {
    static std::map<std::string, SceneBuilder> m;
    return m;
}
std::map<std::string, TemplateBuilder>& Templates() {
    static std::map<std::string, TemplateBuilder> m;
    return m;
}
} // namespace

// The queues start with room for a busy frame, so a new most-at-once does not allocate mid-run.
World::World() {
    // The newest world becomes the current one.
    g_current = this;
    destroyQueue_.reserve(64);
    destroyBatch_.reserve(64);
    componentDestroyQueue_.reserve(16);
    componentDestroyBatch_.reserve(16);
    pendingStart_.reserve(256);
    pendingStartKeep_.reserve(256);
    pendingWake_.reserve(256);
    subtreeScratch_.reserve(64);
}

World::~World() {
    tearingDown_ = true;
    // An OnDestroy may create new objects, so the sweep repeats until none are left, at most 8
    // times to keep it from running forever.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        // The roots are collected first because DestroyNow reorders and shrinks objects_.
        for (GameObject* go : objects_)
            if (!go->transform().parent()) roots.push_back(go);
        for (auto& r : roots)
            if (GameObject* go = r.get()) DestroyNow(*go);
    }
    scheduler_.Clear();
    // The systems go after the objects, because DestroyNow still calls their OnObjectDestroyed
    // hooks.
    for (auto& list : hookedSystems_) list.clear();
    systems_.clear();
    // A world created later may have taken over as current; it is left in place.
    if (g_current == this) g_current = nullptr;
}

// Needs a living world; where there may be none, ask HasCurrent first.
World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    // Each object remembers its index in objects_, so Unlink can remove it without a search.
    go->worldIndex_ = objects_.size();
    objects_.push_back(go);
    if (parent) {
        go->transform().SetParent(parent, false);
        // The parent's subtree may already have been gathered for destruction, which would miss
        // this newcomer, so it gets its own queue entry. If it does go with the parent, the Ref
        // reads null and the entry is skipped.
        if (parent->gameObject().IsDestroying()) {
            MarkDestroying(*go);
            destroyQueue_.push_back(go); // its parent may be freed first: then it goes as a root
        }
    }
    return *go;
}

// Stores the component's index in each list it joins, for UnlinkComponent. Only the lists for
// hooks it has are joined, so the update loops don't visit components with nothing to run.
void World::Register(Component& c, FrameHooks hooks) {
    c.worldSlot_ = components_.size();
    components_.push_back(&c);
    if (hooks.update) {
        c.updateSlot_ = updaters_.size();
        updaters_.push_back(&c);
    }
    if (hooks.lateUpdate) {
        c.lateSlot_ = lateUpdaters_.size();
        lateUpdaters_.push_back(&c);
    }
    if (hooks.gui) {
        c.guiSlot_ = guiComponents_.size();
        guiComponents_.push_back(&c);
    }
    // Start always waits for RunStarts, even when Awake runs right here.
    pendingStart_.push_back(&c);
    if (buildDepth_ > 0)
        pendingWake_.push_back(&c);
    else
        Wake(c);
}

// Awake once the object is active; OnEnable whenever it becomes active and enabled.
void World::Wake(Component& c) {
    if (c.destroying_ || !c.go_->activeInHierarchy()) return;
    if (!c.awoken_) {
        if (buildDepth_ > 0) return; // EndBuild wakes it
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (c.destroying_ || !c.go_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        // Set before the call, so that a nested Wake can't enable it twice. The flag also tells
        // the destroy paths that an OnDisable is owed.
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void World::EndBuild() {
    // Only the outermost build wakes anything; a template instantiated inside a scene builder
    // waits for the whole scene.
    if (--buildDepth_ > 0) return;
    // Index loop: an Awake may build more objects.
    for (size_t i = 0; i < pendingWake_.size(); ++i)
        if (Component* c = pendingWake_[i].get()) Wake(*c);
    // If an Awake runs a build of its own, the inner EndBuild goes through this whole list and
    // clears it, which also ends the outer loop. Components woken before are passed over by their
    // flags.
    pendingWake_.clear();
}

// Flags the whole subtree at once, so lookups, Start and Update skip it from now on, although its
// memory lives until the flush.
void World::MarkDestroying(GameObject& go) {
    go.destroying_ = true;
    for (auto& c : go.components_) c->destroying_ = true;
    for (Transform* t : go.transform().children()) MarkDestroying(t->gameObject());
}

void World::Destroy(GameObject* go, double delaySeconds) {
    if (!go || go->destroying_) return;
    if (delaySeconds > 0.0) {
        // Due in game time, so the wait stretches with timeScale and stands still at 0. Until then
        // the object isn't flagged and behaves as usual.
        delayedDestroys_.push_back({go, time_.time + delaySeconds});
        return;
    }
    MarkDestroying(*go);
    destroyQueue_.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    componentDestroyQueue_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject& go) {
    Transform& t = go.transform();
    // FlushSceneLoad checks persistent_ on roots only, so the object has to be a root to be
    // spared. Its children stay with it.
    if (t.parent()) t.SetParent(nullptr, true);
    go.persistent_ = true;
}

// Runs OnDisable then OnDestroy for the whole subtree, then frees it.
void World::DestroyNow(GameObject& go) {
    // Repeated here for children attached since the request, and for callers that come without
    // one.
    MarkDestroying(go);
    std::vector<GameObject*>& subtree = subtreeScratch_;
    subtree.clear();
    subtree.push_back(&go);
    // The list grows while it is read, which puts each parent ahead of its children; walking it
    // backwards later gives children first.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(&t->gameObject());
    // Systems hear of the objects while the subtree is still whole, before any component callback.
    for (GameObject* o : subtree)
        for (WorldSystem* s : hookedSystems_[kObjectDestroyed]) s->OnObjectDestroyed(*o);
    // All OnDisable calls in the subtree come before the first OnDestroy, so components can still
    // reach one another there. The index loop copes with a hook that adds a component.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            scheduler_.StopAll(c);
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.OnDisable();
            }
        }
    // A component that never woke gets no OnDestroy.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
    // Takes the top object out of a surviving parent's child list before it is freed.
    go.transform().SetParent(nullptr, false);
    // Everything leaves the world's lists before anything is freed, so a destructor finds no
    // object of this subtree there. Children go first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Unlink(**it);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) delete *it;
}

void World::Unlink(GameObject& go) {
    for (auto& c : go.components_) UnlinkComponent(*c);
    size_t i = go.worldIndex_;
    // The last object fills the gap: removing index 2 of 5 moves the one at 4 to 2. The order of
    // objects_, and so which namesake Find meets first, can change after a destroy.
    objects_[i] = objects_.back();
    objects_[i]->worldIndex_ = i;
    objects_.pop_back();
}

void World::UnlinkComponent(Component& c) {
    // The slot is trusted only if it still points at this component, since a component may not be
    // in every list. Clearing the entry instead of erasing it keeps the other stored slots valid
    // until CompactComponents.
    if (c.worldSlot_ < components_.size() && components_[c.worldSlot_] == &c) {
        components_[c.worldSlot_] = nullptr;
        ++deadComponents_;
    }
    if (c.updateSlot_ < updaters_.size() && updaters_[c.updateSlot_] == &c) updaters_[c.updateSlot_] = nullptr;
    if (c.lateSlot_ < lateUpdaters_.size() && lateUpdaters_[c.lateSlot_] == &c) lateUpdaters_[c.lateSlot_] = nullptr;
    if (c.guiSlot_ < guiComponents_.size() && guiComponents_[c.guiSlot_] == &c) guiComponents_[c.guiSlot_] = nullptr;
}

void World::FlushDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else if (time_.time + 1e-7 >= delayedDestroys_[i].due) {
            // Destroy only queues it, and the loop below then frees it in this same flush. The
            // slack of 1e-7 above absorbs rounding in the summed time.
            GameObject* go = delayedDestroys_[i].target.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
            Destroy(go);
        } else {
            ++i;
        }
    }
    // Hooks may queue more destruction; keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>>& comps = componentDestroyBatch_;
        comps.clear();
        // Swapping leaves an empty queue for requests made by the hooks below, so the batch being
        // walked never changes. Both vectors keep their capacity.
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject& go = c->gameObject();
            scheduler_.StopAll(*c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            UnlinkComponent(*c);
            // Frees the component, so it has to come after the callbacks and the unlinking.
            std::erase_if(go.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>>& objs = destroyBatch_;
        objs.clear();
        objs.swap(destroyQueue_);
        // Reads null when an earlier entry's subtree already included this object.
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(*go);
        objs.clear();
        comps.clear();
    }
}

void World::CompactComponents() {
    // Waits until 64 entries are dead or a quarter of the list is: 63 dead of 1000 stay, 25 of 100
    // are cleared out.
    if (deadComponents_ < 64 && deadComponents_ * 4 < components_.size()) return;
    std::erase(components_, nullptr);
    std::erase(updaters_, nullptr);
    std::erase(lateUpdaters_, nullptr);
    std::erase(guiComponents_, nullptr);
    // Erasing shifted the entries, so each stored slot is rewritten; a stale one would keep
    // UnlinkComponent from clearing the entry.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
    for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = i;
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) lateUpdaters_[i]->lateSlot_ = i;
    for (size_t i = 0; i < guiComponents_.size(); ++i) guiComponents_[i]->guiSlot_ = i;
    deadComponents_ = 0;
}

// If the first match is inactive, a plain name gets a second search for an active namesake; a path
// does not and gives null.
GameObject* World::Find(std::string_view nameOrPath) const {
    GameObject* go = FindIncludingInactive(nameOrPath);
    if (go && go->activeInHierarchy()) return go;
    if (nameOrPath.find('/') != std::string_view::npos) return nullptr;
    for (GameObject* o : objects_)
        if (o->name() == nameOrPath && o->activeInHierarchy() && !o->destroying_) return o;
    return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* o : objects_)
            if (o->name() == nameOrPath && !o->destroying_) return o;
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    // The first segment may be a root or any object of that name (paths below a panel).
    for (GameObject* o : objects_) {
        if (o->name() != rootName || o->destroying_) continue;
        // A namesake without the rest of the path below it is passed over and the search goes on
        // with the next.
        if (Transform* t = o->transform().Find(rest))
            if (!t->gameObject().destroying_) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects_)
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroying_) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : objects_)
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroying_) out.push_back(o);
    return out;
}

void World::RegisterScene(const std::string& name, SceneBuilder build) { Scenes()[name] = std::move(build); }
bool World::HasScene(const std::string& name) { return Scenes().count(name) != 0; }

// Only notes the name; the load happens at the end of the frame, and a later call in the same
// frame replaces an earlier one.
void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("scene: no scene named " + name);
        return;
    }
    pendingScene_ = name;
}

void World::FlushSceneLoad() {
    if (pendingScene_.empty()) return;
    std::string name;
    // Emptied before the load, so a LoadScene call made by a hook or the builder is kept for the
    // next frame.
    name.swap(pendingScene_);
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects_)
        if (!go->transform().parent() && !go->persistent_) roots.push_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyNow(*go);
    auto it = Scenes().find(name);
    // Copied, since the builder may register its own name again while it runs.
    SceneBuilder build = it->second;
    activeScene_ = name;
    BeginBuild();
    build();
    EndBuild();
    ReserveHeadroom();
    // Listeners run after the Awake calls of EndBuild but before Start, which comes with the next
    // frame.
    sceneLoaded.Invoke(activeScene_);
}

// A scene keeps making pieces as it plays (a run's course, effects); room made while it loads
// keeps the object and component lists from growing in the middle of a frame.
void World::ReserveHeadroom() {
    // Room for twice the present size plus 256: 300 objects get 856 places.
    auto roomy = [](auto& list) { list.reserve(std::max(list.capacity(), 2 * list.size() + 256)); };
    roomy(objects_);
    roomy(components_);
    roomy(updaters_);
    roomy(lateUpdaters_);
    roomy(guiComponents_);
}

void World::RegisterTemplate(const std::string& path, TemplateBuilder build) { Templates()[path] = std::move(build); }
bool World::HasTemplate(const std::string& path) { return Templates().count(path) != 0; }

GameObject* World::Instantiate(const std::string& path, Transform* parent) {
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        Log::Warning("template: nothing registered at " + path);
        return nullptr;
    }
    TemplateBuilder build = it->second; // a builder may register templates
    BeginBuild();
    GameObject& go = build(parent);
    // Covers a builder that didn't use the parent it was given. The local values are kept.
    if (go.transform().parent() != parent) go.transform().SetParent(parent, false);
    EndBuild();
    return &go;
}

GameObject* World::Instantiate(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    auto it = Templates().find(path);
    if (it == Templates().end()) {
        Log::Warning("template: nothing registered at " + path);
        return nullptr;
    }
    TemplateBuilder build = it->second;
    BeginBuild();
    GameObject& go = build(parent);
    if (go.transform().parent() != parent) go.transform().SetParent(parent, false);
    // World-space values, set after parenting because the conversion depends on the parent, and
    // before EndBuild so that Awake sees the final pose.
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    EndBuild();
    return &go;
}

void World::RunStarts() {
    // Only components registered before this pass start now; later ones start next frame.
    size_t n = pendingStart_.size();
    pendingStartKeep_.clear();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->awoken_ || !c->enabled_ || !c->go_->activeInHierarchy()) {
            // Not ready yet: it is kept and tried again each frame until it is active and enabled.
            pendingStartKeep_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Start may have registered more components behind the first n; they are carried over.
    for (size_t i = n; i < pendingStart_.size(); ++i) pendingStartKeep_.push_back(pendingStart_[i]);
    pendingStart_.swap(pendingStartKeep_);
}

void World::RunUpdates(bool late) {
    const std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    // The count is fixed up front and entries are read by index, because an Update may add
    // components and make the list reallocate.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroying_ || !c->go_->activeInHierarchy()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

// The frame's phases, in the order the comment at the top of World.h lists them.
void World::Step(double realDelta) {
    // Phases 1 to 3 still see the previous frame's delta times, as the clocks move only in phase
    // 4.
    ++time_.frameCount;
    RunSystems(kInput, &WorldSystem::OnInput);             // 1. input state from the queued platform events
    RunSystems(kPointer, &WorldSystem::OnPointer);         // 2. UI pointer events; button clicks run here
    RunSystems(kHostReplies, &WorldSystem::OnHostReplies); // 3. the host's replies
    AdvanceTime(realDelta);                                // 4. this frame's clocks
    RunSystems(kPhysics, &WorldSystem::OnPhysics);         // 5. trigger contacts from last frame's positions
    RunStarts();                                           // 6. Start, then Update
    RunUpdates(false);
    scheduler_.Run(time_.time, time_.unscaledTime, time_.frameCount); // 7. routines, delayed calls
    RunSystems(kTweens, &WorldSystem::OnTweens);                      // 8. tweens
    RunUpdates(true);                                                 // 9. LateUpdate
    RunSystems(kUI, &WorldSystem::OnUI);                              // 10. layout and the OnGUI pass
    RunSystems(kRender, &WorldSystem::OnRender);                      // 11. world, canvases, overlay
    // Objects destroyed during the frame stay in memory until here, so raw pointers to them hold
    // through the updates and rendering.
    FlushDestroys();                                                  // 12. deferred destruction
    FlushSceneLoad();                                                 // 13. a pending scene load
    // Comes after both flushes, when no loop is walking the component lists.
    CompactComponents();
    RunSystems(kEndFrame, &WorldSystem::OnEndFrame); // 14. systems settle
}

// A system joins only the phases it overrides, and within a phase systems run in the order they
// joined.
void World::JoinPhases(WorldSystem& system, const std::array<bool, kSystemHookCount>& overrides) {
    for (size_t h = 0; h < overrides.size(); ++h)
        if (overrides[h]) hookedSystems_[h].push_back(&system);
}

// A 0.5 s hitch at timeScale 2 moves unscaled time by 1/3 s and game time by 2/3 s, while
// realtimeSinceStartup and the wall clock get the full 0.5 s. A negative delta counts as 0.
void World::AdvanceTime(double realDelta) {
    double real = std::max(0.0, realDelta);
    double capped = std::min(real, double(TimeState::maximumDeltaTime));
    time_.unscaledDeltaTime = float(capped);
    time_.deltaTime = float(capped * time_.timeScale);
    time_.time += capped * time_.timeScale;
    time_.unscaledTime += capped;
    time_.realtimeSinceStartup += real;
    WallClock::Tick(real);
    scheduler_.SetNow(time_.time);
}

// Index loop: a hook may add a system.
void World::RunSystems(SystemHook phase, void (WorldSystem::*hook)(World&)) {
    const std::vector<WorldSystem*>& list = hookedSystems_[phase];
    for (size_t i = 0; i < list.size(); ++i) (list[i]->*hook)(*this);
}

// These free functions act on the current world, so one must exist when they are called.
GameObject& CreateGameObject(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}
void Destroy(GameObject* go, double delaySeconds) { World::Current().Destroy(go, delaySeconds); }
void Destroy(Component* c) { World::Current().Destroy(c); }
void DontDestroyOnLoad(GameObject& go) { World::Current().DontDestroyOnLoad(go); }
GameObject* Instantiate(const std::string& path, Transform* parent) {
    return World::Current().Instantiate(path, parent);
}

} // namespace tw

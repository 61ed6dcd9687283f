#pragma once
// Component: behaviour attached to a game object. Hooks run in this order: Awake (at creation when
// the object is active, else at its first activation), OnEnable, Start (once, on the next frame's
// update phase), Update, LateUpdate each frame, OnDisable, OnDestroy.
//
//   class Spinner : public tw::Component {
//   public:
//       float speed = 90.0f;                                   // tuning field, set by the template
//       void Update() override { transform().Rotate({0, speed * tw::Time::deltaTime(), 0}); }
//   };
//   obj.AddComponent<Spinner>().speed = 45.0f;
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace tw {

class GameObject;
class Transform;
class Collider;
class Overlay;

// The per-frame hooks a component's class overrides; only those put it on the world's per-frame lists.
struct FrameHooks {
    bool update = false;
    bool lateUpdate = false;
    bool gui = false;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    // Destroy was called on it or its object; it is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnGUI(Overlay&) {}

    // Routines run until they end, are stopped, the component dies or its object is deactivated.
    // A kind names an effect that runs at most once: starting it again stops the running one.
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(RoutineKind kind, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutine(RoutineKind kind);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineKind kind) const;

    // Delayed calls of a member function, in game time. Cancelled when the component dies.
    template <class T>
    void Invoke(void (T::*fn)(), double delaySeconds) {
        InvokeRepeating(fn, delaySeconds, 0.0);
    }
    template <class T>
    void InvokeRepeating(void (T::*fn)(), double delaySeconds, double repeatSeconds) {
        Ref<T> self(static_cast<T*>(this));
        ScheduleCall(
            KeyOf(fn),
            [self, fn] {
                if (T* t = self.get()) (t->*fn)();
            },
            delaySeconds, repeatSeconds);
    }
    template <class T>
    void CancelInvoke(void (T::*fn)()) {
        InvokeKey k = KeyOf(fn);
        CancelCall(&k);
    }
    void CancelInvoke() { CancelCall(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*fn)()) const {
        InvokeKey k = KeyOf(fn);
        return IsCalling(&k);
    }

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    template <class F>
    static InvokeKey KeyOf(F fn) {
        static_assert(sizeof(F) <= sizeof(InvokeKey::bytes));
        InvokeKey k;
        std::memcpy(k.bytes.data(), &fn, sizeof(F));
        return k;
    }
    void ScheduleCall(InvokeKey key, std::function<void()> fn, double delay, double repeat);
    void CancelCall(const InvokeKey* key);
    bool IsCalling(const InvokeKey* key) const;

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    static constexpr size_t kNoSlot = size_t(-1);
    size_t worldSlot_ = 0;        // index in the world's creation-order list
    size_t updateSlot_ = kNoSlot; // index in the Update list, when the class overrides Update
    size_t lateSlot_ = kNoSlot;   // index in the LateUpdate list, when it overrides LateUpdate
    size_t guiSlot_ = kNoSlot;    // index in the OnGUI list, when it overrides OnGUI
};

} // namespace tw

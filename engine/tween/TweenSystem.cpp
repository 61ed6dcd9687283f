/*
 * Moves pooled tweens forward once a frame and writes the interpolated values into their targets.
 * OnTweens hands each running top-level slot to Advance, which turns a frame delta into an
 * absolute time; Goto carries that time through sequences down to single tweens, where Capture
 * reads the start value once and Apply writes the current one. Callbacks run inside this recursion
 * and may kill the tween being processed, so the steps return false once the root is dead and
 * callers must unwind at once. Released slots wait in pendingFree_ until depth_ is back to 0,
 * which keeps a running callback's storage intact.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <cmath>
#include <limits>

namespace tw {
namespace {

// Length of an endless tween: no finite elapsed time reaches it, so the completion test needs no
// special case.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Frame deltas are floats: sums of them may fall a hair short of a duration they should reach.
constexpr double kEps = 1e-6;

// Gives each system its own number, which goes into its keys, so a handle from another system
// fails in Get.
uint32_t g_nextSerial = 1;

// True when the target id names a GameObject rather than a component. Target, Capture and Apply
// choose their static_cast by this, so it must list each property that animates a Transform.
bool IsTransformProperty(TweenProperty p) {
    return p == TweenProperty::LocalScale || p == TweenProperty::LocalPosition || p == TweenProperty::Position ||
           p == TweenProperty::LocalRotation || p == TweenProperty::Rotation;
}

glm::vec3 V3(const glm::vec4& v) { return glm::vec3(v); }

} // namespace

// Room for a busy screen's tweens, so ending some rarely grows the free lists mid-frame.
TweenSystem::TweenSystem() : serial_(g_nextSerial++) {
    // Index 0 stands for "none" in keys, in Slot::parent and in SeqItem::slot, so no tween may
    // occupy it.
    slots_.emplace_back(); // slot 0 unused
    free_.reserve(256);
    pendingFree_.reserve(256);
}
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<TweenSystem>() : nullptr;
}

// ---- slots -------------------------------------------------------------------------------------

TweenSystem::Slot* TweenSystem::Get(TweenKey k) {
    // A released slot has a new generation: after slot 5 goes from generation 3 to 4, a key {5, 3}
    // yields null even when the slot is in use again.
    if (k.system != serial_ || k.index == 0 || k.index >= slots_.size()) return nullptr;
    Slot& s = slots_[k.index];
    return s.alive && s.generation == k.generation ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Get(TweenKey k) const { return const_cast<TweenSystem*>(this)->Get(k); }

uint32_t TweenSystem::NewSlot() {
    // Inside a callback the pending slots must stay untouched, as one of them may hold the
    // function now running.
    if (depth_ == 0) FlushFree();
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
        i = uint32_t(slots_.size() - 1);
    }
    Slot& s = slots_[i];
    // The generation must outlive the reset or old keys would match again; the items vector is
    // carried over to reuse its capacity.
    uint32_t gen = s.generation;
    std::vector<SeqItem> items = std::move(s.items);
    s = Slot{};
    s.generation = gen;
    s.items = std::move(items);
    s.items.clear();
    s.alive = true;
    // A tween created by a callback during a pass is skipped until the next one, whichever index
    // it gets.
    s.bornPass = pass_;
    return i;
}

// The handle dies at once; the slot (and the callbacks it holds, which may be running) is reused
// only after the pass.
void TweenSystem::Release(uint32_t i) {
    Slot& s = slots_[i];
    if (!s.alive) return;
    s.alive = false;
    ++s.generation;
    pendingFree_.push_back(i);
    // Children die with their sequence. The generation test passes over an item whose slot was
    // released earlier and may now hold an unrelated tween.
    for (SeqItem& it : s.items)
        if (it.slot && slots_[it.slot].alive && slots_[it.slot].generation == it.generation) Release(it.slot);
}

void TweenSystem::FlushFree() {
    for (uint32_t i : pendingFree_) {
        Slot& s = slots_[i];
        // Dropping the functions here also frees whatever they captured, rather than holding it
        // until the slot is reused.
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        s.spec.setter = nullptr;
        s.items.clear();
        free_.push_back(i);
    }
    pendingFree_.clear();
}

double TweenSystem::Total(const Slot& s) {
    // Tested before the loop count, so a zero-length tween has length 0 even with endless loops.
    // Otherwise 0.5 s with 3 loops gives 1.5, and a negative loop count gives infinity.
    if (!(s.duration > 0.0)) return 0.0;
    if (std::isinf(s.duration) || s.loops < 0) return kInf;
    return s.duration * std::max(1, s.loops);
}

bool TweenSystem::RootAlive(uint32_t root, uint32_t gen) const {
    const Slot& s = slots_[root];
    return s.alive && s.generation == gen;
}

// ---- creation ----------------------------------------------------------------------------------

Tween TweenSystem::Create(TweenSpec spec) {
    uint32_t i = NewSlot();
    Slot& s = slots_[i];
    s.duration = std::max(0.0f, spec.duration);
    // Lets GotoTween tell a tween that never had a target from one whose target has since been
    // destroyed.
    s.hasTarget = spec.target != nullptr;
    if (spec.target) s.target = spec.target->Id();
    spec.target = nullptr; // held by id only
    s.spec = std::move(spec);
    return Tween(KeyOf(i));
}

Sequence TweenSystem::CreateSequence() {
    uint32_t i = NewSlot();
    Slot& s = slots_[i];
    s.isSequence = true;
    // A slot defaults to OutQuad, which on a sequence would warp the timing of all its items.
    s.ease = Ease::Linear;
    return Sequence(KeyOf(i));
}

bool TweenSystem::AddItem(TweenKey seqKey, const Tween& tween, Place place, double at) {
    Slot* seq = Get(seqKey);
    Slot* t = Get(tween.key());
    if (!seq || !t) return false;
    // Items must be fixed before the start, and a tween can have only one parent, since that
    // parent alone drives its time.
    if (seq->started || t->started || t->parent || t == seq) {
        Log::Warning("tween: a sequence takes only new tweens before it starts; item ignored");
        return false;
    }
    // With a duration of 2.0 and the last tween placed at 1.5, Append gives 2.0 and Join gives
    // 1.5. Callbacks and intervals leave lastInsert alone, so Join still refers to the last tween
    // added.
    double base = place == Place::Append ? seq->duration : place == Place::Join ? seq->lastInsert : std::max(0.0, at);
    SeqItem item;
    item.slot = tween.key().index;
    item.generation = tween.key().generation;
    // Advance never runs for a child, so its delay is turned into a later start on the timeline.
    item.start = base + std::max(0.0f, t->delay);
    item.total = Total(*t);
    t->parent = seqKey.index;
    seq->lastInsert = base;
    // An endless item makes the duration infinite, a case GotoSequence handles separately.
    seq->duration = std::max(seq->duration, item.start + item.total);
    seq->items.push_back(std::move(item));
    return true;
}

bool TweenSystem::AddCallback(TweenKey seqKey, std::function<void()> fn, double at) {
    Slot* seq = Get(seqKey);
    if (!seq || seq->started) return false;
    SeqItem item;
    // A negative time means the current end of the timeline.
    item.start = at < 0.0 ? seq->duration : at;
    item.callback = std::move(fn);
    seq->duration = std::max(seq->duration, item.start);
    seq->items.push_back(std::move(item));
    return true;
}

bool TweenSystem::AddInterval(TweenKey seqKey, double seconds) {
    Slot* seq = Get(seqKey);
    if (!seq || seq->started) return false;
    seq->duration += std::max(0.0, seconds);
    return true;
}

// ---- the frame ---------------------------------------------------------------------------------

void TweenSystem::OnTweens(World& world) {
    ++pass_;
    const TimeState& time = world.time();
    // The count is taken once, so slots appended by callbacks are not visited in this pass.
    // References stay valid because a deque does not move its elements when it grows at the end.
    size_t n = slots_.size();
    for (uint32_t i = 1; i < n; ++i) {
        Slot& s = slots_[i];
        // A child is skipped because its sequence sets its time through Timeline.
        if (!s.alive || s.parent || s.paused || s.bornPass == pass_) continue;
        Advance(i, s.realTime ? time.unscaledDeltaTime : time.deltaTime);
    }
    FlushFree();
}

void TweenSystem::Advance(uint32_t i, double dt) {
    Slot& s = slots_[i];
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed + kEps < s.delay) return;
        // Time left over from the delay goes into the tween: with a delay of 0.5, 0.48 already
        // waited and a step of 0.04, it starts 0.02 in.
        dt = std::max(0.0, s.delayElapsed - s.delay);
        s.delayElapsed = s.delay;
    }
    s.elapsed += dt;
    double total = Total(s);
    // Snapping to the exact total makes the last step land on the end value and pass the
    // completion test in Finish.
    double t = s.elapsed + kEps >= total ? total : s.elapsed;
    uint32_t gen = s.generation;
    ++depth_;
    bool alive = Goto(i, t, i, gen);
    --depth_;
    // The saved generation shows whether a callback already killed this tween, in which case it
    // must not be released again.
    if (alive && RootAlive(i, gen) && s.completed) Release(i);
}

void TweenSystem::KillNow(uint32_t i, bool complete) {
    Slot& s = slots_[i];
    uint32_t gen = s.generation;
    double total = Total(s);
    // Completing jumps to the end and runs the update and completion callbacks. An endless tween
    // has no end to jump to and a child's time belongs to its sequence, so both are just released.
    if (complete && !s.parent && !std::isinf(total)) {
        ++depth_;
        s.delayElapsed = s.delay;
        s.elapsed = total;
        Goto(i, total, i, gen);
        --depth_;
    }
    if (RootAlive(i, gen)) Release(i);
    if (depth_ == 0) FlushFree();
}

// `root` and `rootGen` name the top-level tween and pass unchanged through the recursion, so a
// kill from any depth is noticed at each level.
bool TweenSystem::Goto(uint32_t i, double t, uint32_t root, uint32_t rootGen) {
    return slots_[i].isSequence ? GotoSequence(i, t, root, rootGen) : GotoTween(i, t, root, rootGen);
}

// Runs the update callback, then the completion once the end is reached. False once the root died.
bool TweenSystem::Finish(Slot& s, double t, double total, uint32_t root, uint32_t rootGen) {
    // Moving back from the end clears the flag, so onComplete can fire again when a parent
    // sequence replays this tween.
    if (t < total) s.completed = false;
    if (s.onUpdate) {
        s.onUpdate();
        if (!RootAlive(root, rootGen)) return false;
    }
    if (t >= total && !s.completed) {
        s.completed = true;
        if (s.onComplete) {
            s.onComplete();
            if (!RootAlive(root, rootGen)) return false;
        }
    }
    return true;
}

bool TweenSystem::GotoTween(uint32_t i, double t, uint32_t root, uint32_t rootGen) {
    Slot& s = slots_[i];
    Object* target = Target(s);
    if (!target && s.hasTarget) {
        Release(root); // the target is gone: the tween (and any sequence holding it) dies silently
        return false;
    }
    // Captured only once: later loops and rewinds use the same start and end values, whatever the
    // target holds by then.
    if (!s.started) {
        Capture(s, target);
        s.started = true;
    }
    double d = s.duration, total = Total(s);
    float p;
    if (!(d > 0.0)) {
        p = 1.0f;
    } else if (t >= total) {
        // An even number of Yoyo loops finishes where it began, so 2 loops end at 0 and 3 end at
        // 1.
        p = (s.loopType == LoopType::Yoyo && s.loops % 2 == 0) ? 0.0f : 1.0f;
    } else {
        // For Yoyo with d = 2 and t = 2.5, k is 1 and p is 0.25; the odd loop runs backwards, so p
        // becomes 0.75.
        double k = std::floor(t / d);
        p = float((t - k * d) / d);
        if (s.loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0) p = 1.0f - p;
    }
    Apply(s, target, Evaluate(s.ease, p));
    if (!RootAlive(root, rootGen)) return false; // a slider's listener or a number setter may kill it
    return Finish(s, t, total, root, rootGen);
}

bool TweenSystem::GotoSequence(uint32_t i, double t, uint32_t root, uint32_t rootGen) {
    Slot& s = slots_[i];
    // Set before any item runs: AddItem and AddCallback refuse a started sequence, so a callback
    // cannot grow `items` while Timeline walks it.
    s.started = true;
    double d = s.duration, total = Total(s);
    // At the very end this stays in the last loop: with d = 2 and 3 loops, x = 6 gives loop 2 and
    // position 2, not the start of a fourth loop.
    auto loopOf = [&](double x) { return x >= total ? double(std::max(1, s.loops) - 1) : std::floor(x / d); };
    auto position = [&](double x) {
        double k = loopOf(x);
        double raw = std::clamp(x - k * d, 0.0, d);
        if (s.loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0) raw = d - raw;
        return double(Evaluate(s.ease, float(raw / d))) * d;
    };
    if (!(d > 0.0)) {
        // Position 0 still lies past the initial lastPos of -1, so callbacks and items at 0 run.
        if (!Timeline(i, 0.0, root, rootGen)) return false;
    } else if (std::isinf(d)) {
        // With an endless item there is no loop to finish and nothing to divide by, so time is
        // used directly, without loops or ease.
        if (!Timeline(i, t, root, rootGen)) return false;
    } else {
        // With d = 1, linear ease and endless Restart, a step from 0.9 to 2.3 runs to 1 and
        // rewinds, twice, then moves to 0.3. Going backwards skips this and moves straight to the
        // position.
        if (t >= s.lastT) {
            // Finish each loop passed this step, so its items land on their end values.
            for (double k = s.lastT < 0.0 ? 0.0 : loopOf(s.lastT); k < loopOf(t); k += 1.0) {
                bool backwards = s.loopType == LoopType::Yoyo && std::fmod(k, 2.0) == 1.0;
                if (!Timeline(i, backwards ? 0.0 : d, root, rootGen)) return false;
                // Yoyo needs no rewind, since its next loop sets out from the end just reached.
                if (s.loopType == LoopType::Restart && !Rewind(i, root, rootGen)) return false;
            }
        }
        if (!Timeline(i, position(t), root, rootGen)) return false;
    }
    s.lastT = t;
    return Finish(s, t, total, root, rootGen);
}

// Moves the timeline to `pos`: forward, items in order (reached items run, passed callbacks fire);
// backward, items in reverse order (no callbacks).
bool TweenSystem::Timeline(uint32_t i, double pos, uint32_t root, uint32_t rootGen) {
    Slot& s = slots_[i];
    double old = s.lastPos;
    auto live = [&](const SeqItem& it) {
        const Slot& c = slots_[it.slot];
        return c.alive && c.generation == it.generation;
    };
    if (pos >= old) {
        for (size_t j = 0; j < s.items.size(); ++j) {
            SeqItem& it = s.items[j];
            if (!it.slot) {
                // The range excludes `old` and includes `pos`, so a callback at 1.0 fires on the
                // step from 0.9 to 1.0 and not again on the next.
                if (old < it.start && it.start <= pos) {
                    if (it.callback) it.callback();
                    if (!RootAlive(root, rootGen)) return false;
                }
                continue;
            }
            if (pos < it.start || !live(it)) continue;
            // Capping at the item's length puts an item passed in one long step on its end value.
            double local = std::min(pos - it.start, it.total);
            // A finished item is not applied again, so it does not overwrite a later item that
            // animates the same property.
            if (local == it.local) continue;
            it.local = local;
            if (!Goto(it.slot, local, root, rootGen)) return false;
        }
    } else {
        // Reverse order gives the earlier item the last word on a shared property. If A runs over
        // 0–1 and B over 1–2, going back to 0.5 first returns B to its start, then sets A to 0.5.
        for (size_t j = s.items.size(); j-- > 0;) {
            SeqItem& it = s.items[j];
            if (!it.slot || it.local < 0.0 || !live(it)) continue;
            double local = std::clamp(pos - it.start, 0.0, it.total);
            if (local == it.local) continue;
            it.local = local;
            if (!Goto(it.slot, local, root, rootGen)) return false;
        }
    }
    s.lastPos = pos;
    return true;
}

// Back to the start for the next Restart loop: items reset to their start values, last first.
bool TweenSystem::Rewind(uint32_t i, uint32_t root, uint32_t rootGen) {
    Slot& s = slots_[i];
    for (size_t j = s.items.size(); j-- > 0;) {
        SeqItem& it = s.items[j];
        if (!it.slot || it.local < 0.0) continue;
        const Slot& c = slots_[it.slot];
        bool live = c.alive && c.generation == it.generation;
        // Marks the item as not reached, so the next loop applies it even at local time 0.
        it.local = -1.0;
        if (live && !Goto(it.slot, 0.0, root, rootGen)) return false;
        // Moving a nested sequence to 0 leaves its position at 0; setting it to -1 lets its
        // callbacks at 0 fire again.
        if (live && slots_[it.slot].isSequence) {
            slots_[it.slot].lastT = -1.0;
            slots_[it.slot].lastPos = -1.0;
        }
    }
    s.lastPos = -1.0;
    return true;
}

// ---- targets -----------------------------------------------------------------------------------

Object* TweenSystem::Target(const Slot& s) const {
    if (!s.hasTarget) return nullptr;
    Object* o = Object::Resolve(s.target);
    if (!o) return nullptr;
    // An object already being destroyed counts as gone, although its id still resolves.
    if (IsTransformProperty(s.spec.property)) return static_cast<GameObject*>(o)->IsDestroying() ? nullptr : o;
    return static_cast<Component*>(o)->gameObject().IsDestroying() ? nullptr : o;
}

void TweenSystem::Capture(Slot& s, Object* target) {
    glm::vec4 from{0.0f};
    Transform* tr = nullptr;
    if (target && IsTransformProperty(s.spec.property)) tr = &static_cast<GameObject*>(target)->transform();
    switch (s.spec.property) {
    case TweenProperty::LocalScale: from = glm::vec4(tr->localScale(), 0.0f); break;
    case TweenProperty::LocalPosition: from = glm::vec4(tr->localPosition(), 0.0f); break;
    case TweenProperty::Position: from = glm::vec4(tr->position(), 0.0f); break;
    case TweenProperty::LocalRotation:
    case TweenProperty::Rotation: {
        // WorldAxisAdd turns about world axes and Apply writes the world rotation for it, so it
        // must start from the world rotation even for LocalRotation.
        bool world = s.spec.property == TweenProperty::Rotation || s.spec.rotateMode == RotateMode::WorldAxisAdd;
        s.fromRot = world ? tr->rotation() : tr->localRotation();
        from = glm::vec4(s.spec.property == TweenProperty::Rotation ? tr->eulerAngles() : tr->localEulerAngles(), 0.0f);
        break;
    }
    case TweenProperty::AnchorPos:
        from = glm::vec4(static_cast<RectTransform*>(target)->anchoredPosition(), 0.0f, 0.0f);
        break;
    case TweenProperty::GroupAlpha: from.x = static_cast<CanvasGroup*>(target)->alpha; break;
    case TweenProperty::GraphicAlpha: from.x = static_cast<Graphic*>(target)->color.a; break;
    case TweenProperty::GraphicColor: from = static_cast<Graphic*>(target)->color; break;
    case TweenProperty::SliderValue: from.x = static_cast<Slider*>(target)->value; break;
    case TweenProperty::Number: break;
    }
    s.from = s.spec.hasFrom ? s.spec.from : from;
    s.to = s.spec.to;
    for (int c = 0; c < 4; ++c)
        if (!(s.spec.axes & (1u << c))) s.to[c] = from[c];
}

// Components outside the tween's axes keep their current value (another tween may move them).
glm::vec3 TweenSystem::Masked(const Slot& s, glm::vec3 current, const glm::vec4& v) {
    // Bit c of `axes` stands for component c: with only bit 1 set, current {5, 7, 9} and v {0, 3,
    // 0} give {5, 3, 9}.
    for (int c = 0; c < 3; ++c)
        if (s.spec.axes & (1u << c)) current[c] = v[c];
    return current;
}

void TweenSystem::Apply(Slot& s, Object* target, float e) {
    glm::vec4 v = s.from + (s.to - s.from) * e;
    // Writes the end value exactly, as the interpolation above can miss it by a rounding error.
    if (e == 1.0f) v = s.to;
    Transform* tr = nullptr;
    if (target && IsTransformProperty(s.spec.property)) tr = &static_cast<GameObject*>(target)->transform();
    switch (s.spec.property) {
    case TweenProperty::LocalScale: tr->SetLocalScale(Masked(s, tr->localScale(), v)); break;
    case TweenProperty::LocalPosition: tr->SetLocalPosition(Masked(s, tr->localPosition(), v)); break;
    case TweenProperty::Position: tr->SetPosition(Masked(s, tr->position(), v)); break;
    case TweenProperty::LocalRotation:
    case TweenProperty::Rotation: {
        bool world = s.spec.property == TweenProperty::Rotation;
        switch (s.spec.rotateMode) {
        case RotateMode::Fast: {
            // Slerp takes the shorter way round, so going from 0 to 350 degrees turns 10 degrees
            // backwards.
            glm::quat q = glm::slerp(s.fromRot, EulerToQuat(V3(s.to)), e);
            world ? tr->SetRotation(q) : tr->SetLocalRotation(q);
            break;
        }
        // Interpolates the angles themselves, so 720 degrees makes two full turns.
        case RotateMode::FastBeyond360: world ? tr->SetEulerAngles(V3(v)) : tr->SetLocalEulerAngles(V3(v)); break;
        // Here `to` is a turn to add, scaled by e. Multiplying on the left turns about world axes;
        // LocalAxisAdd multiplies on the right to use the object's own.
        case RotateMode::WorldAxisAdd: tr->SetRotation(EulerToQuat(V3(s.to) * e) * s.fromRot); break;
        case RotateMode::LocalAxisAdd: {
            glm::quat q = s.fromRot * EulerToQuat(V3(s.to) * e);
            world ? tr->SetRotation(q) : tr->SetLocalRotation(q);
            break;
        }
        }
        break;
    }
    case TweenProperty::AnchorPos: static_cast<RectTransform*>(target)->SetAnchoredPosition(glm::vec2(v)); break;
    case TweenProperty::GroupAlpha: static_cast<CanvasGroup*>(target)->alpha = v.x; break;
    case TweenProperty::GraphicAlpha: static_cast<Graphic*>(target)->color.a = v.x; break;
    case TweenProperty::GraphicColor: static_cast<Graphic*>(target)->color = v; break;
    case TweenProperty::SliderValue: static_cast<Slider*>(target)->SetValue(v.x); break;
    case TweenProperty::Number:
        if (s.spec.setter) s.spec.setter(v.x);
        break;
    }
}

// ---- facade --------------------------------------------------------------------------------------

int TweenSystem::KillTarget(ObjectId target, bool complete) {
    int n = 0;
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || !s.hasTarget || !(s.target == target)) continue;
        ++n;
        // `complete` has no effect on a child, and the sequence keeps its duration, leaving a gap
        // where the child was.
        if (s.parent)
            Release(i); // the sequence goes on without it
        else
            KillNow(i, complete);
    }
    return n;
}

int TweenSystem::KillById(std::string_view tag, bool complete) {
    int n = 0;
    // Only top-level tags are matched, so a tag on a child inside a sequence has no effect here.
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].alive && !slots_[i].parent && slots_[i].id == tag) KillNow(i, complete), ++n;
    return n;
}

int TweenSystem::SetPausedById(std::string_view tag, bool paused) {
    int n = 0;
    // A paused tween is not advanced at all, so its delay stands still too.
    for (Slot& s : slots_)
        if (s.alive && !s.parent && s.id == tag) s.paused = paused, ++n;
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    // Children need no visit of their own, since Release takes them down with their sequence.
    for (uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].alive && !slots_[i].parent) KillNow(i, complete), ++n;
    return n;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.alive && !s.parent) ++n;
    return n;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    // Children of sequences count here, as do tweens that are paused or still waiting for their
    // delay.
    for (const Slot& s : slots_)
        if (s.alive && s.hasTarget && s.target == target) return true;
    return false;
}

} // namespace tw

// The scene graph's state, activation and destruction.
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/SceneAccess.hpp"

#include <algorithm>

namespace plat {
namespace {

// Calls one life-cycle step of a component; an exception is logged and the frame goes on.
template <typename F>
void Call(Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // A component with no owner is logged under its own name instead.
        const GameObject* g = c.gameObject();
        Log::Error("Exception in {} of {}: {}", step, g ? g->name() : c.name(), e.what());
    } catch (...) {
        Log::Error("Exception in {} of {}", step, c.name());
    }
}

// The list is taken by value and callers move the member into it, so a listener that adds or
// removes listeners does not disturb this loop.
void RunListeners(std::vector<std::pair<int, std::function<void()>>> listeners, const std::string& name) {
    for (auto& [id, fn] : listeners) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Exception in destroy listener of {}: {}", name, e.what());
        }
    }
}

}  // namespace

// Never destroyed: templates held by static caches may release their objects during process exit.
World& SceneAccess::W() {
    static World* world = new World;
    return *world;
}

// ---------------------------------------------------------------- Object

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(SceneAccess::W().nextInstanceId++),
      handle_(Handle::Acquire(this)) {}

Object::~Object() {
    handle_.Release();
}

int Object::AddDestroyListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    destroyListeners_.emplace_back(id, std::move(listener));
    return id;
}

// An id that is not in the list removes nothing.
void Object::RemoveDestroyListener(int id) {
    auto& v = destroyListeners_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == id; }), v.end());
}

// Only marks the object and its subtree and queues a handle; callbacks and freeing wait for
// ProcessDestroyQueue. The flag also makes a second call return early, so an object is not queued
// twice. A handle is queued rather than a pointer because the object may be freed before its turn
// comes.
void Object::Destroy(Object* object) {
    if (!object || object->destroyed_) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Warning("Destroying the transform of {} is not allowed; destroy the object instead",
                     t->gameObject()->name());
        return;
    }
    SceneAccess::MarkDestroyed(*object);
    SceneAccess::W().pendingDestroy.push_back(object->handle_);
}

void Object::Destroy(Object* object, float seconds) {
    if (!object) return;
    if (seconds <= 0) {
        Destroy(object);
        return;
    }
    // The lambda holds a handle, not the pointer, as the object may be gone when the delay ends; a
    // null target is then ignored by Destroy.
    Handle h = object->GetHandle();
    DelayedActions::Run(seconds, h, [h] { Destroy(static_cast<Object*>(h.Target())); });
}

// Runs the whole teardown before returning, so the caller's pointer dangles afterwards. An object
// whose handle is already released is in teardown and is left alone.
void Object::DestroyImmediate(Object* object) {
    if (!object || !object->handle_.IsAlive()) return;
    if (dynamic_cast<Transform*>(object)) return;
    SceneAccess::DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* g = dynamic_cast<GameObject*>(object);
    // Whatever is not a GameObject is taken to be a component, and its owner is used. The climb to
    // the root then makes the whole tree move to the kept scene, not just this object.
    if (!g) g = static_cast<Component*>(object)->gameObject();
    while (g->parent()) g = g->parent();
    auto& w = SceneAccess::W();
    if (!g->scene() || g->scene() == w.kept.get()) return;
    auto owned = SceneAccess::Detach(*g);
    SceneAccess::Attach(std::move(owned), nullptr, w.kept.get());
}

// ---------------------------------------------------------------- Component

Component::Component() : Object("") {}

// slot_ has three states: an index into the ticking list, SIZE_MAX for not listed, and SIZE_MAX -
// 1 for waiting in pendingTicking. A listed component leaves a null hole instead of being erased,
// because a tick pass may be walking the list by index; CompactTicking closes the holes later.
Component::~Component() {
    auto& w = SceneAccess::W();
    if (slot_ != SIZE_MAX && slot_ < w.ticking.size() && w.ticking[slot_] == this) {
        w.ticking[slot_] = nullptr;
        ++w.tickingHoles;
    } else if (slot_ == SIZE_MAX - 1) {
        auto& p = w.pendingTicking;
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
    }
}

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneAccess::RefreshComponent(*this);
}

// ---------------------------------------------------------------- activation

void SceneAccess::RefreshComponent(Component& c) {
    GameObject& g = *c.gameObject_;
    // Transforms have ticks_ false (see SetTransform), so they get no life-cycle calls from here.
    if (!c.ticks_ || c.IsDestroyed() || W().shuttingDown) return;
    // Awake depends on the object being active, not on the component being enabled, and runs once:
    // awoken_ is set before the call.
    if (g.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, which may itself have disabled or destroyed the component or
    // deactivated its object.
    bool want = c.enabled_ && c.awoken_ && g.activeInHierarchy_ && !c.IsDestroyed();
    if (want && !c.live_) {
        // The flag changes before the callback, so a nested refresh from inside OnEnable does not
        // call it a second time.
        c.live_ = true;
        // A component keeps its slot while disabled, as the passes skip it by live_. Enabling it
        // again therefore does not queue it twice.
        if (c.slot_ == SIZE_MAX) {
            c.slot_ = SIZE_MAX - 1;  // queued for the ticking list
            W().pendingTicking.push_back(&c);
        }
        Call(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

namespace {

// Sets active-in-hierarchy below `g` (inclusive) and collects the objects whose flag changed, parents first.
void UpdateActiveFlags(GameObject& g, std::vector<Handle>& changed, bool parentActive,
                       bool (*compute)(GameObject&, bool), void (*set)(GameObject&, bool)) {
    // When the flag does not change, the walk stops: nothing the children derive from this object
    // has changed. An object that is inactive itself thus shields its whole subtree from a change
    // further up.
    bool should = compute(g, parentActive);
    if (should == g.activeInHierarchy()) return;
    set(g, should);
    changed.push_back(g.GetHandle());
    for (auto& c : g.children()) UpdateActiveFlags(*c, changed, should, compute, set);
}

}  // namespace

void SceneAccess::RefreshActive(GameObject& g) {
    RefreshActiveMany({&g});
}

void SceneAccess::RefreshActiveMany(const std::vector<GameObject*>& tops) {
    // First every flag, so that a callback sees the whole tree in its new state; then the callbacks.
    auto compute = [](GameObject& o, bool parentActive) {
        bool should = o.activeSelf_ && !o.IsDestroyed() && parentActive;
        if (o.scene_ && !o.scene_->isLoaded()) should = false;
        return should;
    };
    auto set = [](GameObject& o, bool v) { o.activeInHierarchy_ = v; };
    std::vector<Handle> changed;
    for (GameObject* g : tops) {
        // A root counts as having an active parent once it is in a scene; one outside any scene
        // stays inactive.
        bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : g->scene_ != nullptr;
        UpdateActiveFlags(*g, changed, parentActive, compute, set);
    }
    for (Handle h : changed) {
        // Handles are resolved here because an earlier callback may have freed an object collected
        // above.
        auto* o = static_cast<GameObject*>(static_cast<Object*>(h.Target()));
        if (!o) continue;
        bool expected = o->activeInHierarchy_;
        // Components may be added while these run; index-based on purpose.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            RefreshComponent(*o->components_[i]);
            if (!h.IsAlive() || o->activeInHierarchy_ != expected)
                break;  // a callback changed it; its call did the rest
        }
    }
}

// Under an inactive parent only activeSelf_ changes: the hierarchy flag is false before and after,
// so no callback runs until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneAccess::RefreshActive(*this);
}

// ---------------------------------------------------------------- destruction

void SceneAccess::MarkDestroyed(Object& o) {
    o.destroyed_ = true;
    if (auto* g = dynamic_cast<GameObject*>(&o)) {
        for (auto& c : g->components_) c->destroyed_ = true;
        for (auto& child : g->children_) MarkDestroyed(*child);
    }
}

// The order is children, then components, then the object itself. A component gets OnDisable if it
// was live, OnDestroy if it had been awoken, then its listeners run and its handle is released.
// Its memory stays until the object is freed, so later components can still be called while their
// siblings exist.
void SceneAccess::DestroyNow(Object& o) {
    Handle h = o.GetHandle();
    if (!h.IsAlive()) return;
    o.destroyed_ = true;
    if (auto* g = dynamic_cast<GameObject*>(&o)) {
        MarkDestroyed(*g);
        // Children first.
        std::vector<Handle> children;
        // Handles are copied first because destroying a child takes it out of children_ through
        // Detach, which would break a loop over that list.
        for (auto& child : g->children_) children.push_back(child->GetHandle());
        for (Handle ch : children) {
            if (auto* child = static_cast<Object*>(ch.Target())) DestroyNow(*child);
        }
        // A child's callback may have destroyed this object too; g would then dangle.
        if (!h.IsAlive()) return;
        std::vector<Handle> comps;
        for (auto& c : g->components_) comps.push_back(c->GetHandle());
        for (Handle ch : comps) {
            auto* c = static_cast<Component*>(static_cast<Object*>(ch.Target()));
            if (!c) continue;
            if (c->live_) {
                // Flags are cleared before each callback, so a nested destroy of the same
                // component does not repeat it.
                c->live_ = false;
                Call(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awoken_) {
                c->awoken_ = false;
                Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            RunListeners(std::move(c->destroyListeners_), c->name());
            c->destroyListeners_.clear();
            c->handle_.Release();
        }
        if (!h.IsAlive()) return;
        RunListeners(std::move(g->destroyListeners_), g->name());
        g->destroyListeners_.clear();
        g->handle_.Release();
        g->activeInHierarchy_ = false;
        auto owned = Detach(*g);  // freed here, with its components and remaining children
        return;
    }
    auto& c = static_cast<Component&>(o);
    if (c.live_) {
        c.live_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) {
        c.awoken_ = false;
        Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    // The callbacks may have destroyed this component or its whole object, and the rest would then
    // touch freed memory.
    if (!h.IsAlive()) return;
    RunListeners(std::move(c.destroyListeners_), c.gameObject_->name());
    c.destroyListeners_.clear();
    c.handle_.Release();
    auto& comps = c.gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // Ownership is moved out first, so the destructor runs after the entry has left the list
        // and finds the list consistent.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
    }
}

void SceneAccess::ProcessDestroyQueue() {
    auto& w = W();
    // Callbacks may queue more objects. They land in the emptied list and are handled by another
    // round of this same call. If a parent and its child are both queued, parent first, the child
    // dies with it and its handle then yields null.
    while (!w.pendingDestroy.empty()) {
        auto batch = std::move(w.pendingDestroy);
        w.pendingDestroy.clear();
        for (Handle h : batch) {
            if (auto* o = static_cast<Object*>(h.Target())) DestroyNow(*o);
        }
    }
}

// ---------------------------------------------------------------- attachment

std::unique_ptr<GameObject> SceneAccess::Detach(GameObject& g) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (g.parent_) {
        list = &g.parent_->children_;
    } else if (g.scene_) {
        list = &g.scene_->roots_;
    }
    std::unique_ptr<GameObject> owned;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &g; });
        if (it != list->end()) {
            owned = std::move(*it);
            list->erase(it);
        }
    }
    g.parent_ = nullptr;
    return owned;
}

void SceneAccess::SetSceneRecursive(GameObject& g, Scene* scene) {
    g.scene_ = scene;
    for (auto& c : g.children_) SetSceneRecursive(*c, scene);
}

// With a parent, the parent's scene is used and `scene` is ignored; without one, `scene` must not
// be null. An index out of range appends: with 3 siblings, both -1 and 7 become 3.
void SceneAccess::Attach(std::unique_ptr<GameObject> g, GameObject* parent, Scene* scene, int siblingIndex) {
    GameObject& ref = *g;
    auto& list = parent ? parent->children_ : scene->roots_;
    if (siblingIndex < 0 || siblingIndex > int(list.size())) siblingIndex = int(list.size());
    list.insert(list.begin() + siblingIndex, std::move(g));
    ref.parent_ = parent;
    if (ref.transform_) ref.transform_->MarkMoved();  // a new chain of parents
    // Must come before RefreshActive, which reads scene_ to decide whether the object can be
    // active.
    SetSceneRecursive(ref, parent ? parent->scene_ : scene);
    RefreshActive(ref);
}

std::unique_ptr<GameObject> SceneAccess::NewObject(std::string name, bool rect) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
}

void SceneAccess::SetTransform(GameObject& g, std::unique_ptr<Transform> t) {
    t->gameObject_ = &g;
    t->ticks_ = false;
    t->SetName(g.name());
    g.transform_ = t.get();
    // Index 0 of components_ belongs to the transform. Replacing it frees the old one, so pointers
    // to that become invalid.
    if (g.components_.empty()) {
        g.components_.push_back(std::move(t));
    } else {
        g.components_[0] = std::move(t);
    }
}

// ---------------------------------------------------------------- the ticking list

void SceneAccess::MergeTicking() {
    auto& w = W();
    if (w.pendingTicking.empty()) return;
    auto pending = std::move(w.pendingTicking);
    w.pendingTicking.clear();
    // Instance ids grow with creation, so they give the creation order.
    std::sort(pending.begin(), pending.end(),
              [](Component* a, Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // The comparisons below dereference every entry, so holes must be gone first.
    CompactTicking();
    // With ids 3 and 7 in the list, pending 9 and 12 are simply appended as slots 2 and 3. A
    // pending 5 needs the full merge to 3, 5, 7, and every slot is renumbered.
    bool appendOnly =
        w.ticking.empty() || pending.front()->GetInstanceID() > w.ticking.back()->GetInstanceID();
    if (appendOnly) {
        for (Component* c : pending) {
            c->slot_ = w.ticking.size();
            w.ticking.push_back(c);
        }
        return;
    }
    std::vector<Component*> merged;
    merged.reserve(w.ticking.size() + pending.size());
    std::merge(w.ticking.begin(), w.ticking.end(), pending.begin(), pending.end(), std::back_inserter(merged),
               [](Component* a, Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    w.ticking = std::move(merged);
    for (size_t i = 0; i < w.ticking.size(); ++i) w.ticking[i]->slot_ = i;
}

// Compacts in place, keeping the order: [a, null, b] becomes [a, b] and b's slot goes from 2 to 1.
// Do not call it while a pass is walking the list, as indices shift.
void SceneAccess::CompactTicking() {
    auto& w = W();
    if (w.tickingHoles == 0) return;
    size_t n = 0;
    for (Component* c : w.ticking) {
        if (c) {
            c->slot_ = n;
            w.ticking[n++] = c;
        }
    }
    w.ticking.resize(n);
    w.tickingHoles = 0;
}

void SceneAccess::RunStarts() {
    MergeTicking();
    auto& w = W();
    // A component enabled by one of these calls waits in pendingTicking and gets its Start after a
    // later merge. One that is disabled now keeps started_ false and is started once it is live
    // again.
    for (size_t i = 0, n = w.ticking.size(); i < n; ++i) {
        Component* c = w.ticking[i];
        if (c && c->live_ && !c->started_ && !c->IsDestroyed()) {
            c->started_ = true;
            Call(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Each entry is checked when its turn comes, since an earlier callback in the same pass may have
// disabled it, marked it destroyed or freed it, leaving null. Requiring started_ keeps any update
// from running before Start.
#define ORE_TICK_PASS(NAME, METHOD)                                                                         \
    void SceneAccess::NAME() {                                                                              \
        auto& w = W();                                                                                      \
        for (size_t i = 0, n = w.ticking.size(); i < n; ++i) {                                              \
            Component* c = w.ticking[i];                                                                    \
            if (c && c->live_ && c->started_ && !c->IsDestroyed()) Call(*c, #METHOD, [&] { c->METHOD(); }); \
        }                                                                                                   \
    }
ORE_TICK_PASS(RunFixedUpdate, FixedUpdate)
ORE_TICK_PASS(RunUpdate, Update)
ORE_TICK_PASS(RunLateUpdate, LateUpdate)
#undef ORE_TICK_PASS

void SceneAccess::Reset() {
    auto& w = W();
    // While this is set RefreshComponent does nothing, so tearing down the scenes triggers no
    // activation callbacks through it.
    w.shuttingDown = true;
    w.pendingScenes.clear();
    w.scenes.clear();
    w.kept.reset();
    w.active = nullptr;
    // Cleared after the scenes, because component destructors write holes into the list and count
    // them. nextInstanceId is not reset, so ids keep rising.
    w.ticking.clear();
    w.pendingTicking.clear();
    w.tickingHoles = 0;
    w.pendingDestroy.clear();
    w.unloading.clear();
    w.shuttingDown = false;
}

}  // namespace plat

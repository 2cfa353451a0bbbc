#pragma once
// Component: behaviour attached to a GameObject, owned by it.
//
// Life cycle (driven by the object's active state and the component's enabled flag):
// - Awake: once, when the component first finds its object active in the hierarchy — inside AddComponent when
//   the object is active, else on the object's first activation. Runs whether or not the component is
//   enabled.
// - OnEnable / OnDisable: whenever the component becomes (or stops being) enabled on an object active in the
//   hierarchy; OnEnable follows Awake at once.
// - Start: once, before the component's first FixedUpdate/Update, in the frame after it first became enabled
//   (all Starts of a frame run before its first FixedUpdate and before its Updates).
// - FixedUpdate (fixed 0.02 s steps), Update, LateUpdate: every frame while enabled, in creation order.
// - OnDestroy: when the component (or its object) is removed, after OnDisable; only if Awake ran.
// A component marked destroyed gets no more frame calls.
//
// Routines: StartRoutine(f, args...) calls `f` (a coroutine returning Task<>) with the component as the
// routine's owner; the routine, and every task it creates, stops for good when the component is removed
// (or on StopAllRoutines).
#include "platform/core/Task.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Ref.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy (i.e. OnEnable has run and OnDisable has not).
    bool isActiveAndEnabled() const { return live_; }

    // Shortcuts to the object's component look-ups.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    template <typename F, typename... Args>
    auto StartRoutine(F&& f, Args&&... args) {
        ScopedRoutineOwner owner(GetHandle());
        return std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
    }
    // Stops every routine started on this component (and the tasks they started); their tasks end Canceled.
    void StopAllRoutines() { detail::DestroyRoutinesOwnedBy(GetHandle()); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend struct SceneAccess;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool ticks_ = true;       // false for transforms: they take no frame calls
    size_t slot_ = SIZE_MAX;  // index in the frame loop's list of ticking components
};

}  // namespace plat

#include "platform/scene/GameObject.hpp"

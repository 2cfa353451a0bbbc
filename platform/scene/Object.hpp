#pragma once
// The base of everything that lives in a scene (objects and components): a name, a process-unique instance
// id, a weak handle (see Ref.hpp) and the destroyed mark.
//
// Destruction: Destroy marks the object at once (IsDestroyed() turns true; finds and child look-ups skip it)
// and the frame loop removes it at the end of the frame: OnDisable, OnDestroy, children first, then the
// destroy listeners, then the handle expires and the memory goes. DestroyImmediate does all of that at once
// (tests and the few places that need it; never on an object whose code is running). Destroy listeners are
// how other modules tie things (event registrations, bindings) to an object's life.
#include "platform/core/Handle.hpp"

#include <functional>
#include <string>
#include <vector>

namespace plat {

class GameObject;
class Component;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    Handle GetHandle() const { return handle_; }
    // Marked for destruction (or already destroyed).
    bool IsDestroyed() const { return destroyed_; }

    // Runs `listener` when the object is removed (end of frame after Destroy, or DestroyImmediate).
    int AddDestroyListener(std::function<void()> listener);
    void RemoveDestroyListener(int id);

    static void Destroy(Object* object);
    // Destroys after `seconds` of scaled time (a delayed action bound to the object).
    static void Destroy(Object* object, float seconds);
    static void DestroyImmediate(Object* object);
    // Keeps a root object (or the root of the object's tree) across single-mode scene loads.
    static void DontDestroyOnLoad(Object* object);

protected:
    explicit Object(std::string name);

private:
    friend struct SceneAccess;
    std::string name_;
    int instanceId_;
    Handle handle_;
    bool destroyed_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, std::function<void()>>> destroyListeners_;
};

}  // namespace plat

#pragma once
// ComponentSingleton<T>: the one instance of a scene component. Instance() answers the registered instance,
// else the first active T found in the loaded scenes, else a new object named "<T>(Singleton)" carrying a new
// T.
//
// The creation step (Awake) registers the first T that runs it, keeps its object across scene loads and calls
// OnSingletonAwake; a later T destroys its own object and logs the warning "销毁了重复的 <T> 单例实例".
// A T found by the search before its creation step ran becomes the instance without being kept or awoken (its
// creation step then finds itself registered and does nothing). A subclass whose own creation step replaces
// this one (it overrides Awake without calling ComponentSingleton::Awake) is never registered nor kept: it is
// found by the search while it lives, and nothing else.
// An instance whose object has been destroyed counts as absent. Main thread only.
#include <string>

#include "framework/core/TypeName.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace ore {

template <typename T>
class ComponentSingleton : public plat::Component {
public:
    static T* Instance();

protected:
    void Awake() override;
    virtual void OnSingletonAwake() {}

private:
    static T* Registered();
    static inline plat::Ref<T> _instance;
};

template <typename T>
T* ComponentSingleton<T>::Registered() {
    T* t = _instance.Get();
    if (t == nullptr || t->IsDestroyed() || t->gameObject() == nullptr || t->gameObject()->IsDestroyed()) {
        return nullptr;
    }
    return t;
}

template <typename T>
T* ComponentSingleton<T>::Instance() {
    if (T* t = Registered()) return t;
    if (T* found = plat::GameObject::FindObjectOfType<T>()) {
        _instance = found;
        return found;
    }
    plat::GameObject* object = plat::GameObject::Create(ShortTypeName<T>() + "(Singleton)");
    T* created = object->AddComponent<T>();  // its creation step registers it
    if (Registered() == nullptr) _instance = created;
    return created;
}

template <typename T>
void ComponentSingleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    T* current = Registered();
    if (current == nullptr) {
        _instance = self;
        plat::Object::DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    } else if (current != self) {
        plat::Object::Destroy(gameObject());
        plat::Log::Warning("销毁了重复的 " + ShortTypeName<T>() + " 单例实例");
    }
}

}  // namespace ore

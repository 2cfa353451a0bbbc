#pragma once
// The architecture's component singleton: the one live component of type T in the loaded scenes.
//
//   class UIPopperExt : public plat::ArchComponentSingleton<UIPopperExt> { ... };
//   UIPopperExt::Instance().Push("OffLineProfit");
//
// Instance() gives, in this order: the instance it handed out before, while that one lives; else the first T
// on an active object of the loaded scenes (left where it is); else a T on a new root object named after the
// type
// ("UIPopperExt"), kept across scene loads. A destroyed instance counts as absent, so the next call finds or
// creates again. Main thread only; needs a running frame loop (a scene to create the object in).
#include <string>
#include <typeinfo>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

namespace detail {
// The unqualified name of a type ("ore::UIPopperExt" -> "UIPopperExt").
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

template <typename T>
class ArchComponentSingleton : public Component {
public:
    static T& Instance() {
        if (T* live = Slot().Get(); live != nullptr && !live->IsDestroyed()) return *live;
        T* found = GameObject::FindObjectOfType<T>();
        if (found == nullptr) {
            GameObject* go = GameObject::Create(detail::ShortTypeName(typeid(T)));
            Object::DontDestroyOnLoad(go);
            found = go->AddComponent<T>();
        }
        Slot() = found;
        return *found;
    }
    static bool HasInstance() {
        T* live = Slot().Get();
        return live != nullptr && !live->IsDestroyed();
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace plat

#pragma once
// Ref<T>: a weak, generation-checked reference to a scene object or component (or to an interface a component
// implements). Get() yields nullptr once the target has been removed (end of the frame of its Destroy, or
// DestroyImmediate), also when its memory has been reused since. Never hold a raw pointer to something that
// can die first (delayed actions, tweens, listeners, request callbacks): hold a Ref.
#include "platform/core/Handle.hpp"
#include "platform/scene/Object.hpp"

#include <type_traits>

namespace plat {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) handle_ = static_cast<const Object*>(target)->GetHandle();
        } else {
            if (auto* o = dynamic_cast<Object*>(target)) handle_ = o->GetHandle();
        }
    }
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        auto* o = static_cast<Object*>(handle_.Target());
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_;
};

}  // namespace plat

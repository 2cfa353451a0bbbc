#pragma once
// A bindable value: one held value and the listeners that want to hear when it changes.
//
// - SetSilently replaces the held value and tells nobody (models use it while they load).
// - Set compares the new value with the held one by the type's own equality (a member Equals when the type
//   has one, else ==); equal values change nothing. Otherwise it runs the store step SetValue and, when that
//   reports a change, calls the listeners synchronously, in registration order, with the value now held.
// - The base store step holds the new value. A subclass may override it to store elsewhere and hold what the
//   store answered; returning false means nothing changed and no listener is called.
// - Registering never calls the listener; it only hears later changes. Delivery follows ListenerList.
// Main thread only. The bindable owns its listeners; it is neither copyable nor movable (registrations point
// at it).
#include <concepts>
#include <functional>
#include <utility>

#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"

namespace plat {

// The equality Bindable uses: a member Equals when the type has one (big numbers compare within their
// precision), else ==.
template <typename T>
bool BindableEquals(const T& a, const T& b) {
    if constexpr (requires {
                      { a.Equals(b) } -> std::convertible_to<bool>;
                  }) {
        return a.Equals(b);
    } else {
        return a == b;
    }
}

template <typename T>
class Bindable {
public:
    using Listener = std::function<void(const T&)>;

    Bindable() = default;
    explicit Bindable(T initial) : value_(std::move(initial)) {}
    virtual ~Bindable() = default;
    Bindable(const Bindable&) = delete;
    Bindable& operator=(const Bindable&) = delete;

    const T& Value() const { return value_; }

    void Set(const T& value) {
        if (BindableEquals(value_, value)) return;
        if (!SetValue(value)) return;
        T held = value_;  // listeners all hear this change, even if one of them sets the value again
        listeners_.Notify(held);
    }

    void SetSilently(const T& value) { value_ = value; }

    Registration Register(Listener listener) { return listeners_.Add(std::move(listener)); }
    size_t ListenerCount() const { return listeners_.Count(); }

protected:
    // The store step of Set, run only for a value that differs from the held one. Returns whether the held
    // value changed (and so whether the listeners are called).
    virtual bool SetValue(const T& value) {
        value_ = value;
        return true;
    }

    T value_{};

private:
    ListenerList<const T&> listeners_;
};

}  // namespace plat

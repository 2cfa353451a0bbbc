#pragma once
// The handle a listener registration returns (event bus, bindable values and dictionaries).
//
// A Registration is a small copyable value; dropping it leaves the listener registered (registrations made
// for the life of the process simply ignore it). Unregister() removes the listener: at once, also in the
// middle of a notification (the listener is not called after that point), and harmlessly when it was removed
// already or its source no longer exists. ScopedRegistration unregisters when it goes out of scope, for
// owners that hold their registrations as members; UnregisterWhenDestroyed ties a registration to a scene
// object (or component): it is removed when the object is removed at the end of the frame of its Destroy (or
// by DestroyImmediate).
#include <cstdint>
#include <memory>
#include <utility>

namespace plat {

class Object;

namespace detail {
// What a registration points back to: a listener list that can remove a listener by id.
class ListenerSource {
public:
    virtual ~ListenerSource() = default;
    virtual void RemoveListener(uint64_t id) = 0;
    virtual bool HasListener(uint64_t id) const = 0;
};
}  // namespace detail

class Registration {
public:
    Registration() = default;
    Registration(std::weak_ptr<detail::ListenerSource> source, uint64_t id)
        : source_(std::move(source)), id_(id) {}

    void Unregister() {
        if (auto s = source_.lock()) s->RemoveListener(id_);
        source_.reset();
    }
    // Unregisters when `owner` is removed; returns this registration. Unregistering earlier is fine.
    Registration& UnregisterWhenDestroyed(Object& owner);
    // True while the listener is still registered.
    bool IsRegistered() const {
        auto s = source_.lock();
        return s && s->HasListener(id_);
    }

private:
    std::weak_ptr<detail::ListenerSource> source_;
    uint64_t id_ = 0;
};

class ScopedRegistration {
public:
    ScopedRegistration() = default;
    ScopedRegistration(Registration r) : registration_(std::move(r)) {}  // NOLINT: made from a registration
    ScopedRegistration(ScopedRegistration&& other) noexcept
        : registration_(std::exchange(other.registration_, {})) {}
    ScopedRegistration& operator=(ScopedRegistration&& other) noexcept {
        if (this != &other) {
            registration_.Unregister();
            registration_ = std::exchange(other.registration_, {});
        }
        return *this;
    }
    ScopedRegistration(const ScopedRegistration&) = delete;
    ScopedRegistration& operator=(const ScopedRegistration&) = delete;
    ~ScopedRegistration() { registration_.Unregister(); }

    void Unregister() { registration_.Unregister(); }
    bool IsRegistered() const { return registration_.IsRegistered(); }

private:
    Registration registration_;
};

}  // namespace plat

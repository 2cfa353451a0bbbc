#pragma once
// The architecture's plain singleton: the one instance of a service type T, created with T's default
// constructor on the first Instance() call and kept for the life of the process.
//
//   class OfflineService : public plat::ArchSingleton<OfflineService> { ... };
//   OfflineService::Instance().CheckOfflineTs();
//
// - Creation takes the per-type lock (the only lock); an exception from the constructor reaches the caller
// and
//   leaves no instance, so the next call tries again.
// - A constructor that asks for its own instance is a programming error (std::logic_error), not a deadlock.
// - Unlike the framework's own singleton base, nothing refuses a second instance made by hand.
// Main thread only apart from the creation lock. ResetForTests destroys the instance (a made instance adds it
// to TestResets).
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/core/TestResets.hpp"

namespace plat {

template <typename T>
class ArchSingleton {
public:
    static T& Instance() {
        if (T* existing = Slot().load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        if (T* existing = Slot().load(std::memory_order_acquire)) return *existing;
        bool& creating = Creating();
        if (creating) throw std::logic_error("ArchSingleton: the constructor asked for its own instance");
        creating = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{creating};
        T* created = new T();
        Slot().store(created, std::memory_order_release);
        TestResets::Add(&ArchSingleton<T>::ResetForTests);
        return *created;
    }

    static bool HasInstance() { return Slot().load(std::memory_order_acquire) != nullptr; }

    static void ResetForTests() {
        std::lock_guard<std::recursive_mutex> lock(Mutex());
        delete Slot().exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    ArchSingleton() = default;
    ~ArchSingleton() = default;
    ArchSingleton(const ArchSingleton&) = delete;
    ArchSingleton& operator=(const ArchSingleton&) = delete;

private:
    static std::atomic<T*>& Slot() {
        static std::atomic<T*> slot{nullptr};
        return slot;
    }
    // Recursive, so that a constructor asking for its own instance reaches the error above.
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }
    static bool& Creating() {
        static bool creating = false;
        return creating;
    }
};

}  // namespace plat

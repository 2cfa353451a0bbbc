#pragma once
// Singleton<T>: the one instance of a plain type, created lazily with T's default constructor on first use.
//
// Two ways to use it:
//   - as a base (class BonusHandler : public Singleton<BonusHandler>): constructing a second T while the
//     instance exists raises InvalidOperationException("单例实例已存在，不能创建新实例");
//   - as a holder only (CommonRepo::Instance() returns Singleton<CommonRepo>::Instance()): no guard applies.
// Instance may be called from any thread: the first creation is serialised by a per-type lock and published
// with release/acquire, so the lock-free fast path sees a fully built object. A constructor that fails leaves
// no instance; the next call tries again. DestroyInstance forgets (and deletes) the instance so the next
// Instance creates a new one; it is for tests and process teardown, not for game code holding references (a
// made instance adds it to TestResets).
#include <atomic>
#include <mutex>

#include "framework/core/Exceptions.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

template <typename T>
class Singleton {
public:
    static T& Instance();
    static void DestroyInstance();

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() {
        if (_instance.load(std::memory_order_acquire) != nullptr) {
            throw InvalidOperationException("单例实例已存在，不能创建新实例");
        }
    }
    virtual ~Singleton() = default;

private:
    static inline std::mutex _lock;
    static inline std::atomic<T*> _instance{nullptr};
    // Set while this thread runs T's constructor, so that a constructor asking for its own instance fails
    // instead of waiting on the lock it already holds.
    static inline thread_local bool _constructing = false;
};

template <typename T>
T& Singleton<T>::Instance() {
    if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
    if (_constructing) throw InvalidOperationException("singleton constructor asked for its own instance");
    std::lock_guard<std::mutex> guard(_lock);
    T* instance = _instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        struct Mark {
            Mark() { _constructing = true; }
            ~Mark() { _constructing = false; }
        } mark;
        instance = new T();
        _instance.store(instance, std::memory_order_release);
        plat::TestResets::Add(&Singleton<T>::DestroyInstance);
    }
    return *instance;
}

template <typename T>
void Singleton<T>::DestroyInstance() {
    T* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(_lock);
        old = _instance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete old;  // outside the lock: a destructor may reach other singletons
}

}  // namespace ore

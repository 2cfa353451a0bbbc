/*
 * Hands work from other threads to the main thread through two locked queues that Drain empties.
 * Instance finds or creates the one component and publishes it in an atomic pointer, which Awake
 * and OnDestroy also maintain. InitializeMainThread must come first, since Instance and Drain
 * compare the calling thread with the id it stores.
 */
#include "framework/utils/MainThreadDispatcher.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

std::mutex MainThreadDispatcher::_instanceLock;
std::atomic<MainThreadDispatcher*> MainThreadDispatcher::_instance{nullptr};
std::atomic<std::thread::id> MainThreadDispatcher::_mainThreadId{};

void MainThreadDispatcher::InitializeMainThread() {
    _mainThreadId.store(std::this_thread::get_id());
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* d = _instance.load(std::memory_order_acquire)) return *d;
    std::lock_guard lock(_instanceLock);
    // Checked again under the lock, as another thread may have published the dispatcher between
    // the first load and here.
    if (MainThreadDispatcher* d = _instance.load(std::memory_order_acquire)) return *d;
    std::thread::id main = _mainThreadId.load();
    if (main == std::thread::id{})
        throw std::logic_error("MainThreadDispatcher: the main thread has not been initialised");
    if (main != std::this_thread::get_id())
        throw std::logic_error("MainThreadDispatcher: first use must come from the main thread");
    if (auto* found = plat::GameObject::FindObjectOfType<MainThreadDispatcher>()) {
        _instance.store(found, std::memory_order_release);
        return *found;
    }
    plat::GameObject* object = plat::GameObject::Create("[MainThreadDispatcher]");
    auto* created = object->AddComponent<MainThreadDispatcher>();  // Awake stores it and keeps the object
    _instance.store(created, std::memory_order_release);
    plat::Object::DontDestroyOnLoad(object);
    return *created;
}

void MainThreadDispatcher::Awake() {
    // Uses compare-exchange instead of _instanceLock because Instance holds that non-recursive
    // mutex while AddComponent runs Awake. On failure `expected` receives the stored pointer, so a
    // component that is already registered is not taken for a duplicate.
    MainThreadDispatcher* expected = nullptr;
    if (_instance.compare_exchange_strong(expected, this)) {
        plat::Object::DontDestroyOnLoad(gameObject());
    } else if (expected != this) {
        plat::Object::Destroy(gameObject());  // a duplicate
    }
}

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* self = this;
    // Clears the slot only if it still holds this component, so destroying a duplicate leaves the
    // registered one in place.
    _instance.compare_exchange_strong(self, nullptr);
}

bool MainThreadDispatcher::IsMainThread() const {
    return std::this_thread::get_id() == _mainThreadId.load();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) throw std::invalid_argument("action");
    std::lock_guard lock(queueLock_);
    _actionQueue.push_back(std::move(action));
}

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    MainThreadDispatcher& dispatcher = Instance();
    if (dispatcher.IsMainThread()) {
        // Runs ahead of anything still queued, and an exception reaches the caller, whereas a
        // queued action's exception is logged by Drain.
        action();
    } else {
        dispatcher.Enqueue(std::move(action));
    }
}

void MainThreadDispatcher::Drain() {
    if (!IsMainThread()) throw std::logic_error("MainThreadDispatcher::Drain must run on the main thread");
    std::deque<std::function<void()>> actions;
    std::deque<std::unique_ptr<BaseQueuedFunction>> functions;
    {
        // Only the swap happens under the lock. Running the work while holding it would deadlock
        // as soon as an action called Enqueue.
        std::lock_guard lock(queueLock_);
        actions.swap(_actionQueue);
        functions.swap(_functionQueue);
    }
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            plat::Log::Error("主线程执行任务出错: {}", e.what());
        } catch (...) {
            plat::Log::Error("主线程执行任务出错: unknown error");
        }
    }
    // QueuedFunction::Execute already puts the function's own exception into its future, so these
    // handlers see only what escapes Execute itself.
    for (auto& function : functions) {
        try {
            function->Execute();
        } catch (const std::exception& e) {
            plat::Log::Error("主线程执行带返回值任务出错: {}", e.what());
        } catch (...) {
            plat::Log::Error("主线程执行带返回值任务出错: unknown error");
        }
    }
}

void MainThreadDispatcher::ResetForTests() {
    std::lock_guard lock(_instanceLock);
    _instance.store(nullptr);
    _mainThreadId.store(std::thread::id{});
}

}  // namespace ore

namespace {
// Initialising this constant registers the reset during static initialisation; its value is not
// read.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::MainThreadDispatcher::ResetForTests);
}  // namespace

#pragma once
// Lets any thread have work done on the main thread. The main thread is the one start-up names by calling
// InitializeMainThread (the environment's initialisation does). The dispatcher is a component on its own
// object "[MainThreadDispatcher]", kept across scene loads, found or created on first use; creating it from
// any other thread is a programming error, and a second dispatcher component destroys its own object. In its
// Update it drains: it runs the actions, then the functions, that were queued before that drain began, each
// queue in FIFO order; work queued meanwhile (also by a running action) waits for the next frame, so an
// action that re-queues itself cannot hang a frame.
// A failing action is logged and draining goes on; a failing function faults its own future only.
// Once the dispatcher exists, Instance, IsMainThread, Enqueue, RunOnMainThread and RunOnMainThreadAsync may
// be called from any thread (the queues take a lock); everything else is main-thread only.
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include "platform/scene/Component.hpp"

namespace ore {

class BaseQueuedFunction {
public:
    virtual ~BaseQueuedFunction() = default;
    virtual void Execute() = 0;
};

template <typename T>
class QueuedFunction final : public BaseQueuedFunction {
public:
    explicit QueuedFunction(std::function<T()> function) : Function(std::move(function)) {}
    void Execute() override {
        try {
            if constexpr (std::is_void_v<T>) {
                Function();
                CompletionSource.set_value();
            } else {
                CompletionSource.set_value(Function());
            }
        } catch (...) {
            CompletionSource.set_exception(std::current_exception());
        }
    }

    std::function<T()> Function;
    std::promise<T> CompletionSource;
};

class MainThreadDispatcher final : public plat::Component {
public:
    MainThreadDispatcher() = default;

    // Names the calling thread the main thread. Start-up calls it before anything else uses the dispatcher.
    static void InitializeMainThread();
    // The dispatcher, created on first use. Throws std::logic_error when the main thread has not been named,
    // or when the first use comes from another thread.
    static MainThreadDispatcher& Instance();

    bool IsMainThread() const;

    // Queues the action. An empty action throws std::invalid_argument naming "action".
    void Enqueue(std::function<void()> action);
    // Queues a function with a result; the future completes (or faults) on the main thread.
    // An empty function throws std::invalid_argument naming "function".
    template <typename F, typename R = std::invoke_result_t<F&>>
    requires(!std::is_void_v<R>) std::future<R> Enqueue(F function) {
        std::function<R()> fn(std::move(function));
        if (!fn) throw std::invalid_argument("function");
        auto queued = std::make_unique<QueuedFunction<R>>(std::move(fn));
        std::future<R> future = queued->CompletionSource.get_future();
        std::lock_guard lock(queueLock_);
        _functionQueue.push_back(std::move(queued));
        return future;
    }

    // At once on the main thread, otherwise queued; an empty action is ignored.
    static void RunOnMainThread(std::function<void()> action);
    // On the main thread the function runs at once and the future is already complete or faulted;
    // elsewhere it is queued. An empty function throws std::invalid_argument naming "function".
    template <typename F, typename R = std::invoke_result_t<F&>>
    static std::future<R> RunOnMainThreadAsync(F function) {
        std::function<R()> fn(std::move(function));
        if (!fn) throw std::invalid_argument("function");
        MainThreadDispatcher& dispatcher = Instance();
        if (!dispatcher.IsMainThread()) {
            if constexpr (std::is_void_v<R>) {
                auto queued = std::make_shared<QueuedFunction<void>>(std::move(fn));
                std::future<void> future = queued->CompletionSource.get_future();
                dispatcher.Enqueue([queued] { queued->Execute(); });
                return future;
            } else {
                return dispatcher.Enqueue(std::move(fn));
            }
        }
        QueuedFunction<R> now(std::move(fn));
        now.Execute();
        return now.CompletionSource.get_future();
    }

    // One drain, as the component's Update runs it; main thread only (std::logic_error otherwise).
    void Drain();

    // Tests: forget the dispatcher and the main thread (the component itself goes with its engine).
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override { Drain(); }
    void OnDestroy() override;

private:
    static std::mutex _instanceLock;
    static std::atomic<MainThreadDispatcher*> _instance;
    static std::atomic<std::thread::id> _mainThreadId;

    mutable std::mutex queueLock_;
    std::deque<std::function<void()>> _actionQueue;
    std::deque<std::unique_ptr<BaseQueuedFunction>> _functionQueue;
};

}  // namespace ore

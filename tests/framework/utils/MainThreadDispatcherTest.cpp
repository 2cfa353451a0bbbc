// The main-thread dispatcher: direct runs on the main thread, queued work from other threads, the drain
// order and snapshot, failures, and concurrent producers (also run under the sanitizers).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/utils/MainThreadDispatcher.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {
namespace {

using namespace std::chrono_literals;

// Exercises the dispatcher that moves work onto one named main thread, with a live engine whose
// Step drives its Update. SetUp clears the static state and names the test's own thread as main;
// D() then fetches the instance, and OnWorker plays the other side by running a callable on a
// second thread. Because OnWorker joins before it returns, checks after it see what the worker
// queued without further locking. Queued work runs when a test calls Drain or steps the engine.
// The last test uses several long-lived producers in place of OnWorker.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is static and outlives a fixture. Clearing comes first because a reset also
        // forgets the named main thread; in the other order Instance() would throw in the tests.
        MainThreadDispatcher::ResetForTests();
        MainThreadDispatcher::InitializeMainThread();
    }
    void TearDown() override { MainThreadDispatcher::ResetForTests(); }

    // Built before SetUp and destroyed after TearDown, so both resets run while the engine is
    // alive.
    plat::Engine engine;
    // The first call after a reset creates the instance and so must come from the main thread;
    // after that, workers may fetch it too.
    MainThreadDispatcher& D() { return MainThreadDispatcher::Instance(); }

    // Runs `work` on another thread and waits for it.
    template <typename F>
    void OnWorker(F work) {
        std::thread t(work);
        t.join();
    }
};

TEST_F(MainThreadDispatcherTest, FirstUseMustComeFromTheNamedMainThread) {
    MainThreadDispatcher::ResetForTests();
    EXPECT_THROW(MainThreadDispatcher::Instance(), std::logic_error);  // nobody named the main thread
    MainThreadDispatcher::InitializeMainThread();
    // The check sits inside the lambda because an exception that leaves a thread function ends the
    // process through std::terminate.
    OnWorker([] { EXPECT_THROW(MainThreadDispatcher::Instance(), std::logic_error); });
    // This call creates the instance, which is why the same Instance() call that threw on a worker
    // above succeeds on the workers below.
    EXPECT_TRUE(D().IsMainThread());
    OnWorker([&] { EXPECT_FALSE(MainThreadDispatcher::Instance().IsMainThread()); });
    OnWorker([&] { EXPECT_THROW(MainThreadDispatcher::Instance().Drain(), std::logic_error); });
}

TEST_F(MainThreadDispatcherTest, LivesOnItsOwnKeptObjectAndDuplicatesDestroyThemselves) {
    MainThreadDispatcher& d = D();
    ASSERT_NE(d.gameObject(), nullptr);
    EXPECT_EQ(d.gameObject()->name(), "[MainThreadDispatcher]");
    int ran = 0;
    // On a worker the call only queues, so ran stays 0 until Step. Reaching 1 shows that the
    // dispatcher's object takes part in the engine's updates.
    OnWorker([&] { MainThreadDispatcher::RunOnMainThread([&] { ++ran; }); });
    engine.Step();
    EXPECT_EQ(ran, 1);

    plat::GameObject* other = plat::GameObject::Create("Other");
    // A second copy takes its whole host object with it, and the first instance stays in charge.
    other->AddComponent<MainThreadDispatcher>();
    EXPECT_TRUE(other->IsDestroyed());
    EXPECT_EQ(&D(), &d);
}

TEST_F(MainThreadDispatcherTest, EmptyWorkIsIgnoredOrRefusedByName) {
    EXPECT_NO_THROW(MainThreadDispatcher::RunOnMainThread(nullptr));
    try {
        // The return type of the std::function picks the overload: void goes the action way and
        // int the function way, hence the two different parameter names in the messages.
        D().Enqueue(std::function<void()>());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "action");
    }
    try {
        D().Enqueue(std::function<int()>());
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "function");
    }
    EXPECT_THROW(MainThreadDispatcher::RunOnMainThreadAsync(std::function<int()>()), std::invalid_argument);
}

TEST_F(MainThreadDispatcherTest, OnTheMainThreadWorkRunsAtOnce) {
    plat::LogCapture log;
    int ran = 0;
    MainThreadDispatcher::RunOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    auto done = MainThreadDispatcher::RunOnMainThreadAsync([] { return 7; });
    // A zero wait only reads the future's state. Nothing drains in this test, so ready means that
    // the work ran inside the call.
    ASSERT_EQ(done.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(done.get(), 7);
    auto failed =
        MainThreadDispatcher::RunOnMainThreadAsync([]() -> int { throw std::runtime_error("boom"); });
    ASSERT_EQ(failed.wait_for(0s), std::future_status::ready);
    EXPECT_THROW(failed.get(), std::runtime_error);
    // The thrown "boom" travels in the future alone and leaves no log entry.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MainThreadDispatcherTest, WorkerActionsRunInTheNextUpdateBeforeEarlierFunctions) {
    std::vector<std::string> order;
    std::future<int> f;
    // Creates the instance here, since the worker's calls below would throw if they were the first
    // use.
    D();
    OnWorker([&] {
        // The function is queued before the action, yet the drain runs actions first. Order holds
        // within a kind of work, not across the two kinds.
        f = MainThreadDispatcher::RunOnMainThreadAsync([&] {
            order.push_back("function");
            return 1;
        });
        MainThreadDispatcher::RunOnMainThread([&] { order.push_back("action"); });
    });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(f.wait_for(0s), std::future_status::timeout);
    D().Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "function"}));
    EXPECT_EQ(f.get(), 1);
}

TEST_F(MainThreadDispatcherTest, FailuresAreContainedAndDrainingGoesOn) {
    plat::LogCapture log;
    int after = 0;
    D().Enqueue([] { throw std::runtime_error("action broke"); });
    D().Enqueue([&] { ++after; });
    auto bad = D().Enqueue([]() -> int { throw std::runtime_error("function broke"); });
    auto good = D().Enqueue([] { return 5; });
    D().Drain();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "主线程执行任务出错: action broke"));
    EXPECT_THROW(bad.get(), std::runtime_error);
    EXPECT_EQ(good.get(), 5);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);  // the function's failure belongs to its future alone
}

TEST_F(MainThreadDispatcherTest, WorkQueuedWhileDrainingWaitsForTheNextUpdate) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // A drain takes only what was queued when it began, so each Drain adds one run. The drains
        // further down run it as well, which does not touch the order checks.
        D().Enqueue(again);  // re-queues itself forever: must not hang the frame
    };
    D().Enqueue(again);
    D().Drain();
    EXPECT_EQ(runs, 1);
    D().Drain();
    EXPECT_EQ(runs, 2);

    std::vector<int> order;
    D().Enqueue([&] {
        order.push_back(1);
        // Queued while 1 is running, so 3 misses the current drain even though 2, queued earlier,
        // still runs in it.
        D().Enqueue([&] { order.push_back(3); });
    });
    D().Enqueue([&] { order.push_back(2); });
    D().Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    D().Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadDispatcherTest, ConcurrentProducersKeepPerProducerOrderAndRunOnMain) {
    constexpr int kProducers = 6;
    constexpr int kEach = 400;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kProducers);  // touched only on the main thread
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    // Each producer writes only its own element, and the joins come before the reads, so no lock
    // is needed.
    std::vector<int64_t> sums(kProducers, 0);
    D();  // created on the main thread before the producers start

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        // p is captured by value because the loop changes it; the locals captured by reference
        // outlive the threads, which are joined below.
        producers.emplace_back([&, p] {
            std::vector<std::future<int>> results;
            for (int i = 0; i < kEach; ++i) {
                MainThreadDispatcher::RunOnMainThread([&, p, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[static_cast<size_t>(p)].push_back(i);
                });
                // Every tenth i also asks for a result, which gives 40 futures per producer.
                if (i % 10 == 0)
                    results.push_back(MainThreadDispatcher::RunOnMainThreadAsync([i] { return i; }));
            }
            int64_t sum = 0;
            for (auto& r : results) sum += r.get();  // blocks until the main thread has drained them
            sums[static_cast<size_t>(p)] = sum;
            ++finished;
        });
    }
    auto deadline = std::chrono::steady_clock::now() + 20s;
    // Joining straight away would deadlock: the producers block in get() until this thread drains
    // their functions.
    while (finished.load() < kProducers && std::chrono::steady_clock::now() < deadline) {
        engine.Step();  // the dispatcher drains in its Update
        std::this_thread::sleep_for(100us);
    }
    for (auto& t : producers) t.join();
    // Actions 391 to 399 are queued after the last function, 390, so a producer can finish while
    // they still wait. This step runs them.
    engine.Step();

    EXPECT_EQ(offMain.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[static_cast<size_t>(p)].size(), static_cast<size_t>(kEach)) << p;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[static_cast<size_t>(p)][static_cast<size_t>(i)], i);
        EXPECT_EQ(sums[static_cast<size_t>(p)], 7800);  // 0 + 10 + ... + 390
    }
}

}  // namespace
}  // namespace ore

/*
 * Tests creation on first use, refusal of a second object, and recovery after destruction or a
 * failed constructor. Instances outlive a test body, so tests that create one end with
 * DestroyInstance and leave nothing for the next. Small local types each bring out one case: a
 * slow constructor, a creation counter, a type without the base, one that throws, and one that
 * asks for itself.
 */
#include "framework/core/Singleton.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace {

using ore::Singleton;

std::atomic<int> g_constructions{0};

class SlowHandler : public Singleton<SlowHandler> {
public:
    SlowHandler() {
        ++g_constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the window for a second creator
        value = 42;
    }
    int value = 0;
};

TEST(Singleton, ConcurrentFirstAccessCreatesOnce) {
    g_constructions = 0;
    constexpr int kThreads = 16;
    // The latch holds every thread until all 16 have arrived, so their first calls to Instance
    // overlap.
    std::latch start(kThreads);
    std::vector<SlowHandler*> seen(kThreads, nullptr);
    std::vector<int> values(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            SlowHandler& h = SlowHandler::Instance();
            // Each thread writes to its own element of vectors that are already sized, so no lock
            // is needed; join makes the results visible to the checks.
            seen[i] = &h;
            values[i] = h.value;  // fully built when seen
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_constructions.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], seen[0]);
        EXPECT_EQ(values[i], 42);
    }
    SlowHandler::DestroyInstance();
}

class Handler : public Singleton<Handler> {
public:
    Handler() { ++created; }
    static inline int created = 0;
};

TEST(Singleton, SecondConstructionIsRefused) {
    Handler::created = 0;
    Handler& first = Handler::Instance();
    EXPECT_EQ(&Handler::Instance(), &first);
    try {
        // The base constructor throws before Handler's body runs, so the counter stays at 1 and
        // the first instance is untouched.
        Handler second;
        ADD_FAILURE() << "constructed a second instance";
    } catch (const ore::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "单例实例已存在，不能创建新实例");
    }
    EXPECT_EQ(&Handler::Instance(), &first);

    // After DestroyInstance the next Instance is a new object.
    Handler::DestroyInstance();
    Handler::Instance();
    EXPECT_EQ(Handler::created, 2);  // the refused construction never reached its own body
    Handler::DestroyInstance();
}

struct PlainRepo {
    int loads = 0;
};

// Singleton can hold a type that does not derive from it. The value 5 survives between calls, and
// after DestroyInstance a new object starts again at 0.
TEST(Singleton, HolderForTypesWithoutTheBase) {
    PlainRepo& repo = Singleton<PlainRepo>::Instance();
    repo.loads = 5;
    EXPECT_EQ(Singleton<PlainRepo>::Instance().loads, 5);
    PlainRepo other;  // no guard for a type that does not derive from the base
    EXPECT_EQ(other.loads, 0);
    Singleton<PlainRepo>::DestroyInstance();
    EXPECT_EQ(Singleton<PlainRepo>::Instance().loads, 0);
    Singleton<PlainRepo>::DestroyInstance();
}

class Flaky : public Singleton<Flaky> {
public:
    Flaky() {
        if (failNext) {
            // Cleared before the throw, so the first attempt fails and the next one succeeds.
            failNext = false;
            throw std::runtime_error("not ready");
        }
    }
    static inline bool failNext = true;
};

TEST(Singleton, FailedConstructionLeavesNoInstance) {
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    Flaky& made = Flaky::Instance();  // tries again, and the guard does not see a half-made instance
    EXPECT_EQ(&Flaky::Instance(), &made);
    Flaky::DestroyInstance();
}

class SelfAsking : public Singleton<SelfAsking> {
public:
    // The inner call runs while the outer creation is still in progress. It must throw instead of
    // waiting for that creation, and the exception then leaves through the outer call.
    SelfAsking() { SelfAsking::Instance(); }
};

TEST(Singleton, ConstructorAskingForItsOwnInstanceFailsInsteadOfDeadlocking) {
    EXPECT_THROW(SelfAsking::Instance(), ore::InvalidOperationException);
    // The second attempt shows that the failed one left no lock held and no instance behind.
    EXPECT_THROW(SelfAsking::Instance(), ore::InvalidOperationException);
}

}  // namespace

// The awaitable adapters on the frame scheduler: bridged results (completion, fault, cancellation in every
// order), scaled and real waits, end-of-frame awaiters and component-owned instruction tasks.
#include <gtest/gtest.h>

#include "framework/utils/IAsyncResultExtensions.hpp"
#include "framework/utils/WaitForEndOfFrameAwaiter.hpp"
#include "framework/utils/WaitForSecondsAwaiterExtensions.hpp"
#include "framework/utils/WaitForSecondsRealtimeExtensions.hpp"
#include "framework/utils/YieldInstructionExtensions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Time.hpp"
#include "tests/framework/utils/FrameSteps.hpp"

namespace ore {
namespace {

using plat::TaskStatus;
using test::FrameSteps;

// Counts how often a handler is added.
template <typename T>
class CountingResult final : public IAsyncResultOf<T> {
public:
    bool IsDone() const override { return inner.IsDone(); }
    std::exception_ptr Exception() const override { return inner.Exception(); }
    // Handlers receive the wrapper, not inner, so they see the same object they were added to. The
    // lambda keeps a raw this, so the wrapper must stay alive as long as inner can still call its
    // handlers.
    void Callbackable(std::function<void(IAsyncResult&)> handler) override {
        ++handlersAdded;
        inner.Callbackable([this, handler](IAsyncResult&) { handler(*this); });
    }
    bool Cancel() override { return inner.Cancel(); }
    T Result() const override { return inner.Result(); }
    // Public so that a test can settle the result directly and read CancelCalls() here, because
    // Cancel() is passed straight through.
    AsyncResultOf<T> inner;
    int handlersAdded = 0;
};

// The token is already cancelled in each case, yet a result that is already done decides the task
// alone: its fault or value is copied over, no handler is added and no cancel request is sent.
TEST(IAsyncResultExtensions, AlreadyDoneResultsIgnoreTheToken) {
    plat::CancellationTokenSource cancelled;
    cancelled.Cancel();

    auto failed = std::make_shared<CountingResult<int>>();
    failed->inner.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
    auto t1 = IAsyncResultExtensions::ToAwaitable(failed, cancelled.Token());
    EXPECT_EQ(t1.Status(), TaskStatus::Faulted);
    EXPECT_EQ(failed->handlersAdded, 0);
    EXPECT_EQ(failed->inner.CancelCalls(), 0);
    // Rethrowing shows that the task carries the original exception type and not a wrapper around
    // it.
    EXPECT_THROW(std::rethrow_exception(t1.Exception()), std::runtime_error);

    auto done = std::make_shared<CountingResult<int>>();
    done->inner.SetResult(42);
    // The pooled form follows the same rule: a finished result beats the cancelled token.
    auto t2 = IAsyncResultExtensions::ToAwaitablePooled(done, cancelled.Token());
    EXPECT_EQ(t2.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(t2.Result(), 42);

    auto plain = std::make_shared<AsyncResult>();
    plain->SetResult();
    EXPECT_EQ(IAsyncResultExtensions::ToAwaitable(plain, cancelled.Token()).Status(), TaskStatus::Succeeded);
}

// No frame is stepped in this test, so the task has to settle inside SetResult or SetException
// itself.
TEST(IAsyncResultExtensions, PendingResultCompletesOrFaultsLater) {
    auto result = std::make_shared<AsyncResultOf<std::string>>();
    plat::Task<std::string> task = IAsyncResultExtensions::ToAwaitable(result);
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    result->SetResult("ready");
    EXPECT_EQ(task.Result(), "ready");
    // Normal completion must not send a cancel request back to the work.
    EXPECT_EQ(result->CancelCalls(), 0);

    auto untyped = std::make_shared<AsyncResult>();
    // An explicit None token behaves like the call above that passes no token.
    plat::Task<> u = IAsyncResultExtensions::ToAwaitable(untyped, plat::CancellationToken::None());
    untyped->SetException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(u.Status(), TaskStatus::Faulted);
    u.Exception();  // observed
}

TEST(IAsyncResultExtensions, CancelFirstWinsAndAsksTheWorkToStop) {
    auto result = std::make_shared<AsyncResultOf<int>>();
    plat::CancellationTokenSource cts;
    auto task = IAsyncResultExtensions::ToAwaitable(result, cts.Token());
    // The task turns Canceled inside this call, before the work itself has reported anything.
    cts.Cancel();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(result->CancelCalls(), 1);
    result->SetResult(5);  // finishing afterwards changes nothing
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);

    // A token cancelled before the call (result still pending) cancels at once.
    auto pending = std::make_shared<AsyncResult>();
    // The source was cancelled earlier in this test and stays cancelled, so its token is a
    // ready-made "already cancelled" one.
    auto t2 = IAsyncResultExtensions::ToAwaitable(pending, cts.Token());
    EXPECT_EQ(t2.Status(), TaskStatus::Canceled);
    EXPECT_EQ(pending->CancelCalls(), 1);
}

// Settling the task does not end the link from the token to the work: the value 9 stays, but the
// first Cancel() still reaches the result. The second finds the source already cancelled and adds
// nothing, so the count is 1.
TEST(IAsyncResultExtensions, CancelAfterCompletionKeepsTheOutcomeButStillCallsCancelOnce) {
    auto result = std::make_shared<AsyncResultOf<int>>();
    plat::CancellationTokenSource cts;
    auto task = IAsyncResultExtensions::ToAwaitable(result, cts.Token());
    result->SetResult(9);
    cts.Cancel();
    cts.Cancel();
    EXPECT_EQ(task.Result(), 9);
    EXPECT_EQ(result->CancelCalls(), 1);
}

// The coroutine holds its own shared reference to the result, but only a raw pointer to the log,
// so the log must outlive the task.
plat::Task<int> AwaitBridged(std::shared_ptr<AsyncResultOf<int>> result, std::vector<std::string>* log) {
    log->push_back("waiting");
    int v = co_await IAsyncResultExtensions::ToAwaitable(result);
    log->push_back("got " + std::to_string(v));
    // Adding one keeps the outer result apart from the bridged one: setting 1 logs "got 1" and
    // returns 2.
    co_return v + 1;
}

TEST(IAsyncResultExtensions, AwaitingCodeResumesWhenTheResultFinishes) {
    FrameSteps frames;
    std::vector<std::string> log;
    auto result = std::make_shared<AsyncResultOf<int>>();
    auto outer = AwaitBridged(result, &log);
    // The body runs at once up to its first suspension, so "waiting" is logged before anyone looks
    // at the outer task.
    EXPECT_EQ(log, std::vector<std::string>{"waiting"});
    // The suspended body resumes within this call, so the outer result can be read on the next
    // line without a frame step.
    result->SetResult(1);
    EXPECT_EQ(outer.Result(), 2);
    EXPECT_EQ(log.back(), "got 1");
}

// A length of zero or less is tested before the token. That is why the first call succeeds
// although its token is already cancelled.
TEST(WaitForSecondsAsync, ZeroSecondsIsCompleteOnReturn) {
    FrameSteps frames;
    plat::CancellationTokenSource cts;
    cts.Cancel();
    EXPECT_TRUE(
        WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(0, cts.Token()).IsCompletedSuccessfully());
    EXPECT_TRUE(WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(-1).IsCompletedSuccessfully());
    EXPECT_TRUE(WaitForSecondsRealtimeExtensions::WaitForSecondsRealtimeAsync(0).IsCompletedSuccessfully());
}

TEST(WaitForSecondsAsync, EndsAfterScaledTime) {
    FrameSteps frames;
    auto task = WaitForSecondsAwaiterExtensions::ToTask(WaitForSeconds{0.5f});
    // 29 steps of 1/60 s make about 0.483 s, still short of 0.5. Two more make about 0.517 s. The
    // 30th step lands on the limit itself, where rounding could decide, so nothing is checked
    // there.
    frames.Steps(29, 1.0 / 60);
    EXPECT_EQ(task.Status(), TaskStatus::Pending);
    frames.Steps(2, 1.0 / 60);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST(WaitForSecondsAsync, CancellationSeenOnTheNextPassUnlessTimeIsUp) {
    FrameSteps frames;
    plat::CancellationTokenSource cts;
    auto task = WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(1, cts.Token());
    cts.Cancel();
    EXPECT_EQ(task.Status(), TaskStatus::Pending);  // seen on the next pass
    frames.Step();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);

    // The time test comes first: a cancellation first seen after the end time still succeeds.
    plat::CancellationTokenSource late;
    auto t2 = WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(0.05f, late.Token());
    late.Cancel();
    // This single step of 0.1 s passes the 0.05 s end time, so the first pass that could notice
    // the cancellation also finds the time used up.
    frames.Step(0.1);
    EXPECT_EQ(t2.Status(), TaskStatus::Succeeded);
}

TEST(WaitForSecondsAsync, TimeScaleZeroEndsOnlyByCancellation) {
    FrameSteps frames;
    // At scale 0 the scaled clock stands still, so no number of frames can end the scaled wait.
    // The 30 steps below only have to cover the 0.1 s of the real-time one.
    plat::Time::SetTimeScale(0);
    plat::CancellationTokenSource cts;
    auto scaled = WaitForSecondsAwaiterExtensions::WaitForSecondsAsync(0.1f, cts.Token());
    auto real = WaitForSecondsRealtimeExtensions::WaitForSecondsRealtimeAsync(0.1f);
    frames.Steps(30);
    EXPECT_EQ(scaled.Status(), TaskStatus::Pending);
    EXPECT_EQ(real.Status(), TaskStatus::Succeeded);  // real time ignores the scale
    cts.Cancel();
    frames.Step();
    EXPECT_EQ(scaled.Status(), TaskStatus::Canceled);
}

// The instructions are awaited as they are, without a call to an extension method. Each log entry
// is written only after its wait has ended, so the log also proves that the waits run one after
// another.
plat::Task<> AwaitInstructions(std::vector<std::string>* log) {
    co_await WaitForSeconds{0.05f};
    log->push_back("scaled");
    co_await WaitForSecondsRealtime{0.05f};
    log->push_back("real");
    co_await WaitForEndOfFrame{};
    log->push_back("end of frame");
}

TEST(WaitInstructions, CanBeAwaitedDirectly) {
    FrameSteps frames;
    std::vector<std::string> log;
    auto task = AwaitInstructions(&log);
    // Both 0.05 s waits and the end of a frame must fit into these 12 steps; longer waits need
    // more steps.
    frames.Steps(12);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(log, (std::vector<std::string>{"scaled", "real", "end of frame"}));
}

TEST(WaitForEndOfFrameAwaiter, IndependentAwaitersCompleteAtTheEndOfTheCurrentFrame) {
    FrameSteps frames;
    // The frame is opened and closed by hand so that the awaiters are created in the middle of it.
    // They have to complete when this same frame ends, not one frame later.
    frames.BeginFrame();
    WaitForEndOfFrameAwaiter a = WaitForEndOfFrameExtensions::GetAwaiter(WaitForEndOfFrame{});
    WaitForEndOfFrameAwaiter b = WaitForEndOfFrameExtensions::GetAwaiter(WaitForEndOfFrame{});
    // The handlers add 10, 1 and 100, so the sum tells which of them ran: 1 means only the
    // replacement did.
    int calls = 0;
    a.OnCompleted([&] { calls += 10; });
    a.OnCompleted([&] { calls += 1; });  // replaces the first
    EXPECT_FALSE(a.IsCompleted());
    frames.EndFrame();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_EQ(calls, 1);
    b.OnCompleted([&] { calls += 100; });  // set after the routine finished: never called
    // One more whole frame gives the late handler a chance to run; the sum must still be 1.
    frames.Step();
    EXPECT_EQ(calls, 1);
}

TEST(YieldInstructionExtensions, OwnedTaskFinishesUnlessTheOwnerGoesFirst) {
    FrameSteps frames;
    int ownerA = 0, ownerB = 0;
    // The integers only lend their addresses, so that each handle has a distinct owner.
    plat::Handle a = plat::Handle::Acquire(&ownerA);
    plat::Handle b = plat::Handle::Acquire(&ownerB);
    plat::Task<bool> kept = YieldInstructionExtensions::AsTask(WaitForSecondsRealtime{0.1f}, a);
    plat::Task<bool> dropped = WaitForSecondsAwaiterExtensions::AsTask(WaitForSeconds{0.1f}, b);
    plat::Task<bool> endOfFrame = YieldInstructionExtensions::AsTask(WaitForEndOfFrame{}, a);
    // Released before the first step, so the 0.1 s wait cannot have finished. Its task is neither
    // completed nor cancelled afterwards; it stays Pending, and code awaiting it would not resume.
    b.Release();  // the owner stops its routines
    frames.Steps(10);
    EXPECT_TRUE(kept.Result());
    EXPECT_TRUE(endOfFrame.Result());
    EXPECT_EQ(dropped.Status(), TaskStatus::Pending);
    // Owner a is released only after its two tasks have been read. Releasing it before the steps
    // would leave them pending, as happens with b.
    a.Release();
}

}  // namespace
}  // namespace ore

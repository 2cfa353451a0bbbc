// Tasks, completion sources, cancellation, awaiters and delayed actions, driven by a minimal frame loop
// (the clock advance plus the routine and end-of-frame phases) so core is tested without the scene.
#include "platform/core/Awaiters.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TaskCompletionSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// Scheduler, time, delayed actions and routines are global state, so they are reset both before
// and after each test; a routine left suspended may hold references to locals of the test that
// started it.
class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        detail::DestroyAllRoutines();
        Scheduler::ResetForTests();
        DelayedActions::ResetForTests();
        Time::ResetForTests();
    }
    // The routine-related phases of one headless frame of `dt` seconds.
    void Frame(double dt = 1.0 / 60) {
        // The clock moves first, so the waits and delayed actions that follow see the new time.
        // Real time advances by the same dt, which makes the two clocks differ only through the
        // time scale.
        Time::BeginFrame(dt, Time::RealtimeExact() + dt);
        Scheduler::RunFrameWaits();
        DelayedActions::RunDue();
        Scheduler::RunEndOfFrameWaits();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// The source is held by reference and must outlive the suspended routine; b is copied into its
// frame.
Task<int> AddLater(TaskCompletionSource<int>& a, int b) {
    int v = co_await a.Task();
    co_return v + b;
}

// Turns the outcome of t into one log line. It catches the failure or cancellation it awaits, so
// its own task still completes successfully. The log is a reference and must live until then.
Task<> Record(std::vector<std::string>& log, std::string name, Task<int> t) {
    try {
        int v = co_await t;
        log.push_back(name + "=" + std::to_string(v));
    } catch (const OperationCanceledException&) {
        log.push_back(name + " canceled");
    } catch (const std::exception& e) {
        log.push_back(name + " failed: " + e.what());
    }
}

// Counts after each resume, so the counter shows how many frames have reached the routine and
// stays 0 until the first.
Task<> CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++counter;
    }
}

// A cancelled wait leaves through the co_await as an exception, so done is set only when the time
// really ran out.
Task<> WaitScaled(float seconds, bool& done, CancellationToken token = {}) {
    co_await WaitForSeconds(seconds, token);
    done = true;
}

Task<> WaitReal(float seconds, bool& done) {
    co_await WaitForSecondsRealtime(seconds);
    done = true;
}

}  // namespace

TEST_F(TaskFixture, TaskRunsEagerlyAndCompletesInlineWithItsSource) {
    TaskCompletionSource<int> source;
    Task<int> sum = AddLater(source, 2);
    // The body has already run up to its co_await; only the missing result holds it back.
    EXPECT_FALSE(sum.IsCompleted());
    std::vector<std::string> log;
    Task<> a = Record(log, "a", sum);
    Task<> b = Record(log, "b", sum);
    // Resumes the whole chain before returning, with no frame in between: AddLater returns 40 + 2,
    // then both recorders log 42 in the order they began to wait.
    EXPECT_TRUE(source.TrySetResult(40));
    EXPECT_EQ(log, (std::vector<std::string>{"a=42", "b=42"}));
    EXPECT_EQ(sum.Result(), 42);
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    // The first outcome wins.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::runtime_error("late")));
    EXPECT_EQ(source.Task().Result(), 40);
    // Finished routines must not stay registered, even while their tasks are still held.
    EXPECT_EQ(detail::LiveRoutineCount(), 0u);
}

TEST_F(TaskFixture, CompletionSourceFaultAndCancelReachTheAwaiter) {
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<int>&)> complete;
        TaskStatus status;
        std::string logged;
    };
    std::vector<Case> cases = {
        {"fault", [](auto& s) { s.TrySetException(std::runtime_error("boom")); }, TaskStatus::Faulted,
         "t failed: boom"},
        {"cancel", [](auto& s) { s.TrySetCanceled(); }, TaskStatus::Canceled, "t canceled"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> source;
        Task<int> inner = AddLater(source, 1);
        std::vector<std::string> log;
        Task<> outer = Record(log, "t", inner);
        c.complete(source);
        EXPECT_EQ(inner.Status(), c.status);
        EXPECT_EQ(log, std::vector<std::string>{c.logged});
        // Record caught what came out of inner, so the failure stops there, while inner keeps its
        // status and throws again when its result is read.
        EXPECT_TRUE(outer.IsCompletedSuccessfully());
        EXPECT_THROW(inner.Result(), std::exception);
    }
}

TEST_F(TaskFixture, ReadyTasksAndResultBeforeCompletion) {
    EXPECT_EQ(Task<int>::FromResult(7).Result(), 7);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
    auto faulted = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_NE(faulted.Exception(), nullptr);
    TaskCompletionSource<int> pending;
    // Asking too early is an error rather than a wait.
    EXPECT_THROW(pending.Task().Result(), std::logic_error);
}

TEST_F(TaskFixture, UnobservedFaultIsLogged) {
    LogCapture capture;
    {
        // The inner scope ends the source's life with nobody having awaited the task or read its
        // exception; the fault has to be in the log by then.
        TaskCompletionSource<> s;
        s.TrySetException(std::runtime_error("nobody looked"));
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nobody looked"));
}

TEST_F(TaskFixture, CancellationRegistrationsRunOnCancelOrAtOnce) {
    CancellationTokenSource cts;
    std::vector<int> calls;
    cts.Token().Register([&] { calls.push_back(1); });
    auto removed = cts.Token().Register([&] { calls.push_back(2); });
    cts.Token().Register([&] { calls.push_back(3); });
    // Disposing takes out just this callback; the ones registered before and after it keep their
    // order.
    removed.Dispose();
    EXPECT_TRUE(calls.empty());
    cts.Cancel();
    // A second cancel must not run the callbacks again.
    cts.Cancel();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // Registering on an already-cancelled token runs before Register returns.
    cts.Token().Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
    CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    // A token without a source can never be cancelled, so the callback is not run and the count
    // stays at 3.
    none.Register([&] { calls.push_back(5); });
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TaskFixture, NextFrameResumesOncePerFrame) {
    int counter = 0;
    Task<> t = CountFrames(counter, 3);
    EXPECT_EQ(counter, 0);
    Frame();
    EXPECT_EQ(counter, 1);
    Frame();
    Frame();
    // The third resume also ends the loop, so the task completes in that frame and needs no
    // fourth.
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskFixture, EndOfFrameResumesInTheSameFrame) {
    std::vector<std::string> log;
    auto routine = [](std::vector<std::string>& l) -> Task<> {
        co_await EndOfFrame();
        l.push_back("end " + std::to_string(Time::frameCount()));
    };
    // The phases are driven by hand instead of through Frame, so the log can be checked between
    // them.
    Time::BeginFrame(1.0 / 60, 1.0 / 60);
    Task<> a = routine(log);
    Task<> b = routine(log);  // two waits in one frame both resume at its end
    Scheduler::RunFrameWaits();
    EXPECT_TRUE(log.empty());
    Scheduler::RunEndOfFrameWaits();
    EXPECT_EQ(log, (std::vector<std::string>{"end 1", "end 1"}));
}

TEST_F(TaskFixture, ScaledAndRealSecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int scaledFrames;  // frames until a 1 s scaled wait ends (-1: never within the run)
    };
    // At 60 frames a second a scaled second takes 60 / scale frames: 30 at scale 2 and 120 at 0.5.
    // At scale 0 it makes no progress.
    for (Case c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}, Case{0, -1}}) {
        SCOPED_TRACE(c.scale);
        Reset();
        // Set after the reset, so the reset cannot undo it.
        Time::SetTimeScale(c.scale);
        bool scaled = false, real = false;
        Task<> s = WaitScaled(1.0f, scaled);
        Task<> r = WaitReal(1.0f, real);
        int scaledAt = -1, realAt = -1;
        // 150 frames leave room past the slowest finite case of 120, so a -1 means the wait really
        // did not end.
        for (int f = 1; f <= 150; ++f) {
            Frame();
            if (scaled && scaledAt < 0) scaledAt = f;
            if (real && realAt < 0) realAt = f;
        }
        EXPECT_EQ(scaledAt, c.scaledFrames);
        // The real wait takes 60 frames whatever the scale, even while scaled time stands still.
        EXPECT_EQ(realAt, 60);
    }
}

TEST_F(TaskFixture, ZeroSecondWaitsDoNotSuspend) {
    bool scaled = false, real = false;
    CancellationTokenSource cts;
    cts.Cancel();
    // The token is already cancelled, yet a wait of zero completes successfully: it does not get
    // as far as the cancellation.
    Task<> a = WaitScaled(0, scaled, cts.Token());
    Task<> b = WaitReal(0, real);
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(real);
    EXPECT_TRUE(a.IsCompletedSuccessfully());
}

TEST_F(TaskFixture, CancelledScaledWaitEndsCanceledOnItsNextPass) {
    CancellationTokenSource cts;
    bool done = false;
    Task<> t = WaitScaled(1.0f, done, cts.Token());
    Frame();
    cts.Cancel();
    // Cancel only marks the token; the waiting routine notices on its next pass, so the task is
    // still open here.
    EXPECT_FALSE(t.IsCompleted());
    Frame();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_FALSE(done);

    // With the time scale at 0 only the cancellation ends it.
    Time::SetTimeScale(0);
    CancellationTokenSource cts2;
    Task<> frozen = WaitScaled(1.0f, done, cts2.Token());
    // 200 frames are over 3 s of real time, well past the second asked for.
    Frames(200);
    EXPECT_FALSE(frozen.IsCompleted());
    cts2.Cancel();
    Frame();
    EXPECT_TRUE(frozen.IsCanceled());
}

TEST_F(TaskFixture, WaitUntilAndOperationsArePolledEveryFrame) {
    struct Op {
        bool done = false;
        bool IsDone() const { return done; }
    };
    auto op = std::make_shared<Op>();
    bool resumed = false;
    // The operation is passed as a parameter because a coroutine frame keeps its parameters, while
    // captures stay in the closure object. Awaiting it gives back the same pointer.
    auto routine = [](std::shared_ptr<Op> o, bool& r) -> Task<> {
        auto same = co_await WaitFor(o);
        r = same == o;
    };
    Task<> t = routine(op, resumed);
    Frames(3);
    EXPECT_FALSE(resumed);
    op->done = true;
    Frame();
    EXPECT_TRUE(resumed);
}

TEST_F(TaskFixture, OwnedRoutineIsDroppedWhenItsOwnerGoes) {
    int owner = 0;
    Handle h = Handle::Acquire(&owner);
    int counter = 0;
    Task<> t;
    {
        // The owner is taken when the routine starts; the scope is closed before the first frame
        // runs and the tie still holds.
        ScopedRoutineOwner scope(h);
        t = CountFrames(counter, 100);
    }
    Frames(2);
    EXPECT_EQ(counter, 2);
    // Nothing resumes the routine after this: the counter stays at 2 and its task ends as
    // cancelled rather than staying open for good.
    h.Release();
    Frames(2);
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(detail::LiveRoutineCount(), 0u);
}

TEST_F(TaskFixture, DelayedActionsRunOnTheFrameClockAndBoundOnesDieWithTheirOwner) {
    std::vector<std::string> log;
    int ownerObject = 0;
    Handle owner = Handle::Acquire(&ownerObject);
    DelayedActions::Run(0.5f, [&] { log.push_back("global"); });
    DelayedActions::Run(0.5f, owner, [&] { log.push_back("bound"); });
    int ownerObject2 = 0;
    Handle dying = Handle::Acquire(&ownerObject2);
    DelayedActions::Run(0.5f, dying, [&] { log.push_back("dropped"); });
    Frames(10);
    dying.Release();
    // 10 + 19 = 29 frames are about 0.483 s, just short of the 0.5 s delay.
    Frames(19);
    EXPECT_TRUE(log.empty());
    Frame();  // frame 30: 0.5 s
    // The third action was due in the same frame but its owner was released at frame 10, so it is
    // dropped, not left pending.
    EXPECT_EQ(log, (std::vector<std::string>{"global", "bound"}));
    EXPECT_EQ(DelayedActions::PendingCount(), 0u);
    owner.Release();
}

TEST_F(TaskFixture, AnExceptionInADelayedActionIsLoggedAndOthersStillRun) {
    LogCapture capture;
    bool second = false;
    // The throwing action is queued first, so the second can run only if the exception is caught
    // per action.
    DelayedActions::Run(0, [] { throw std::runtime_error("bad action"); });
    DelayedActions::Run(0, [&] { second = true; });
    Frame();
    EXPECT_TRUE(second);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad action"));
}

TEST(Handle, ReleasedAndReusedSlotsNeverMatchOldHandles) {
    int a = 0, b = 0;
    Handle ha = Handle::Acquire(&a);
    EXPECT_EQ(ha.Target(), &a);
    ha.Release();
    Handle hb = Handle::Acquire(&b);  // likely the same slot
    // If both handles name the same slot, the old one must still not find the new object.
    EXPECT_EQ(ha.Target(), nullptr);
    EXPECT_FALSE(ha.IsAlive());
    EXPECT_EQ(hb.Target(), &b);
    ha.Release();  // releasing a stale handle leaves the new owner alone
    EXPECT_EQ(hb.Target(), &b);
    hb.Release();
    EXPECT_FALSE(Handle().IsAlive());
}

// A wait condition is called by the scheduler, not by the routine, so its exception must neither
// escape into the frame loop nor stop other waits.
TEST_F(TaskFixture, ABrokenWaitConditionEndsOnlyItsRoutine) {
    LogCapture capture;
    int frames = 0;
    auto broken = []() -> Task<> {
        co_await WaitUntil([]() -> bool {
            // The frame count is 0 when the wait begins, so the condition is false and the routine
            // suspends; it throws at the poll in frame 1.
            if (Time::frameCount() > 0) throw std::runtime_error("bad condition");
            return false;
        });
    };
    Task<> a = broken();
    Task<> b = CountFrames(frames, 2);
    Frames(2);
    // The routine ends as cancelled, not faulted; the exception itself goes to the log.
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad condition"));
}

TEST_F(TaskFixture, WaitUntilKeepsWhatItsPredicateCaptures) {
    auto flag = std::make_shared<bool>(false);
    bool resumed = false;
    // The predicate owns a share of the flag and must live in the suspended frame, since it is
    // called again in every later frame.
    auto routine = [](std::shared_ptr<bool> f, bool& r) -> Task<> {
        // Bound to a local: see the note on g++ 12 in Awaiters.hpp.
        auto condition = WaitUntil([f] { return *f; });
        co_await condition;
        r = true;
    };
    Task<> t = routine(flag, resumed);
    Frames(2);
    EXPECT_FALSE(resumed);
    *flag = true;
    Frame();
    EXPECT_TRUE(resumed);
}

/*
 * Keeps the ids of suspended routines in two lists, one polled by RunFrameWaits and one drained by
 * RunEndOfFrameWaits, and passes those that are due to detail::ResumeRoutine. The Wait functions
 * only append a record. Both Run functions move their list out before walking it, because a
 * resumed routine may register its next wait at once. Records hold ids instead of pointers, so one
 * may outlast its routine and is then dropped.
 */
#include "platform/core/Scheduler.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Task.hpp"
#include "platform/core/Time.hpp"

#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

// Time comparisons allow for the rounding of summed frame steps (60 x 1/60 is not exactly 1).
constexpr double kEpsilon = 1e-6;

enum class Kind { NextFrame, Scaled, Realtime, Condition };

// Which fields matter depends on kind. RunFrameWaits checks that the routine is live before
// cancelled is written, so a flag kept inside the coroutine's frame still exists then.
struct Wait {
    uint64_t routine;
    Kind kind;
    int64_t frame = 0;
    double end = 0;
    CancellationToken token;
    bool* cancelled = nullptr;
    std::function<bool()> done;
};

struct State {
    std::vector<Wait> frameWaits;
    std::vector<uint64_t> endOfFrame;
};

State& S() {
    static State s;
    return s;
}

// Returns true when the wait is over; sets *cancelled for a cancelled scaled wait.
bool Ready(Wait& w) {
    switch (w.kind) {
        case Kind::NextFrame:
            // Strictly greater: a wait registered in frame 10 is over in frame 11, even if it is
            // polled again during frame 10.
            return Time::frameCount() > w.frame;
        case Kind::Scaled:
            // Time is tested before the token, so a wait that has run out and is also cancelled
            // counts as completed.
            if (Time::TimeExact() + kEpsilon >= w.end) return true;
            if (w.token.IsCancellationRequested()) {
                *w.cancelled = true;
                return true;
            }
            return false;
        case Kind::Realtime:
            return Time::RealtimeExact() + kEpsilon >= w.end;
        case Kind::Condition:
            return w.done();
    }
    return true;
}

}  // namespace

void Scheduler::WaitNextFrame(uint64_t routine) {
    S().frameWaits.push_back({routine, Kind::NextFrame, Time::frameCount(), 0, {}, nullptr, {}});
}

void Scheduler::WaitEndOfFrame(uint64_t routine) {
    S().endOfFrame.push_back(routine);
}

void Scheduler::WaitScaledUntil(uint64_t routine, double endTime, CancellationToken token, bool* cancelled) {
    S().frameWaits.push_back({routine, Kind::Scaled, 0, endTime, std::move(token), cancelled, {}});
}

void Scheduler::WaitRealtimeUntil(uint64_t routine, double endRealtime) {
    S().frameWaits.push_back({routine, Kind::Realtime, 0, endRealtime, {}, nullptr, {}});
}

void Scheduler::WaitCondition(uint64_t routine, std::function<bool()> done) {
    S().frameWaits.push_back({routine, Kind::Condition, 0, 0, {}, nullptr, std::move(done)});
}

void Scheduler::RunFrameWaits() {
    auto current = std::move(S().frameWaits);
    S().frameWaits.clear();
    std::vector<Wait> keep;
    for (auto& w : current) {
        if (!detail::IsRoutineLive(w.routine)) continue;
        // Here the routine is live but its owner has died or a stop was requested; destroying it
        // ends its task as Canceled.
        if (!detail::IsRoutineRunnable(w.routine)) {
            detail::DestroyRoutine(w.routine);
            continue;
        }
        bool ready;
        try {
            ready = Ready(w);
        } catch (const std::exception& e) {
            // A broken wait condition ends its routine (its task ends canceled) instead of the frame.
            Log::Error("Exception in a routine's wait condition: {}", e.what());
            detail::DestroyRoutine(w.routine);
            continue;
        }
        if (ready) {
            detail::ResumeRoutine(w.routine);
        } else {
            keep.push_back(std::move(w));
        }
    }
    // Waits started while resuming go after the ones still waiting from before.
    for (auto& w : S().frameWaits) keep.push_back(std::move(w));
    // Replaces the list only after the new waits were appended to keep; assigning earlier would
    // lose them.
    S().frameWaits = std::move(keep);
}

void Scheduler::RunEndOfFrameWaits() {
    auto current = std::move(S().endOfFrame);
    S().endOfFrame.clear();
    // A routine that waits for the end of the frame again goes into the emptied list and is
    // resumed by the next call, so this loop ends.
    for (uint64_t id : current) detail::ResumeRoutine(id);
}

// May count routines that are already gone, since destroying a routine leaves its record until the
// next run.
size_t Scheduler::PendingCount() {
    return S().frameWaits.size() + S().endOfFrame.size();
}

void Scheduler::ResetForTests() {
    S() = State{};
}

}  // namespace plat

namespace {
// The variable exists only so that the reset function is passed to TestResets during static
// initialisation.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Scheduler::ResetForTests);
}  // namespace

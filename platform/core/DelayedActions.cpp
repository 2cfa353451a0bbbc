/*
 * Keeps pending actions in scheduling order and goes through them once per RunDue call, comparing
 * due times that were fixed on the scaled clock when Run was called.
 */
#include "platform/core/DelayedActions.hpp"

#include "platform/core/Guarded.hpp"
#include "platform/core/Time.hpp"

#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

struct Action {
    double due;
    bool bound;
    Handle owner;
    std::function<void()> fn;
};

std::vector<Action>& Pending() {
    static std::vector<Action> pending;
    return pending;
}

}  // namespace

void DelayedActions::Run(float seconds, std::function<void()> action) {
    Pending().push_back({Time::TimeExact() + seconds, false, {}, std::move(action)});
}

void DelayedActions::Run(float seconds, Handle owner, std::function<void()> action) {
    Pending().push_back({Time::TimeExact() + seconds, true, owner, std::move(action)});
}

void DelayedActions::RunDue() {
    // Taken out first, because a running action may schedule another and grow the shared list
    // during the loop.
    auto current = std::move(Pending());
    Pending().clear();
    std::vector<Action> keep;
    // The margin covers rounding: an action due at 2.0000005 already runs at 2.0.
    double now = Time::TimeExact() + 1e-6;
    for (auto& a : current) {
        // A dead owner's action goes at the next pass, even before it is due.
        if (a.bound && !a.owner.IsAlive()) continue;
        if (a.due <= now) {
            RunGuarded("delayed action", a.fn);
        } else {
            keep.push_back(std::move(a));
        }
    }
    // Newly scheduled actions go after those still waiting, which keeps scheduling order.
    for (auto& a : Pending()) keep.push_back(std::move(a));
    Pending() = std::move(keep);
}

size_t DelayedActions::PendingCount() {
    return Pending().size();
}

void DelayedActions::ResetForTests() {
    Pending().clear();
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::DelayedActions::ResetForTests);
}  // namespace

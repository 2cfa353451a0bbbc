/*
 * Manages the life of the coroutines behind Task, using a registry that maps ids to live promises.
 * A promise registers itself with the current owner when constructed and removes itself when its
 * frame is destroyed. Resuming and destroying go through the id, so a stale id finds nothing and
 * is ignored. The outcome lives in a separate shared state, whose continuations resume the waiting
 * coroutines inline, so ending one routine can run others before the call returns.
 */
#include "platform/core/Task.hpp"

#include "platform/core/Log.hpp"

#include <unordered_map>

namespace plat {
namespace detail {
namespace {

struct Registry {
    std::unordered_map<uint64_t, PromiseBase*> live;
    // Ids only count up and are not reused, so an old id cannot reach a newer routine.
    uint64_t nextId = 1;
    Handle currentOwner;
};

// Never destroyed, for the same reason as the handle table: frames may go during process exit.
Registry& R() {
    static Registry* r = new Registry;
    return *r;
}

std::string Describe(const std::exception_ptr& e) {
    // An exception_ptr cannot be read directly; rethrowing it is the way to get at the message.
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
    return "no exception";
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) {
        Log::Error("Unobserved task exception: {}", Describe(error));
    }
}

bool TaskStateBase::SetOutcome(TaskStatus s, std::exception_ptr e) {
    if (IsDone()) return false;
    status = s;
    error = std::move(e);
    return true;
}

void TaskStateBase::RunContinuations() {
    while (!continuations_.empty()) {
        // The batch is moved out first, so a nested call finds the list empty and no callback runs
        // twice.
        auto batch = std::move(continuations_);
        continuations_.clear();
        for (auto& fn : batch) fn();
    }
}

void TaskStateBase::OnDone(std::function<void()> fn) {
    if (IsDone()) {
        fn();
    } else {
        continuations_.push_back(std::move(fn));
    }
}

void TaskStateBase::ThrowIfNotSucceeded() {
    observed = true;
    if (status == TaskStatus::Faulted) std::rethrow_exception(error);
    if (status == TaskStatus::Canceled) throw TaskCanceledException();
}

PromiseBase::PromiseBase() : id_(R().nextId++), owner_(R().currentOwner) {
    R().live.emplace(id_, this);
}

PromiseBase::~PromiseBase() {
    // Erased before the continuations run, so code they resume already sees this routine as gone.
    R().live.erase(id_);
    // True when the frame is destroyed before the body finished. After a normal end, Finish has
    // set the outcome and this is skipped.
    if (state_ && !state_->IsDone()) {
        auto state = state_;
        state->SetOutcome(TaskStatus::Canceled);
        state->RunContinuations();
    }
}

void PromiseBase::Bind(std::coroutine_handle<> self, std::shared_ptr<TaskStateBase> state) {
    self_ = self;
    state_ = std::move(state);
}

// Only sets the outcome; FinalAwaiter runs the continuations after it has destroyed the frame. The
// exception is rethrown to sort it by type: a cancellation becomes Canceled, anything else Faulted
// with the exception kept.
void PromiseBase::Finish() {
    if (!error_) {
        state_->SetOutcome(TaskStatus::Succeeded);
        return;
    }
    try {
        std::rethrow_exception(error_);
    } catch (const OperationCanceledException&) {
        state_->SetOutcome(TaskStatus::Canceled);
    } catch (...) {
        state_->SetOutcome(TaskStatus::Faulted, error_);
    }
}

void ResumeRoutine(uint64_t id) {
    auto& r = R();
    auto it = r.live.find(id);
    if (it == r.live.end()) return;
    PromiseBase* p = it->second;
    if (p->running_) return;  // already running: a second resume would be a fault of the caller
    if (p->stopRequested_ || (!p->owner_.IsEmpty() && !p->owner_.IsAlive())) {
        p->self_.destroy();
        return;
    }
    // Tasks created while the routine runs take over its owner.
    ScopedRoutineOwner scope(p->owner_);
    p->running_ = true;
    // Do not touch p after this call: the coroutine may have finished and destroyed its own frame.
    // If it suspended instead, RoutineId has cleared running_.
    p->self_.resume();
}

bool IsRoutineLive(uint64_t id) {
    return R().live.count(id) != 0;
}

bool IsRoutineRunnable(uint64_t id) {
    auto it = R().live.find(id);
    if (it == R().live.end()) return false;
    if (it->second->stopRequested_) return false;
    Handle owner = it->second->Owner();
    return owner.IsEmpty() || owner.IsAlive();
}

void DestroyRoutine(uint64_t id) {
    auto it = R().live.find(id);
    if (it == R().live.end()) return;
    PromiseBase* p = it->second;
    if (p->running_) {
        // A running frame cannot be destroyed beneath its own code, so the request is only noted
        // and ResumeRoutine carries it out.
        p->stopRequested_ = true;
        return;
    }
    p->self_.destroy();
}

void DestroyRoutinesOwnedBy(Handle owner) {
    if (owner.IsEmpty()) return;
    // Destroying one may start or end others; collect first, then destroy those still there.
    std::vector<uint64_t> ids;
    for (auto& [id, p] : R().live) {
        if (p->Owner() == owner) ids.push_back(id);
    }
    for (uint64_t id : ids) DestroyRoutine(id);
}

size_t LiveRoutineCount() {
    return R().live.size();
}

void DestroyAllRoutines() {
    // Destroying one routine cancels its task, which may resume (and re-suspend) others; repeat until none is
    // left, with a bound so a routine that keeps catching cancellation cannot hang shutdown.
    for (int round = 0; round < 64 && !R().live.empty(); ++round) {
        std::vector<uint64_t> ids;
        ids.reserve(R().live.size());
        // Ids are copied because each destruction erases from the map and would invalidate the
        // iterator.
        for (auto& [id, p] : R().live) ids.push_back(id);
        for (uint64_t id : ids) DestroyRoutine(id);
    }
}

}  // namespace detail

Handle CurrentRoutineOwner() {
    return detail::R().currentOwner;
}

ScopedRoutineOwner::ScopedRoutineOwner(Handle owner) : previous_(detail::R().currentOwner) {
    detail::R().currentOwner = owner;
}

ScopedRoutineOwner::~ScopedRoutineOwner() {
    // Restoring the previous owner lets scopes nest, provided they end in reverse order of
    // creation.
    detail::R().currentOwner = previous_;
}

}  // namespace plat

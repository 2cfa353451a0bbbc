/*
 * Cancelling marks the state shared by source and tokens, then runs its callbacks; registrations
 * hold that state weakly and remove their callback by id.
 */
#include "platform/core/Cancellation.hpp"

#include <algorithm>

namespace plat {

void CancellationRegistration::Dispose() {
    if (auto s = state_.lock()) {
        auto& cbs = s->callbacks;
        cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [&](auto& p) { return p.first == id_; }), cbs.end());
    }
    state_.reset();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    uint64_t id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state_, id);
}

void CancellationTokenSource::Cancel() {
    auto keep = state_;
    if (keep->cancelled) return;
    keep->cancelled = true;
    // Run from a local list, so a Dispose inside a callback cannot shift the elements being
    // walked.
    auto callbacks = std::move(keep->callbacks);
    keep->callbacks.clear();
    for (auto& [id, cb] : callbacks) cb();
}

}  // namespace plat

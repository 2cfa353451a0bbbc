/*
 * Runs the end-of-frame wait on shared state, which the routine keeps alive by itself.
 */
#include "framework/utils/WaitForEndOfFrameAwaiter.hpp"

#include "platform/core/Awaiters.hpp"

namespace ore {

WaitForEndOfFrameAwaiter::WaitForEndOfFrameAwaiter() : state_(std::make_shared<State>()) {
    Run(state_);
}

plat::Task<> WaitForEndOfFrameAwaiter::Run(std::shared_ptr<State> state) {
    co_await plat::EndOfFrame();
    // Set first, so the continuation already sees completion.
    state->isCompleted = true;
    if (state->continuation) {
        auto continuation = std::move(state->continuation);
        continuation();
    }
}

}  // namespace ore

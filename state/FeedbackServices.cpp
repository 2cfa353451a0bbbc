/*
 * Hands out feedback requests from a replaceable factory and falls back to a request that reports
 * failure when none is set. The factory is shared state, read at each NewFeedback call, so a
 * change affects later requests only.
 */
#include "state/FeedbackServices.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {

// The function-local static is built on first use, so it is ready even for code that runs during
// static initialization.
FeedbackServices::Factory& TheFactory() {
    static FeedbackServices::Factory factory;
    return factory;
}

class OfflineFeedback final : public IFeedbackRequest {
public:
    ~OfflineFeedback() override { self_.Release(); }
    void Send() override {
        if (self_.IsEmpty()) self_ = plat::Handle::Acquire(this);
        // The action keeps a handle, not a raw pointer, so a request destroyed before it runs is
        // found missing and no callback is made.
        plat::DelayedActions::Run(0.0f, [self = self_] {
            auto* request = static_cast<OfflineFeedback*>(self.Target());
            if (!request || !request->OnError) return;
            auto onError = request->OnError;  // the callback may destroy the request
            onError("offline");
        });
    }

private:
    plat::Handle self_;
};

}  // namespace

std::unique_ptr<IFeedbackRequest> FeedbackServices::NewFeedback() {
    return TheFactory() ? TheFactory()() : std::make_unique<OfflineFeedback>();
}

void FeedbackServices::SetFactory(Factory factory) {
    TheFactory() = std::move(factory);
}

void FeedbackServices::ResetForTests() {
    TheFactory() = {};
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::FeedbackServices::ResetForTests);
}  // namespace

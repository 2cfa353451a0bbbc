/*
 * Holds the single screens object the services talk to and supplies a logging substitute while
 * none is registered. The substitute keeps the curtain's callback order without drawing anything.
 */
#include "state/services/ServiceScreens.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {

class NoScreens final : public IServiceScreens {
public:
    void PushPopup(const std::string& popupId) override {
        plat::Log::Info("[Popup] no popup queue for {}", popupId);
    }
    void ShowBackToGameLoadingTransition(std::function<void()> onAfterEnter,
                                         std::function<void()> onAfterExit, float seconds) override {
        // Stored before onAfterEnter runs, because that callback may close the curtain itself and
        // the exit step must already be in place.
        pendingExit_ = std::move(onAfterExit);
        if (onAfterEnter) onAfterEnter();
        if (seconds >= 0) CloseBackToGameLoadingTransition();
    }
    void CloseBackToGameLoadingTransition() override {
        // Emptied before the call, so a second close, even from inside the callback, does nothing.
        auto exit = std::exchange(pendingExit_, nullptr);
        if (exit) exit();
    }

    void SetSoundMuted(bool muted) override { plat::Log::Info("[Sound] muted: {}", muted); }
    void SetHapticsEnabled(bool enabled) override { plat::Log::Info("[Haptics] on: {}", enabled); }

private:
    std::function<void()> pendingExit_;
};

std::shared_ptr<IServiceScreens>& Slot() {
    static std::shared_ptr<IServiceScreens> slot;
    return slot;
}

}  // namespace

IServiceScreens& ServiceScreens::Current() {
    // Created on demand, also after Set(nullptr). Set can destroy the previous object, so callers
    // fetch Current() anew instead of keeping the reference.
    if (!Slot()) Slot() = std::make_shared<NoScreens>();
    return *Slot();
}

void ServiceScreens::Set(std::shared_ptr<IServiceScreens> screens) {
    Slot() = std::move(screens);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::ServiceScreens::ResetForTests);
}  // namespace

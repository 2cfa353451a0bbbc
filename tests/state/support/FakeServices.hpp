#pragma once
// Fakes of the screens and the login request as the services see them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/NetworkServices.hpp"
#include "state/services/ServiceScreens.hpp"

namespace ore::test {

// The screens as the offline service sees them: the popup queue and a curtain the test lifts by hand.
class FakeServiceScreens final : public IServiceScreens {
public:
    void PushPopup(const std::string& id) override { pushed.push_back(id); }
    void ShowBackToGameLoadingTransition(std::function<void()> enter, std::function<void()> exit,
                                         float duration) override {
        ++curtains;
        seconds = duration;
        onEnter = std::move(enter);
        onExit = std::move(exit);
    }
    void CloseBackToGameLoadingTransition() override {
        ++closes;
        if (auto exit = std::exchange(onExit, nullptr)) exit();
    }
    void SetSoundMuted(bool m) override { muted = m; }
    void SetHapticsEnabled(bool e) override { haptics = e; }
    void Cover() {
        if (auto enter = std::exchange(onEnter, nullptr)) enter();
    }
    std::vector<std::string> pushed;
    int curtains = 0, closes = 0;
    float seconds = 0;
    bool muted = false, haptics = false;
    std::function<void()> onEnter, onExit;
};

// A login the test answers: success runs the network client's own success step first, as the real request
// does.
class FakeLoginRequest final : public ILoginRequest {
public:
    explicit FakeLoginRequest(std::vector<FakeLoginRequest*>& sent) : sent_(sent) {}
    void Send() override { sent_.push_back(this); }
    void Succeed(int64_t serverTime) {
        LoginReply reply;
        reply.ServerTime = serverTime;
        NetworkServices::ApplyLoginSuccess(reply);
        OnSuccess(reply);
    }
    void Fail() { OnError("offline"); }

private:
    std::vector<FakeLoginRequest*>& sent_;
};

}  // namespace ore::test

#include "state/NetworkServices.hpp"

#include "framework/core/GT.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/http/UrlPolicy.hpp"
#include "state/CommonRepo.hpp"

namespace ore {

namespace {
NetworkServices::LoginFactory& Factory() {
    static NetworkServices::LoginFactory factory;
    return factory;
}

// Without a game server every login fails, on the next frame as a real request would; a request destroyed
// before then never answers.
class OfflineLogin final : public ILoginRequest {
public:
    ~OfflineLogin() override { self_.Release(); }
    void Send() override {
        if (self_.IsEmpty()) self_ = plat::Handle::Acquire(this);
        plat::DelayedActions::Run(0.0f, self_, [self = self_] {
            auto* request = static_cast<OfflineLogin*>(self.Target());
            if (!request || !request->OnError) return;
            auto onError = request->OnError;  // the callback may destroy the request
            onError("offline");
        });
    }

private:
    plat::Handle self_;
};

// Stores one server link when it may be opened later; an unsafe one keeps the stored link.
void StoreLink(const std::string& key, const std::string& url) {
    if (const std::string why = plat::CheckExternalLink(url); !why.empty()) {
        plat::Log::Warning("[Login] server link {} refused ({}); the stored one is kept", key, why);
        return;
    }
    CommonRepo::Instance().SetValue(key, url);
}
}  // namespace

std::unique_ptr<ILoginRequest> NetworkServices::NewLogin() {
    return Factory() ? Factory()() : std::make_unique<OfflineLogin>();
}

void NetworkServices::SetLoginFactory(LoginFactory factory) {
    Factory() = std::move(factory);
}

void NetworkServices::ApplyLoginSuccess(const LoginReply& reply) {
    auto& repo = CommonRepo::Instance();
    if (reply.Config) {
        StoreLink(CommonRepo::Keys::StoreUrl, reply.Config->StoreUrl);
        StoreLink(CommonRepo::Keys::PrivacyPolicyUrl, reply.Config->PrivacyPolicyUrl);
        StoreLink(CommonRepo::Keys::AccountUrl, reply.Config->AccountUrl);
    }
    // A reply without a real server time would move the game clock back to 1970: keep the time and offset.
    if (reply.ServerTime <= 0) {
        repo.Save();
        plat::Log::Warning(
            "[Login] reply without a positive server time ({}); the game clock keeps its offset",
            reply.ServerTime);
        return;
    }
    repo.SetValue(CommonRepo::Keys::LastServerTime, reply.ServerTime);
    repo.Save();
    GT::UpdateTimeOffset();
    plat::Log::Info("获取服务器时间戳成功，当前服务器时间戳为{}，偏移值为{}", reply.ServerTime,
                    GT::ServerTimeOffset());
}

void NetworkServices::InstallServerTimeSource() {
    GT::SetServerTimeSource([] { return CommonRepo::LastServerTime(); });
}

void NetworkServices::ResetForTests() {
    Factory() = {};
    GT::SetServerTimeSource({});
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::NetworkServices::ResetForTests);
}  // namespace

#include "state/NetworkServices.hpp"

#include "framework/core/GT.hpp"
#include "platform/core/Log.hpp"
#include "state/CommonRepo.hpp"

namespace ore {

namespace {
NetworkServices::LoginFactory& Factory() {
    static NetworkServices::LoginFactory factory;
    return factory;
}

class OfflineLogin final : public ILoginRequest {
public:
    void Send() override {
        if (OnError) OnError("offline");
    }
};
}  // namespace

std::unique_ptr<ILoginRequest> NetworkServices::NewLogin() {
    return Factory() ? Factory()() : std::make_unique<OfflineLogin>();
}

void NetworkServices::SetLoginFactory(LoginFactory factory) { Factory() = std::move(factory); }

void NetworkServices::ApplyLoginSuccess(const LoginReply& reply) {
    auto& repo = CommonRepo::Instance();
    repo.SetValue(CommonRepo::Keys::LastServerTime, reply.ServerTime);
    if (reply.Config) {
        repo.SetValue(CommonRepo::Keys::StoreUrl, reply.Config->StoreUrl);
        repo.SetValue(CommonRepo::Keys::PrivacyPolicyUrl, reply.Config->PrivacyPolicyUrl);
        repo.SetValue(CommonRepo::Keys::AccountUrl, reply.Config->AccountUrl);
    }
    repo.Save();
    GT::UpdateTimeOffset();
    plat::Log::Info("获取服务器时间戳成功，当前服务器时间戳为{}，偏移值为{}", reply.ServerTime, GT::ServerTimeOffset());
}

void NetworkServices::InstallServerTimeSource() {
    GT::SetServerTimeSource([] { return CommonRepo::LastServerTime(); });
}

void NetworkServices::ResetForTests() {
    Factory() = {};
    GT::SetServerTimeSource({});
}

}  // namespace ore

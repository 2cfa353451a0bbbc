#include "net/NetworkStartup.hpp"

#include "net/models/FeedbackRM.hpp"
#include "net/models/LoginRM.hpp"
#include "platform/core/Handle.hpp"
#include "state/FeedbackServices.hpp"
#include "state/NetworkServices.hpp"

namespace ore::net {

namespace {

// A model's error callback that hands the message to the request's OnError while the request lives.
template <class Request>
auto ForwardError(plat::Handle self) {
    return [self](const ApiError& error) {
        auto* request = static_cast<Request*>(self.Target());
        if (!request || !request->OnError) return;
        auto onError = request->OnError;  // the callback may destroy the request
        onError(error.message);
    };
}

// The state's login request over LoginRM. The model's callbacks reach this object through a weak handle, so a
// request dropped by its owner before the answer is simply not called back.
class LoginRequest final : public ILoginRequest {
public:
    LoginRequest() : self_(plat::Handle::Acquire(this)) {}
    ~LoginRequest() override { self_.Release(); }

    void Send() override {
        auto model = std::make_shared<LoginRM>();
        model->OnSuccess = [self = self_](const ApiResponse<LoginRMResponseData>& reply) {
            auto* request = static_cast<LoginRequest*>(self.Target());
            if (!request || !request->OnSuccess) return;
            LoginReply login;
            if (reply.data) {
                login.ServerTime = reply.data->absoluteNowTime;
                if (const auto& c = reply.data->clientConfig)
                    login.Config = LoginClientConfig{c->storeUrl, c->privacyPolicyUrl, c->accountUrl};
            }
            auto onSuccess = request->OnSuccess;  // the callback may destroy the request
            onSuccess(login);
        };
        model->OnError = ForwardError<LoginRequest>(self_);
        model->Send();
    }

private:
    plat::Handle self_;
};

// The support screen's feedback over FeedbackRM, held the same way.
class FeedbackRequest final : public IFeedbackRequest {
public:
    FeedbackRequest() : self_(plat::Handle::Acquire(this)) {}
    ~FeedbackRequest() override { self_.Release(); }

    void Send() override {
        auto model = std::make_shared<FeedbackRM>();
        model->RequestData = FeedbackRMRequestData{};
        model->RequestData->email = Email;
        model->RequestData->text = Text;
        model->OnSuccess = [self = self_](const ApiResponse<CommonRMResponseData>&) {
            auto* request = static_cast<FeedbackRequest*>(self.Target());
            if (!request || !request->OnSuccess) return;
            auto onSuccess = request->OnSuccess;
            onSuccess();
        };
        model->OnError = ForwardError<FeedbackRequest>(self_);
        model->Send();
    }

private:
    plat::Handle self_;
};

}  // namespace

void NetworkStartup::Install() {
    NetworkServices::SetLoginFactory([] { return std::make_unique<LoginRequest>(); });
    FeedbackServices::SetFactory([] { return std::make_unique<FeedbackRequest>(); });
}

}  // namespace ore::net

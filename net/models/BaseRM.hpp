#pragma once
// BaseRM<TReq, TResp>: a request model, the object game code talks to the game server through (one class per
// server call). Send runs Compose, ComposeFingerprints, opens the network-loading overlay when the model asks
// for it, and hands the call to NetworkManager with priority 0. When the pipeline answers, the overlay
// closes, the model's own hook runs, then the caller's callback: exactly one of the two paths per Send, also
// when the request cannot even be sent (a fault thrown by the success path turns into the error path, so a
// caller's success step must tolerate an error callback after it). Models are made with std::make_shared; the
// caller keeps no reference: the pipeline's callbacks hold the model until one has run. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/NetworkManager.hpp"
#include "platform/http/HttpRequest.hpp"
#include "ui/screen/PanelKitExt.hpp"

namespace ore::net {

template <typename TReq, typename TResp>
class BaseRM : public std::enable_shared_from_this<BaseRM<TReq, TResp>> {
public:
    virtual ~BaseRM() = default;

    std::optional<TReq> RequestData;
    std::map<std::string, std::string> Parameters;
    std::function<void(const ApiResponse<TResp>&)> OnSuccess;
    std::function<void(const ApiError&)> OnError;

    void Send() {
        Compose();
        ComposeFingerprints();
        if (UseNetworkLoading()) PanelKitExt::ShowNetworkLoading();
        auto self = this->shared_from_this();
        auto success = [self](const ApiResponse<TResp>& reply) { self->CallOnSuccess(reply); };
        auto error = [self](const ApiError& e) { self->CallOnError(e); };
        if (Method() == plat::HttpMethod::Get) {
            NetworkManager::Instance().Get<TResp>(Endpoint(), Parameters, success, error, 0);
        } else {
            NetworkManager::Instance().Post<TReq, TResp>(Endpoint(), RequestData, success, error, 0);
        }
    }

    void CallOnSuccess(const ApiResponse<TResp>& reply) {
        if (UseNetworkLoading()) PanelKitExt::HideNetworkLoading();
        MOnSuccess(reply);
        if (OnSuccess) OnSuccess(reply);
    }

    void CallOnError(const ApiError& error) {
        if (UseNetworkLoading()) PanelKitExt::HideNetworkLoading();
        MOnError(error);
        if (OnError) OnError(error);
    }

protected:
    virtual plat::HttpMethod Method() const = 0;
    virtual std::string Endpoint() const = 0;
    virtual bool UseNetworkLoading() const { return false; }
    virtual void Compose() {}
    virtual void ComposeFingerprints() {}
    virtual void MOnSuccess(const ApiResponse<TResp>& /*reply*/) {}
    virtual void MOnError(const ApiError& /*error*/) {}
};

}  // namespace ore::net

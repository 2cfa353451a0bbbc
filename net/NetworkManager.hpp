#pragma once
// NetworkManager: where request models hand their calls over. Get and Post make a request for an endpoint
// key, give it to the scheduler and return its id; the request may already have been sent, or even have
// failed, when they return. An empty endpoint key calls onError at once with -1 "端点键不能为空" and returns
// nothing. Global headers are kept here but not sent: the headers on the wire are the active environment's
// (and the body's content type); their values are never logged. Cancel and status calls pass to
// RequestManager. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Singleton.hpp"
#include "net/GetRequest.hpp"
#include "net/LogUtil.hpp"
#include "net/PostRequest.hpp"
#include "net/RequestManager.hpp"

namespace ore::net {

class NetworkManager : public Singleton<NetworkManager> {
public:
    template <typename TResp>
    std::optional<std::string> Get(const std::string& endpointKey,
                                   std::map<std::string, std::string> parameters,
                                   typename TypedRequest<TResp>::SuccessCallback onSuccess,
                                   typename TypedRequest<TResp>::ErrorCallback onError, int priority = 0) {
        if (endpointKey.empty()) return EmptyKey(onError);
        auto request = std::make_shared<GetRequest<TResp>>(
            endpointKey, std::move(parameters), std::move(onSuccess), std::move(onError), priority);
        const std::string id = request->RequestId;
        RequestManager::Instance().AddRequest(request);
        LogUtil::Log("GET请求已创建: " + id + " - " + endpointKey);
        return id;
    }

    template <typename TReq, typename TResp>
    std::optional<std::string> Post(const std::string& endpointKey, std::optional<TReq> requestData,
                                    typename TypedRequest<TResp>::SuccessCallback onSuccess,
                                    typename TypedRequest<TResp>::ErrorCallback onError, int priority = 0) {
        if (endpointKey.empty()) return EmptyKey(onError);
        auto request = std::make_shared<PostRequest<TReq, TResp>>(
            endpointKey, std::move(requestData), std::move(onSuccess), std::move(onError), priority);
        const std::string id = request->RequestId;
        RequestManager::Instance().AddRequest(request);
        LogUtil::Log("POST请求已创建: " + id + " - " + endpointKey);
        return id;
    }

    void SetGlobalHeader(const std::string& key, const std::string& value);
    void RemoveGlobalHeader(const std::string& key);
    const std::map<std::string, std::string>& GlobalHeaders() const { return globalHeaders; }

    void CancelRequest(const std::string& requestId) { RequestManager::Instance().CancelRequest(requestId); }
    void CancelAllRequests() { RequestManager::Instance().CancelAllRequests(); }
    RequestStatus GetRequestStatus(const std::string& requestId) const {
        return RequestManager::Instance().GetRequestStatus(requestId);
    }

    // The active environment of the loaded settings (in memory only).
    void SetEnvironment(EnvironmentType environment);
    EnvironmentType GetCurrentEnvironment() const;

private:
    friend class Singleton<NetworkManager>;
    NetworkManager() = default;

    static std::optional<std::string> EmptyKey(const std::function<void(const ApiError&)>& onError) {
        if (onError) onError(ApiError("端点键不能为空", -1, "", ""));
        return std::nullopt;
    }

    std::map<std::string, std::string> globalHeaders;
};

}  // namespace ore::net

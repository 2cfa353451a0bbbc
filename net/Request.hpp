#pragma once
// Request: one call to the game server, from the scheduler's queue to its one end. Made by NetworkManager,
// queued and sent by RequestManager, never sent twice.
//
// Send builds the HTTP request from the settings (the endpoint's URL, the active environment's headers, the
// time-out), sends it and returns; the HTTP client answers on a later frame, on the main thread. Every end
// runs exactly one of the caller's two callbacks (HandleSuccess/HandleError of the typed requests), then
// raises OnRequestCompleted once:
//   - no settings, an unknown endpoint, a URL the client may not use (testing and production servers must be
//     https) or a failure while building: Failed, -2 "请求处理异常", at once inside Send;
//   - a time-out or an abort: Failed, -2 "请求处理异常";
//   - a transport failure (refused, reset, TLS): Failed, -2, "请求响应状态异常:[Error] " + the client's text;
//   - a status outside 200-299 and 304: Failed, the status, mapped by the request's kind;
//   - a reply: Success, then the envelope decides (typed requests).
// Cancel raises OnRequestCompleted at once; a request that was running is aborted, and its abort reaches the
// error callback (-2) at the next poll, so a caller that sent it still hears of its end; a request that never
// ran calls back nobody. A running exchange keeps its
// request alive until it answers; destroying the HTTP client drops it without callbacks. Main thread only.
#include <memory>
#include <string>

#include "net/ApiError.hpp"
#include "net/NetworkConfig.hpp"
#include "net/RequestStatus.hpp"
#include "platform/arch/ListenerList.hpp"
#include "platform/http/IHttpClient.hpp"

namespace ore::net {

class Request : public std::enable_shared_from_this<Request> {
public:
    Request(std::string endpointKey, int priority);
    virtual ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    std::string RequestId;
    std::string EndpointKey;
    int Priority = 0;
    RequestStatus Status = RequestStatus::Pending;
    plat::ListenerList<Request&> OnRequestCompleted;

    virtual void Send();
    virtual void Cancel();

protected:
    virtual plat::HttpRequest CreateHttpRequest(const std::string& url) = 0;
    virtual void SetRequestHeaders(plat::HttpRequest& request);
    virtual void OnRequestFinished(const plat::HttpResponse& response);
    virtual void HandleSuccess(const plat::HttpResponse& response) = 0;
    virtual void HandleError(const ApiError& error) = 0;

    plat::HttpHandle httpRequest;
    std::shared_ptr<NetworkConfig> networkConfig;

private:
    void Fail(const std::string& rawError);
    void RaiseCompleted();
    bool completed_ = false;
};

// A new random GUID in its 36-character lower-case text form.
std::string NewGuid();

}  // namespace ore::net

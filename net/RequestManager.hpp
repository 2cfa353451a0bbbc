#pragma once
// RequestManager: the one scheduler every request goes through. Waiting requests sit in a priority queue
// (lowest first), running ones in a map by request id, and never more than maxConcurrentRequests run at once
// (read once from the settings when the manager is made; 5 without settings; a limit below 1 is raised to 1
// with a warning). Each AddRequest and each completion starts at most one request, so requests wait only
// while the limit is reached. A request leaves when it raises its completion (the manager stops listening at
// the first one). The manager holds the only reference to a waiting or running request besides its callbacks.
// Main thread only; a completion raised inside Send (a request that cannot be sent) is handled re-entrantly.
#include <map>
#include <memory>
#include <string>

#include "framework/core/Singleton.hpp"
#include "net/PriorityQueue.hpp"
#include "net/Request.hpp"
#include "platform/arch/Registration.hpp"

namespace ore::net {

class RequestManager : public Singleton<RequestManager> {
public:
    void AddRequest(std::shared_ptr<Request> request);
    void TryProcessNextRequest();
    void OnRequestCompleted(Request& request);

    void CancelRequest(const std::string& requestId);
    void CancelAllRequests();
    RequestStatus GetRequestStatus(const std::string& requestId) const;

    int MaxConcurrentRequests() const { return maxConcurrentRequests; }
    size_t WaitingCount() const { return requestQueue.Count(); }
    size_t RunningCount() const { return processingRequests.size(); }

private:
    friend class Singleton<RequestManager>;
    RequestManager();

    std::shared_ptr<Request> FindWaiting(const std::string& requestId) const;
    void Unsubscribe(const Request& request);

    PriorityQueue<std::shared_ptr<Request>> requestQueue;
    std::map<std::string, std::shared_ptr<Request>> processingRequests;
    int maxConcurrentRequests = 5;
    std::map<std::string, plat::Registration> subscriptions_;
};

}  // namespace ore::net

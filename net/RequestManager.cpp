/*
 * Moves requests from a priority queue into a bounded set of running ones. AddRequest subscribes
 * to the request's completion, queues it and tries to start one; TryProcessNextRequest moves the
 * front request into processingRequests and sends it; its completion comes back to
 * OnRequestCompleted, which frees the slot and tries again. A request that ends inside Send makes
 * this loop recursive, so the maps must be up to date before Send is called.
 */
#include "net/RequestManager.hpp"

#include <fmt/format.h>

#include <vector>

#include "net/ConfigManager.hpp"
#include "net/LogUtil.hpp"

namespace ore::net {

RequestManager::RequestManager() {
    if (auto config = ConfigManager::Instance().networkConfig)
        maxConcurrentRequests = config->maxConcurrentRequests;
    // With a limit of 0, the test 0 >= 0 in TryProcessNextRequest would hold from the start and no
    // request would run.
    if (maxConcurrentRequests < 1) {
        LogUtil::LogWarning(fmt::format("最大并发请求数 {} 无效，按 1 处理", maxConcurrentRequests));
        maxConcurrentRequests = 1;
    }
}

void RequestManager::AddRequest(std::shared_ptr<Request> request) {
    if (!request) {
        LogUtil::LogError("请求不能为空");
        return;
    }
    // Subscribed before queuing, because TryProcessNextRequest below may send the request and see
    // it complete before returning.
    subscriptions_[request->RequestId] =
        request->OnRequestCompleted.Add([this](Request& completed) { OnRequestCompleted(completed); });
    // Copied now, since the move below leaves request empty.
    const std::string id = request->RequestId;
    const int priority = request->Priority;
    requestQueue.Enqueue(std::move(request), priority);
    LogUtil::Log(fmt::format("请求 {} 添加到队列，优先级: {}", id, priority));
    TryProcessNextRequest();
}

void RequestManager::TryProcessNextRequest() {
    if (static_cast<int>(processingRequests.size()) >= maxConcurrentRequests) {
        LogUtil::Log(fmt::format("已达到最大并发请求数: {}", maxConcurrentRequests));
        return;
    }
    if (requestQueue.Count() == 0) {
        LogUtil::Log("请求队列为空");
        return;
    }
    std::shared_ptr<Request> request = requestQueue.Dequeue();
    // Entered before Send: if sending fails at once, OnRequestCompleted must find the entry to
    // erase, or a finished request would keep its slot.
    processingRequests[request->RequestId] = request;
    request->Send();
    LogUtil::Log(
        fmt::format("开始处理请求: {}，当前并发数: {}", request->RequestId, processingRequests.size()));
}

void RequestManager::Unsubscribe(const Request& request) {
    auto it = subscriptions_.find(request.RequestId);
    if (it == subscriptions_.end()) return;
    it->second.Unregister();
    subscriptions_.erase(it);
}

void RequestManager::OnRequestCompleted(Request& request) {
    // The map may hold the last reference, and request is still read after the erase.
    auto keep = request.shared_from_this();
    Unsubscribe(request);
    if (auto it = processingRequests.find(request.RequestId); it != processingRequests.end()) {
        processingRequests.erase(it);
        LogUtil::Log(
            fmt::format("请求 {} 处理完成，状态: {}", request.RequestId, RequestStatusName(request.Status)));
    }
    TryProcessNextRequest();
}

std::shared_ptr<Request> RequestManager::FindWaiting(const std::string& requestId) const {
    auto found = requestQueue.FirstOrDefault(
        [&](const std::shared_ptr<Request>& r) { return r->RequestId == requestId; });
    return found ? *found : nullptr;
}

void RequestManager::CancelRequest(const std::string& requestId) {
    if (requestId.empty()) {
        LogUtil::LogError("请求ID不能为空");
        return;
    }
    if (auto waiting = FindWaiting(requestId)) {
        requestQueue.Remove(waiting);
        // Unsubscribed first, so Cancel's completion does not reach the manager; a waiting request
        // held no slot to refill.
        Unsubscribe(*waiting);
        waiting->Cancel();
        LogUtil::Log("请求 " + requestId + " 已从队列中取消");
        return;
    }
    if (auto it = processingRequests.find(requestId); it != processingRequests.end()) {
        // A copy, because Cancel's completion erases this map entry, which invalidates the
        // iterator.
        std::shared_ptr<Request> running = it->second;
        running->Cancel();
        LogUtil::Log("请求 " + requestId + " 已取消");
        return;
    }
    LogUtil::LogWarning("未找到请求 " + requestId);
}

void RequestManager::CancelAllRequests() {
    // The queue is emptied first, so the completions raised further down find nothing waiting to
    // start.
    while (requestQueue.Count() > 0) {
        std::shared_ptr<Request> waiting = requestQueue.Dequeue();
        Unsubscribe(*waiting);
        waiting->Cancel();
    }
    std::vector<std::shared_ptr<Request>> running;
    // Copied out because a Cancel can erase its entry from the map while the loop runs.
    for (const auto& [id, request] : processingRequests) running.push_back(request);
    for (const auto& request : running) request->Cancel();
    processingRequests.clear();
    LogUtil::Log("所有请求已取消");
}

// Knows waiting and running requests; an empty id, an unknown one or one that has completed gives
// Failed.
RequestStatus RequestManager::GetRequestStatus(const std::string& requestId) const {
    if (requestId.empty()) return RequestStatus::Failed;
    if (auto waiting = FindWaiting(requestId)) return waiting->Status;
    if (auto it = processingRequests.find(requestId); it != processingRequests.end())
        return it->second->Status;
    return RequestStatus::Failed;
}

const char* RequestStatusName(RequestStatus status) {
    switch (status) {
        case RequestStatus::Pending:
            return "Pending";
        case RequestStatus::InProgress:
            return "InProgress";
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::Failed:
            return "Failed";
        case RequestStatus::Canceled:
            return "Canceled";
    }
    return "Failed";
}

}  // namespace ore::net

/*
 * Drives one HTTP call from Pending to its end. Send resolves the endpoint's URL and hands the
 * built request to the client with a callback into OnRequestFinished, which picks HandleSuccess or
 * HandleError from the response. These paths and Cancel meet in RaiseCompleted, where completed_
 * lets the first call through. Completion can drop the scheduler's reference, so the methods that
 * raise it hold one of their own.
 */
#include "net/Request.hpp"

#include <fmt/format.h>

#include <random>
#include <stdexcept>

#include "net/ConfigManager.hpp"
#include "net/LogUtil.hpp"
#include "platform/http/Http.hpp"

namespace ore::net {

namespace {

bool IsHttps(const std::string& url) {
    if (url.size() < 8) return false;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

const char* EndStateName(plat::HttpError error) {
    switch (error) {
        case plat::HttpError::Timeout:
            return "TimedOut";
        case plat::HttpError::Aborted:
            return "Aborted";
        default:
            return "Error";
    }
}

}  // namespace

std::string NewGuid() {
    static std::mt19937_64 engine{std::random_device{}()};
    uint64_t hi = engine(), lo = engine();
    // Clears bits 12 to 15 and puts 4 there: a hi of 0x1234567890abcdef prints as
    // 12345678-90ab-4def.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
                       lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

Request::Request(std::string endpointKey, int priority)
    : RequestId(NewGuid()), EndpointKey(std::move(endpointKey)), Priority(priority) {
    networkConfig = ConfigManager::Instance().networkConfig;
    if (!networkConfig) LogUtil::LogError("网络配置未初始化");
}

Request::~Request() {
    httpRequest.Cancel();
}

void Request::Send() {
    if (Status != RequestStatus::Pending) {
        LogUtil::LogWarning("请求 " + RequestId + " 状态不是Pending，无法发送");
        return;
    }
    std::optional<std::string> url;
    if (networkConfig) url = networkConfig->GetEndpointUrl(EndpointKey);
    if (!url || url->empty()) {
        auto keep = shared_from_this();
        Status = RequestStatus::Failed;
        HandleError(ApiError("请求处理异常", -2, RequestId, ""));
        RaiseCompleted();
        return;
    }
    try {
        // Throwing here lets the catch below end the request like a build failure, with this text
        // as the raw error and nothing sent.
        if (networkConfig->environment != EnvironmentType::Development && !IsHttps(*url))
            throw std::runtime_error(std::string(EnvironmentName(networkConfig->environment)) +
                                     " servers are reached over https only: " + *url);
        plat::HttpRequest request = CreateHttpRequest(*url);
        SetRequestHeaders(request);
        request.timeoutSeconds = networkConfig->timeout;
        // The exchange keeps its request alive until it has answered (or the client is gone).
        httpRequest = plat::Http::Client().Send(
            std::move(request), [self = shared_from_this()](const plat::HttpResponse& response) {
                self->OnRequestFinished(response);
            });
        Status = RequestStatus::InProgress;
        LogUtil::Log("发送请求: " + RequestId + " - " + *url);
    } catch (const std::exception& e) {
        auto keep = shared_from_this();
        Status = RequestStatus::Failed;
        LogUtil::LogError("请求 " + RequestId + " 创建失败: " + e.what());
        // The caller's error callback runs first; then completion frees the scheduler's slot and
        // may start the next request.
        HandleError(ApiError("请求处理异常", -2, RequestId, e.what()));
        RaiseCompleted();
    }
}

void Request::SetRequestHeaders(plat::HttpRequest& request) {
    if (!networkConfig) return;
    for (const auto& [name, value] : networkConfig->GetHeaders()) request.headers.emplace_back(name, value);
}

void Request::OnRequestFinished(const plat::HttpResponse& response) {
    auto keep = shared_from_this();  // the completion drops the scheduler's reference
    httpRequest = {};
    if (Status == RequestStatus::Canceled) {
        // Cancelled while running: the caller still hears of the end, once.
        Fail("");
        // Fail has just set Failed, so the cancelled state is put back. Completion was already
        // raised by Cancel.
        Status = RequestStatus::Canceled;
        return;
    }
    try {
        if (response.Received()) {
            if (response.Succeeded()) {
                Status = RequestStatus::Success;
                HandleSuccess(response);
            } else {
                Status = RequestStatus::Failed;
                HandleError(ApiError(response.statusMessage, static_cast<int>(response.status), RequestId,
                                     response.body));
            }
        } else if (response.error == plat::HttpError::Timeout || response.error == plat::HttpError::Aborted ||
                   response.errorMessage.empty()) {
            Status = RequestStatus::Failed;
            HandleError(ApiError("请求处理异常", -2, RequestId, ""));
        } else {
            Status = RequestStatus::Failed;
            HandleError(ApiError(
                fmt::format("请求响应状态异常:[{}] {}", EndStateName(response.error), response.errorMessage),
                -2, RequestId, response.errorMessage));
        }
    } catch (const std::exception& e) {
        // An exception from either handler becomes a failure here; if it left the method,
        // RaiseCompleted would be skipped and the scheduler's slot would stay taken.
        Fail(e.what());
    } catch (...) {
        Fail("unknown failure");
    }
    RaiseCompleted();
}

// Reports a failure without raising completion, which is left to the caller. A standard exception
// from the error callback is logged and goes no further.
void Request::Fail(const std::string& rawError) {
    Status = RequestStatus::Failed;
    try {
        HandleError(ApiError("请求处理异常", -2, RequestId, rawError));
    } catch (const std::exception& e) {
        LogUtil::LogError("请求 " + RequestId + " 错误回调异常: " + e.what());
    }
}

void Request::Cancel() {
    auto keep = shared_from_this();
    httpRequest
        .Abort();  // a running exchange answers Aborted at the next poll, which reaches the error callback
    // Set before completion so listeners read Canceled, and so the abort's later answer takes the
    // cancelled branch of OnRequestFinished.
    Status = RequestStatus::Canceled;
    RaiseCompleted();
}

void Request::RaiseCompleted() {
    if (completed_) return;
    // Set before notifying, so a listener that cancels this request does not raise completion
    // again.
    completed_ = true;
    OnRequestCompleted.Notify(*this);
}

}  // namespace ore::net

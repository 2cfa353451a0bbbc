#pragma once
// TypedRequest<TResp>: what GET and POST requests share once a reply has arrived. HandleSuccess reads the
// envelope: "success" true hands it (requestId replaced by the local id) to onSuccess; "success" false or
// missing is a business error (2, "响应结果失败", the body as raw detail); an empty, blank or null body is a
// success without data ("Success", 200). A malformed body, or any exception thrown by the success callback,
// is a parse error (3), so a fault in the caller's success step still ends in its error callback. HandleError
// logs the unmapped message and hands the error, mapped to the player's text by MapMessage, to onError.
#include <functional>
#include <string>

#include "net/ApiResponse.hpp"
#include "net/LogUtil.hpp"
#include "net/Request.hpp"

namespace ore::net {

template <typename TResp>
class TypedRequest : public Request {
public:
    using SuccessCallback = std::function<void(const ApiResponse<TResp>&)>;
    using ErrorCallback = std::function<void(const ApiError&)>;

    TypedRequest(std::string endpointKey, SuccessCallback onSuccess_, ErrorCallback onError_, int priority)
        : Request(std::move(endpointKey), priority),
          onSuccess(std::move(onSuccess_)),
          onError(std::move(onError_)) {}

    SuccessCallback onSuccess;
    ErrorCallback onError;

protected:
    // The player's text for an error of this request's kind.
    virtual std::string MapMessage(const ApiError& error) const = 0;
    void HandleSuccess(const plat::HttpResponse& response) override {
        const std::string& body = response.body;
        try {
            LogUtil::Log("请求 " + RequestId + " 成功: " + body);
            ApiResponse<TResp> envelope;
            const bool blank = body.find_first_not_of(" \t\r\n") == std::string::npos;
            nlohmann::json parsed = blank ? nlohmann::json() : nlohmann::json::parse(body);
            if (!parsed.is_null()) {
                envelope = parsed.get<ApiResponse<TResp>>();
                envelope.requestId = RequestId;
                if (!envelope.success) {
                    LogUtil::LogError("请求 " + RequestId + " 响应结果失败: " + body);
                    HandleError(ApiError("响应结果失败", 2, RequestId, body));
                    return;
                }
            } else {
                envelope.success = true;
                envelope.message = "Success";
                envelope.code = 200;
                envelope.requestId = RequestId;
            }
            if (onSuccess) onSuccess(envelope);
        } catch (const std::exception& e) {
            LogUtil::LogError("请求 " + RequestId + " 解析失败: " + e.what());
            HandleError(ApiError("响应解析失败", 3, RequestId, e.what()));
        }
    }

    void HandleError(const ApiError& error) override {
        LogUtil::LogError("请求 " + RequestId + " 失败: " + error.message);
        if (onError) onError(ApiError(MapMessage(error), error.code, error.requestId, error.rawError));
    }

    static std::string OwnOrNetwork(const ApiError& error) {
        return error.message.empty() ? "网络错误，请检查您的网络连接" : error.message;
    }
};

}  // namespace ore::net

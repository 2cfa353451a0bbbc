#pragma once
// PostRequest<TReq, TResp>: a POST of the endpoint's URL whose body, when there is request data, is its JSON
// text (members in declaration order, via to_json for TReq into an ordered_json; "Content-Type" becomes
// "application/json; charset=utf-8"). The body is logged with the player's e-mail address, message and device
// id masked. Errors map to the player's text as: 3 a data error; 400, 401, 403, 404 their own texts; 500 and
// above a server error; any other code the error's own text (or the network text when it has none).
#include <optional>
#include <string>

#include "net/TypedRequest.hpp"

namespace ore::net {

// The request body for the log: the JSON text with "email", "text" and "deviceUniqueIdentifier" masked.
std::string RedactForLog(nlohmann::ordered_json body);

template <typename TReq, typename TResp>
class PostRequest final : public TypedRequest<TResp> {
public:
    using Base = TypedRequest<TResp>;
    PostRequest(std::string endpointKey, std::optional<TReq> requestData_,
                typename Base::SuccessCallback onSuccess_, typename Base::ErrorCallback onError_,
                int priority)
        : Base(std::move(endpointKey), std::move(onSuccess_), std::move(onError_), priority),
          requestData(std::move(requestData_)) {}

    std::optional<TReq> requestData;

protected:
    plat::HttpRequest CreateHttpRequest(const std::string& url) override {
        plat::HttpRequest request;
        request.method = plat::HttpMethod::Post;
        request.url = url;
        if (requestData) {
            nlohmann::ordered_json body;
            to_json(body, *requestData);
            request = plat::HttpRequest::PostJson(url, body.dump());
            LogUtil::Log("请求 " + this->RequestId + " 数据: " + RedactForLog(std::move(body)));
        }
        return request;
    }

    std::string MapMessage(const ApiError& error) const override {
        switch (error.code) {
            case 3:
                return "数据解析错误，请稍后重试";
            case 400:
                return "请求参数错误，请检查您的输入";
            case 401:
                return "身份验证失败，请重新登录";
            case 403:
                return "权限不足，无法执行此操作";
            case 404:
                return "请求的资源不存在";
            default:
                break;
        }
        if (error.code >= 500) return "服务器错误，请稍后重试";
        return Base::OwnOrNetwork(error);
    }
};

}  // namespace ore::net

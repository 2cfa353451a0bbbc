#pragma once
// GetRequest<TResp>: a GET of the endpoint's URL with the parameters as its query (each key and value
// percent-encoded, every byte outside A-Z a-z 0-9 - . _ ~ as %XX; pairs joined by "&"; after "?", or after
// "&" when the URL already holds a query). Errors map to the player's text as: 3 a data error; below 400 the
// error's own text (or the network text when it has none); 400-499 a request error; 500 and above a server
// error.
#include <map>
#include <string>

#include "net/TypedRequest.hpp"

namespace ore::net {

// Percent-encodes text as URI data (unreserved characters kept).
std::string EscapeDataString(const std::string& text);

template <typename TResp>
class GetRequest final : public TypedRequest<TResp> {
public:
    using Base = TypedRequest<TResp>;
    GetRequest(std::string endpointKey, std::map<std::string, std::string> parameters_,
               typename Base::SuccessCallback onSuccess_, typename Base::ErrorCallback onError_, int priority)
        : Base(std::move(endpointKey), std::move(onSuccess_), std::move(onError_), priority),
          parameters(std::move(parameters_)) {}

    std::map<std::string, std::string> parameters;

protected:
    plat::HttpRequest CreateHttpRequest(const std::string& url) override {
        if (parameters.empty()) return plat::HttpRequest::Get(url);
        std::string query;
        for (const auto& [key, value] : parameters) {
            if (!query.empty()) query += '&';
            query += EscapeDataString(key) + "=" + EscapeDataString(value);
        }
        const std::string path = url.substr(0, url.find('#'));
        return plat::HttpRequest::Get(path + (path.find('?') == std::string::npos ? "?" : "&") + query);
    }

    std::string MapMessage(const ApiError& error) const override {
        if (error.code == 3) return "数据解析错误，请稍后重试";
        if (error.code < 400) return Base::OwnOrNetwork(error);
        if (error.code < 500) return "请求错误，请检查您的请求参数";
        return "服务器错误，请稍后重试";
    }
};

}  // namespace ore::net

/*
 * Builds and describes request values without sending anything. Header lookup and replacement both
 * go through HeaderNameEquals, so "content-type" and "Content-Type" are one header to them.
 */
#include "platform/http/HttpRequest.hpp"

#include <algorithm>
#include <cctype>

namespace plat {

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string jsonText) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(jsonText);
    r.SetHeader("Content-Type", "application/json; charset=utf-8");
    return r;
}

bool HeaderNameEquals(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal assumes b is at least as long as
    // a. The casts matter because std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A match keeps its place and spelling: after PostJson, setting "content-type" changes only the
// value beside "Content-Type". Later duplicates stay untouched.
void HttpRequest::SetHeader(const std::string& name, std::string value) {
    for (auto& [n, v] : headers) {
        if (HeaderNameEquals(n, name)) {
            v = std::move(value);
            return;
        }
    }
    headers.emplace_back(name, std::move(value));
}

std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (HeaderNameEquals(n, name)) return v;
    return {};
}

std::string DescribeForLog(const HttpRequest& request) {
    std::string text = request.method == HttpMethod::Get ? "GET " : "POST ";
    text += request.url;
    if (!request.headers.empty()) {
        text += " [";
        for (size_t i = 0; i < request.headers.size(); ++i) {
            if (i > 0) text += ", ";
            text += request.headers[i].first;
            text += ": ****";
        }
        text += "]";
    }
    return text;
}

}  // namespace plat

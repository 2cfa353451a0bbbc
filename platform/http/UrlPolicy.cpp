/*
 * Decides whether a URL may be requested or kept as a link, returning an empty string for yes and
 * a reason for no. Both checks take scheme and host from libcurl's URL parser through Split and
 * test its error before the parts. The link check first examines the raw text, since the parser
 * accepts forms it must refuse.
 */
#include "platform/http/UrlPolicy.hpp"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace plat {

bool IsLoopbackHost(const std::string& rawHost) {
    std::string host;
    for (char c : rawHost) host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // inet_pton takes no brackets, so "[::1]" becomes "::1" here.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "localhost.") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

namespace {

struct UrlParts {
    std::string error, scheme, host;
};

UrlParts Split(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    // With flags 0 the parser guesses no scheme, so "example.com/x" fails here.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return {"malformed URL: " + url, {}, {}};
    }
    auto part = [&](CURLUPart which) {
        char* value = nullptr;
        std::string out;
        // The text is copied before curl_free releases it; a part the URL lacks comes back empty.
        if (curl_url_get(u.get(), which, &value, 0) == CURLUE_OK && value) out = value;
        curl_free(value);
        return out;
    };
    return {{}, part(CURLUPART_SCHEME), part(CURLUPART_HOST)};
}

}  // namespace

std::string CheckUrlAllowed(const std::string& url) {
    const auto [error, scheme, host] = Split(url);
    if (!error.empty()) return error;
    if (host.empty()) return "URL without host: " + url;
    if (scheme == "https") return {};
    if (scheme == "http") {
        if (IsLoopbackHost(host)) return {};
        return "plain http is only allowed to loopback hosts: " + url;
    }
    return "unsupported URL scheme '" + scheme + "': " + url;
}

std::string CheckExternalLink(const std::string& url) {
    constexpr size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return "link longer than 2048 bytes";
    // The unsigned type keeps bytes from 0x80 up, as in UTF-8 text, from turning negative and
    // failing the first comparison.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return "link with whitespace or control characters";
    }
    // "https://" and then the host itself: the parser would take "https:///x" as the host "x".
    const std::string prefix = "https://";
    const bool https = url.size() > prefix.size() && url[prefix.size()] != '/' &&
                       std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                       });
    if (!https) return "link is not an absolute https URL: " + url;
    const auto [error, scheme, host] = Split(url);
    if (!error.empty()) return error;
    if (scheme != "https") return "link is not https: " + url;
    if (host.empty()) return "link without host: " + url;
    return {};
}

}  // namespace plat

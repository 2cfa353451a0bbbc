#pragma once
// What a caller asks of the HTTP client: method, URL, headers, body and time-out. A plain value; the client
// copies it when the request is sent.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {

enum class HttpMethod { Get, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  // sent in this order; a later pair with the same name is sent as well
    std::string body;     // POST only
    // The whole exchange (connect, send, receive) must end within this many seconds; 0 or less means no
    // limit.
    double timeoutSeconds = 60;
    // A response body longer than this ends the request as a Transport failure (downloads to a file are not
    // held in memory and have no limit).
    int64_t maxBodyBytes = 64 * 1024 * 1024;

    static HttpRequest Get(std::string url);
    // A POST whose body is JSON text: sets "Content-Type" to "application/json; charset=utf-8".
    static HttpRequest PostJson(std::string url, std::string jsonText);

    // Adds or replaces a header (names compare without regard to case).
    void SetHeader(const std::string& name, std::string value);
    // The value of the first header of that name, or empty.
    std::string Header(const std::string& name) const;
};

// "GET https://host/path [Name: ****, ...]": the request for a log line. Header values are masked, since they
// carry tokens and keys.
std::string DescribeForLog(const HttpRequest& request);

// Case-insensitive ASCII comparison of header names.
bool HeaderNameEquals(const std::string& a, const std::string& b);

}  // namespace plat

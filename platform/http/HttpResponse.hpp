#pragma once
// How a request ended. Failures are values: a caller reads `error` and never catches anything.
#include "platform/http/HttpRequest.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum class HttpError {
    None,     // a response arrived and passed the success test (status 200-299 or 304)
    Http,     // a response arrived with another status
    Timeout,  // the request's time-out ran out
    Connect,  // the host could not be resolved or reached (refused, unreachable)
    Aborted,  // the caller aborted it
    Refused,  // the client would not send it: malformed URL, unsupported scheme, plain http to a remote host
    Transport,  // any other failure after sending began (TLS and certificate failures, a broken connection,
                // a download file that could not be written, a body over the request's limit)
};

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;            // the HTTP status when a response arrived, else 0
    std::string statusMessage;  // the reason phrase of the status line ("Not Found"); empty over HTTP/2
    std::string body;           // the response body (empty for downloads to a file)
    HttpHeaders headers;        // response headers in arrival order (of the final response after redirects)
    std::string errorMessage;   // the technical detail of a failure that is not Http; empty otherwise
    int64_t bytesReceived = 0;  // body bytes received (also for downloads)

    // A response arrived (whatever its status): the exchange itself finished.
    bool Received() const { return error == HttpError::None || error == HttpError::Http; }
    bool Succeeded() const { return error == HttpError::None; }
    // The first response header of that name (case-insensitive), or empty.
    std::string Header(const std::string& name) const;
};

// The success test: 200 to 299, or 304.
inline bool IsSuccessStatus(long status) {
    return (status >= 200 && status <= 299) || status == 304;
}

}  // namespace plat

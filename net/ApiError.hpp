#pragma once
// What an error callback receives: the text for the player (already mapped by the request's kind), the code
// (-1 empty endpoint key; -2 a failure before any HTTP status; 2 the server said no; 3 a reply that could not
// be read; else the HTTP status), the local request id (empty for -1) and the technical detail (the body, the
// failure's message, or nothing). A plain value.
#include <string>

namespace ore::net {

struct ApiError {
    ApiError() = default;
    ApiError(std::string message_, int code_, std::string requestId_, std::string rawError_)
        : message(std::move(message_)),
          code(code_),
          requestId(std::move(requestId_)),
          rawError(std::move(rawError_)) {}

    std::string message;
    int code = 0;
    std::string requestId;
    std::string rawError;
};

}  // namespace ore::net

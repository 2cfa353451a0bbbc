/*
 * Prepares text for leaving the program: percent-encoding of data strings and masking of personal
 * fields for the log.
 */
#include "net/GetRequest.hpp"
#include "net/PostRequest.hpp"

namespace ore::net {

std::string EscapeDataString(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The byte becomes % and two hex digits: a space (0x20) gives %20, é in UTF-8 gives
            // %C3%A9.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Takes the body by value, so the masks stay out of the caller's object.
std::string RedactForLog(nlohmann::ordered_json body) {
    if (body.is_object()) {
        for (const char* key : {"email", "text", "deviceUniqueIdentifier"}) {
            if (body.contains(key)) body[key] = "***";
        }
    }
    return body.dump();
}

}  // namespace ore::net

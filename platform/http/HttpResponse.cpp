/*
 * Turns an error into its name and looks up response headers by the same case-insensitive
 * comparison that requests use.
 */
#include "platform/http/HttpResponse.hpp"

namespace plat {

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::Http:
            return "Http";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::Connect:
            return "Connect";
        case HttpError::Aborted:
            return "Aborted";
        case HttpError::Refused:
            return "Refused";
        case HttpError::Transport:
            return "Transport";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new one lacks a case.
    return "Unknown";
}

std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (HeaderNameEquals(n, name)) return v;
    return {};
}

}  // namespace plat

#pragma once
// ApiResponse<T>: the reply envelope, on the wire one JSON object {"success", "data", "message", "code",
// "requestId"}. A missing "success" counts as false; a missing "data" (or null) leaves data empty; requestId
// is replaced on arrival by the local request's id. T is read with nlohmann's from_json for T (a missing
// member keeps its default; a member of the wrong type fails the read).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ore::net {

template <typename T>
struct ApiResponse {
    bool success = false;
    std::optional<T> data;
    std::string message;
    int code = 0;
    std::string requestId;
};

template <typename T>
void from_json(const nlohmann::json& j, ApiResponse<T>& r) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "reply envelope is not an object", &j);
    r.success = j.value("success", false);
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) r.data = it->template get<T>();
    if (auto it = j.find("message"); it != j.end() && !it->is_null())
        r.message = it->template get<std::string>();
    r.code = j.value("code", 0);
    if (auto it = j.find("requestId"); it != j.end() && !it->is_null())
        r.requestId = it->template get<std::string>();
}

// A reply type for calls whose data nobody reads.
struct NoData {};
inline void from_json(const nlohmann::json&, NoData&) {}

}  // namespace ore::net

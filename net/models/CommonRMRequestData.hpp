#pragma once
// The common block every request to the game server carries, and the common part of every reply's data. On
// the wire each field is a key of the request's JSON object under exactly its name, in declaration order.
// Chapter and level are one-based on the wire (the saved values are zero-based).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace ore::net {

struct CommonRMRequestData {
    std::string deviceUniqueIdentifier;
    std::string packageName;
    std::string version;
    std::string installVersion;
    std::string gameLanguage;
    int chapter = 0;
    int level = 0;
    int64_t registrationTime = 0;
    int64_t timeSinceRegistration = 0;
    float totalGameLength = 0;
};

void to_json(nlohmann::ordered_json& j, const CommonRMRequestData& d);

struct CommonRMResponseData {
    bool success = false;
    int code = 0;
    std::string message;
};

void from_json(const nlohmann::json& j, CommonRMResponseData& d);

}  // namespace ore::net

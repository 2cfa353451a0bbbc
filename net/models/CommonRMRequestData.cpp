/*
 * Converts the common request block to JSON and reads the common reply fields back.
 */
#include "net/models/CommonRMRequestData.hpp"

namespace ore::net {

void to_json(nlohmann::ordered_json& j, const CommonRMRequestData& d) {
    j["deviceUniqueIdentifier"] = d.deviceUniqueIdentifier;
    j["packageName"] = d.packageName;
    j["version"] = d.version;
    j["installVersion"] = d.installVersion;
    j["gameLanguage"] = d.gameLanguage;
    j["chapter"] = d.chapter;
    j["level"] = d.level;
    j["registrationTime"] = d.registrationTime;
    j["timeSinceRegistration"] = d.timeSinceRegistration;
    j["totalGameLength"] = d.totalGameLength;
}

void from_json(const nlohmann::json& j, CommonRMResponseData& d) {
    d.success = j.value("success", false);
    d.code = j.value("code", 0);
    // A null message is treated like a missing one and leaves the field as it was, since reading
    // null as a string would throw.
    if (auto it = j.find("message"); it != j.end() && !it->is_null()) d.message = it->get<std::string>();
}

}  // namespace ore::net

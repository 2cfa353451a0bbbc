/*
 * Turns the settings JSON into an AttributionConfigData, with defaults for absent fields; a text
 * field of the wrong type makes the JSON library throw, which the caller has to catch.
 */
#include "ads/AttributionConfigData.hpp"

#include <algorithm>

namespace ore {

AttributionConfigData AttributionConfigData::FromJson(const nlohmann::json& j) {
    AttributionConfigData c;
    c.appToken = j.value("appToken", std::string());
    // Accepts the exact name or the number 1; other strings and numbers, such as "production" in
    // lower case or 0, select the sandbox.
    if (auto it = j.find("environment"); it != j.end()) {
        const bool production =
            it->is_string() ? it->get<std::string>() == "Production" : it->get<int>() == 1;
        c.environment =
            production ? plat::AttributionEnvironment::Production : plat::AttributionEnvironment::Sandbox;
    }
    c.fbAppId = j.value("fbAppId", std::string());
    if (auto it = j.find("logLevel"); it != j.end()) {
        static const char* names[] = {"Verbose", "Debug", "Info", "Warn", "Error", "Assert", "Suppress"};
        // An unknown name leaves index 1, Debug. Numbers are clamped, so 9 becomes 6. The cast
        // below relies on the SDK numbering its levels in the order of the names.
        int level = 1;
        if (it->is_string()) {
            for (int i = 0; i < 7; ++i)
                if (it->get<std::string>() == names[i]) level = i;
        } else {
            level = std::clamp(it->get<int>(), 0, 6);
        }
        c.logLevel = static_cast<plat::AttributionLogLevel>(level);
    }
    c.autoGenPath = j.value("autoGenPath", std::string());
    c.namespaceName = j.value("namespaceName", std::string());
    c.keysFileName = j.value("keysFileName", std::string());
    c.keysClassName = j.value("keysClassName", std::string());
    // Table order is kept because a lookup by name takes the first match.
    if (auto it = j.find("eventTrackKeys"); it != j.end() && it->is_array()) {
        for (const auto& e : *it)
            c.eventTrackKeys.push_back(
                {e.value("keyName", std::string()), e.value("trackKey", std::string())});
    }
    return c;
}

}  // namespace ore

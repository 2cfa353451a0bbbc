#pragma once
// The attribution sink's settings: the application token, sandbox or production, an optional partner
// application id, the log level, and the table from the game's event names to the SDK's event tokens (the
// first entry is tracked at every start). Shipped without a token: it comes from the settings (see
// SettingsFile.hpp; resource "Ads/AttributionConfigData", data file "attribution.json"). The generator
// members are kept for the authoring tools and read by nothing at run time.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/attribution/AttributionSdk.hpp"

namespace ore {

struct EventTrackKey {
    std::string keyName;
    std::string trackKey;
};

struct AttributionConfigData {
    static constexpr const char* kResourcePath = "Ads/AttributionConfigData";
    static constexpr const char* kDataFile = "attribution.json";

    std::string appToken;
    plat::AttributionEnvironment environment = plat::AttributionEnvironment::Sandbox;
    std::string fbAppId;
    plat::AttributionLogLevel logLevel = plat::AttributionLogLevel::Debug;
    std::string autoGenPath, namespaceName, keysFileName, keysClassName;
    std::vector<EventTrackKey> eventTrackKeys;

    static AttributionConfigData FromJson(const nlohmann::json& json);
};

}  // namespace ore

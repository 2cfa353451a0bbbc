#pragma once
// The core settings asset, read from the built-in resource "DravikSettings" (a configuration asset with
// "$type": "SettingsData"); members missing from the asset keep the defaults below.
#include <nlohmann/json.hpp>

#include <string>

namespace ore {

struct SettingsData {
    std::string version = "1.0.0";
    std::string launcherPrefab;  // not read: the launcher loads its template by resource path
    bool mvvmEnabled = true;
    bool mvvmGUIEnabled = true;
    bool panelKitEnabled = true;
    bool panelLoaderEnabled = true;
    bool authServiceEnabled = false;
    std::string authServerAddress = "https://127.0.0.1/auth";
    std::string serverAddress = "https://127.0.0.1/";
    std::string satandbyServerAddress = "https://127.0.0.1/";
};

// Every member is written; reading keeps the default of each member missing from the JSON.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsData, version, launcherPrefab, mvvmEnabled, mvvmGUIEnabled,
                                                panelKitEnabled, panelLoaderEnabled, authServiceEnabled,
                                                authServerAddress, serverAddress, satandbyServerAddress)

// The JSON of a settings record for the log: every member whose name says key, token, secret or password
// (in any case) is replaced by "***", also inside nested objects and lists.
nlohmann::json MaskSecrets(const nlohmann::json& settings);

}  // namespace ore

#pragma once
// The core settings asset, read from the built-in resource "DravikSettings" (a configuration asset with
// "$type": "SettingsData"); members missing from the asset keep the defaults below.
#include <nlohmann/json.hpp>

#include <stdexcept>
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
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SettingsData, version, launcherPrefab, mvvmEnabled,
                                                mvvmGUIEnabled, panelKitEnabled, panelLoaderEnabled,
                                                authServiceEnabled, authServerAddress, serverAddress,
                                                satandbyServerAddress)

// Reads a settings record from the JSON of the asset `asset`. A member of the wrong type is broken shipped
// data: std::runtime_error "settings {asset}: field '{name}': {what}" names the asset and the field.
template <typename T>
T ReadSettings(const nlohmann::json& json, const std::string& asset) {
    try {
        return json.get<T>();
    } catch (const nlohmann::json::exception& e) {
        // Find the member: each one alone over the defaults.
        std::string field;
        if (json.is_object()) {
            const nlohmann::json defaults = T{};
            for (const auto& [name, value] : json.items()) {
                if (!defaults.contains(name)) continue;
                nlohmann::json probe = defaults;
                probe[name] = value;
                try {
                    (void)probe.get<T>();
                } catch (const nlohmann::json::exception&) {
                    field = name;
                    break;
                }
            }
        }
        const std::string where = field.empty() ? std::string() : " field '" + field + "':";
        throw std::runtime_error("settings " + asset + ":" + where + " " + e.what());
    }
}

// The JSON of a settings record for the log: every member whose name says key, token, secret or password
// (in any case) is replaced by "***", also inside nested objects and lists.
nlohmann::json MaskSecrets(const nlohmann::json& settings);

}  // namespace ore

#include "framework/startup/SettingsData.hpp"

#include <algorithm>
#include <cctype>

namespace ore {

void to_json(nlohmann::json& j, const SettingsData& s) {
    j = nlohmann::json{{"version", s.version},
                       {"launcherPrefab", s.launcherPrefab},
                       {"mvvmEnabled", s.mvvmEnabled},
                       {"mvvmGUIEnabled", s.mvvmGUIEnabled},
                       {"panelKitEnabled", s.panelKitEnabled},
                       {"panelLoaderEnabled", s.panelLoaderEnabled},
                       {"authServiceEnabled", s.authServiceEnabled},
                       {"authServerAddress", s.authServerAddress},
                       {"serverAddress", s.serverAddress},
                       {"satandbyServerAddress", s.satandbyServerAddress}};
}

void from_json(const nlohmann::json& j, SettingsData& s) {
    SettingsData d;
    s.version = j.value("version", d.version);
    s.launcherPrefab = j.value("launcherPrefab", d.launcherPrefab);
    s.mvvmEnabled = j.value("mvvmEnabled", d.mvvmEnabled);
    s.mvvmGUIEnabled = j.value("mvvmGUIEnabled", d.mvvmGUIEnabled);
    s.panelKitEnabled = j.value("panelKitEnabled", d.panelKitEnabled);
    s.panelLoaderEnabled = j.value("panelLoaderEnabled", d.panelLoaderEnabled);
    s.authServiceEnabled = j.value("authServiceEnabled", d.authServiceEnabled);
    s.authServerAddress = j.value("authServerAddress", d.authServerAddress);
    s.serverAddress = j.value("serverAddress", d.serverAddress);
    s.satandbyServerAddress = j.value("satandbyServerAddress", d.satandbyServerAddress);
}

namespace {

bool IsSecretName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"key", "token", "secret", "password"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

nlohmann::json MaskSecrets(const nlohmann::json& settings) {
    if (settings.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& item : settings) out.push_back(MaskSecrets(item));
        return out;
    }
    if (!settings.is_object()) return settings;
    nlohmann::json out = nlohmann::json::object();
    for (auto& [k, v] : settings.items()) out[k] = IsSecretName(k) ? nlohmann::json("***") : MaskSecrets(v);
    return out;
}

}  // namespace ore

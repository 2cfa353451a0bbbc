/*
 * Copies a JSON tree for the log, walking arrays and objects recursively and blanking the values
 * of members with secret-looking names.
 */
#include "framework/startup/SettingsData.hpp"

#include <algorithm>
#include <cctype>

namespace ore {

namespace {

// Matches substrings of the lowercased name, so "monkey" counts as secret because it contains
// "key".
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
    // A matching name hides its whole value without descending: {"tokens": {"a": 1}} becomes
    // {"tokens": "***"}.
    for (auto& [k, v] : settings.items()) out[k] = IsSecretName(k) ? nlohmann::json("***") : MaskSecrets(v);
    return out;
}

}  // namespace ore

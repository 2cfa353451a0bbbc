/*
 * Merges ad and attribution settings from two layers and prepares them for logging. LoadSettings
 * takes the built-in asset as the base and lays the data folder's JSON file over it; a missing
 * layer is passed over, and nullopt comes back when neither gives an object. MaskedSettings works
 * on a copy, so the caller's settings keep their real values.
 */
#include "ads/SettingsFile.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/Resources.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

namespace ore {

std::optional<nlohmann::json> LoadSettings(const std::string& resourcePath, const std::string& dataFileName) {
    std::optional<nlohmann::json> merged;
    if (plat::Resources::Exists(resourcePath)) {
        plat::AssetPtr asset = plat::Resources::Load(resourcePath);
        if (asset && asset->HasJson() && asset->Json().is_object()) merged = asset->Json();
    }
    if (plat::AppPaths::DataFolder().empty()) return merged;
    const std::string path = plat::AppPaths::InData(dataFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return merged;
    try {
        const auto text = plat::ReadFileBytes(path);
        if (!text) throw std::runtime_error("cannot be read");
        // The whole file is parsed and checked before merged is touched, so a broken file leaves
        // the asset's settings as they were.
        nlohmann::json file = nlohmann::json::parse(*text);
        if (!file.is_object()) throw std::runtime_error("not a JSON object");
        if (!merged) merged = nlohmann::json::object();
        // Asset {"a":1,"b":2} with file {"b":3,"c":4} gives {"a":1,"b":3,"c":4}; a nested object
        // is replaced whole.
        for (auto it = file.begin(); it != file.end(); ++it) (*merged)[it.key()] = it.value();
    } catch (const std::exception& e) {
        plat::Log::Error("cannot read the settings file {}: {}", path, e.what());
    }
    return merged;
}

std::string MaskedSettings(const nlohmann::json& settings) {
    nlohmann::json copy = settings;
    if (!copy.is_object()) return copy.dump();
    for (auto it = copy.begin(); it != copy.end(); ++it) {
        std::string lower = it.key();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The "Id" test is case-sensitive and needs a longer name: "unitId" is masked, "valid" is
        // not.
        const bool secret =
            lower.find("key") != std::string::npos || lower.find("token") != std::string::npos ||
            lower.find("secret") != std::string::npos || lower.find("password") != std::string::npos ||
            (it.key().size() > 2 && it.key().compare(it.key().size() - 2, 2, "Id") == 0);
        if (secret && it.value().is_string() && !it.value().get<std::string>().empty()) it.value() = "****";
    }
    return copy.dump();
}

}  // namespace ore

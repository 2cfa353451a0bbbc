#pragma once
// The settings of the ad and attribution SDKs come from two places: a configuration asset of the built-in
// resources (shipped without any key, token or unit id) and, over it member by member, a JSON file of the
// same members in the player's data folder (where a maintainer puts the real values). LoadSettings gives the
// merged JSON object, or nothing when neither exists; a broken file is logged and skipped.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace ore {

std::optional<nlohmann::json> LoadSettings(const std::string& resourcePath, const std::string& dataFileName);

// The settings for a log line: members whose name holds "key", "token", "secret" or "password" (any case), or
// ends in "Id", are masked when not empty.
std::string MaskedSettings(const nlohmann::json& settings);

}  // namespace ore

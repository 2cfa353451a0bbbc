#pragma once
// The JSON form of the guide configuration records. An asset is one group ({"$type": "GuidanceConfig", ...})
// or several ({"$type": "GuidanceConfig", "assets": [{group}, ...]}). Member names are the record fields; a
// missing member keeps its default and null stands for an absent step record; enumerations are a name or a
// number ("UI"/0, "World"/1, "Follow"/0, "Fixed"/1); colours are [r, g, b, a], vectors [x, y]. A member of
// the wrong shape raises GuideConfigError naming the source, the group and the field.
#include "guide/GuidanceConfig.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace ore::Lintor {

class GuideConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The groups of one configuration document, in file order. `source` names the asset in error messages.
std::vector<GuidanceConfig> GuidanceConfigsFromJson(const nlohmann::json& document,
                                                    const std::string& source);
GuidanceConfig GuidanceConfigFromJson(const nlohmann::json& group, const std::string& source);

// Every field, in declaration order; absent step records as null.
nlohmann::ordered_json ToJson(const GuidanceConfig& config);
// A document of the groups: one group alone, several under "assets".
nlohmann::ordered_json GuidanceConfigsToJson(const std::vector<GuidanceConfig>& configs);

}  // namespace ore::Lintor

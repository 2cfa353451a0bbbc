/*
 * Converts a record of two texts to and from JSON through free functions that nlohmann::json finds
 * by argument-dependent lookup.
 */
#pragma once
// A small named preference record, stored as JSON {"name": ..., "description": ...}.
#include <string>

#include <nlohmann/json.hpp>

namespace ore {

struct CustomData {
    CustomData() = default;
    CustomData(std::string name_, std::string description_)
        : name(std::move(name_)), description(std::move(description_)) {}
    std::string name;
    std::string description;
    bool operator==(const CustomData&) const = default;
};

inline void to_json(nlohmann::json& j, const CustomData& d) {
    j = nlohmann::json{{"name", d.name}, {"description", d.description}};
}
inline void from_json(const nlohmann::json& j, CustomData& d) {
    // A missing key gives an empty string, but a value that is present and not a string still
    // throws.
    d.name = j.value("name", "");
    d.description = j.value("description", "");
}

}  // namespace ore

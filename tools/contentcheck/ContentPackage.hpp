#pragma once
// The content the validator reads: the 27 sheets of the package parsed as JSON, and every configuration asset
// (".asset" file) and object template (".template" file) of the package by its location. Loading never
// throws: a sheet that is missing or not valid JSON is left out and reported as a load issue. Tests build one
// in memory or edit a loaded one.
#include "tools/contentcheck/Issue.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ore::contentcheck {

// Where the sheets live inside a package: SheetFolder + name + ".json".
inline constexpr const char* SheetFolder = "Assets/MorvaneAssets/Packages/Sheets/";

struct ContentPackage {
    std::map<std::string, nlohmann::json> sheets;     // sheet name -> parsed content
    std::map<std::string, nlohmann::json> assets;     // asset location -> parsed configuration asset
    std::map<std::string, nlohmann::json> templates;  // template location -> parsed object tree
    std::vector<Issue> loadIssues;                    // files that are missing or do not parse

    // Reads the package folder `dir` (the folder that holds "Assets/").
    static ContentPackage LoadDirectory(const std::filesystem::path& dir);
};

}  // namespace ore::contentcheck

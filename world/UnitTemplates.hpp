#pragma once
// Where the object templates of the units live in "DefaultPackage": miners under CharacterFolder, every other
// unit and building under EnvironmentFolder, as <folder><key><Extension>. Keys come from the level assets,
// the design sheets and the saved grid (text a player can edit), so a key is checked before it is looked up:
// one that is not a plain package key (letters, digits, "_", ".", "/", "-"; no "..", not absolute) names no
// template. Load gives the template, or nullptr for a missing template or a refused key; it logs nothing
// (callers log in their own words).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/ConfigEnums.hpp"
#include "platform/scene/Template.hpp"

namespace ore {

class UnitTemplates {
public:
    static constexpr const char* Package = "DefaultPackage";
    static constexpr const char* CharacterFolder =
        "Assets/MorvaneAssets/Packages/GamePlay/Characters/Prefabs/";
    static constexpr const char* EnvironmentFolder =
        "Assets/MorvaneAssets/Packages/GamePlay/Environments/Prefabs/";
    static constexpr const char* Extension = ".template";

    // The miner folder for miners (type Zombie), the environment folder for everything else.
    static std::string PathOf(LevelUnitType type, std::string_view key);
    static std::string EnvironmentPath(std::string_view key) { return PathOf(LevelUnitType::Space, key); }
    static std::shared_ptr<plat::Template> Load(const std::string& path);
};

}  // namespace ore

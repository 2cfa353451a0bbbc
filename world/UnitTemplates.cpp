/*
 * Builds the package paths of unit templates and loads them, turning away a malformed path before
 * the resource loader sees it.
 */
#include "world/UnitTemplates.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "platform/assets/AssetKey.hpp"

namespace ore {

std::string UnitTemplates::PathOf(LevelUnitType type, std::string_view key) {
    std::string path = type == LevelUnitType::Zombie ? CharacterFolder : EnvironmentFolder;
    path += key;
    path += Extension;
    return path;
}

std::shared_ptr<plat::Template> UnitTemplates::Load(const std::string& path) {
    // The check covers the joined path, folder and extension included.
    if (!plat::IsValidAssetKey(path)) return nullptr;
    return ResourceLoader::LoadPrefab(Package, path);
}

}  // namespace ore

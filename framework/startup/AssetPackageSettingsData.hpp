#pragma once
// The asset-package settings, read from the built-in resource "DravikAssetSettings" (a configuration asset
// with "$type": "AssetPackageSettingsData"), and possibly re-read from the package. Members missing from the
// asset keep the defaults below; play modes are numbers (PlayMode.hpp).
#include "platform/assets/PlayMode.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ore {

struct AssetBundlePackage {
    plat::PlayMode playMode = plat::PlayMode::EditorSimulation;
    std::string resourceVersion = "1.0.0";
    std::string packageName;
    std::string defaultHostServer;
    std::string fallbackHostServer;
};

struct AssetPackageSettingsData {
    std::string version = "1.0.0";
    plat::PlayMode playMode = plat::PlayMode::Host;
    plat::PlayMode releasesPlayMode = plat::PlayMode::Host;
    std::string defaultPackageName = "DefaultPackage";
    std::string resourceVersion = "1.0.0";
    std::string updatePackageName = "DefaultPackage";
    std::string defaultHostServer = "https://127.0.0.1/packages";
    std::string fallbackHostServer = "https://127.0.0.1/packages";
    std::string localizationDataPath = "Assets/DravikAssets/LocalizationData";
    std::string updateFinishWindow = "Login";
    std::vector<AssetBundlePackage> assetBundlePackages;
};

// Every member is written; reading keeps the default of each member missing from the JSON. Play modes are
// written and read as their numbers.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AssetBundlePackage, playMode, resourceVersion, packageName,
                                                defaultHostServer, fallbackHostServer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AssetPackageSettingsData, version, playMode, releasesPlayMode,
                                                defaultPackageName, resourceVersion, updatePackageName,
                                                defaultHostServer, fallbackHostServer, localizationDataPath,
                                                updateFinishWindow, assetBundlePackages)

}  // namespace ore

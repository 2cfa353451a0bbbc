/*
 * Converts the asset-package settings and their per-package entries to and from JSON. Writing puts
 * out each member under its own name, and reading takes the members one by one with a
 * default-constructed object as the source of missing values. The settings conversion relies on
 * the entry conversion for its list, so the two pairs must keep the same key names in both
 * directions.
 */
#include "framework/startup/AssetPackageSettingsData.hpp"

namespace ore {

void to_json(nlohmann::json& j, const AssetBundlePackage& p) {
    j = nlohmann::json{{"playMode", static_cast<int>(p.playMode)},
                       {"resourceVersion", p.resourceVersion},
                       {"packageName", p.packageName},
                       {"defaultHostServer", p.defaultHostServer},
                       {"fallbackHostServer", p.fallbackHostServer}};
}

void from_json(const nlohmann::json& j, AssetBundlePackage& p) {
    // Supplies the fallbacks, so whatever p held before is overwritten: {"packageName": "ui"}
    // gives "ui", resourceVersion "1.0.0" and EditorSimulation.
    AssetBundlePackage d;
    // The number is cast without a range check, so an unknown mode is carried along as it is. A
    // value that isn't a number makes the JSON library throw.
    p.playMode = static_cast<plat::PlayMode>(j.value("playMode", static_cast<int>(d.playMode)));
    p.resourceVersion = j.value("resourceVersion", d.resourceVersion);
    p.packageName = j.value("packageName", d.packageName);
    p.defaultHostServer = j.value("defaultHostServer", d.defaultHostServer);
    p.fallbackHostServer = j.value("fallbackHostServer", d.fallbackHostServer);
}

void to_json(nlohmann::json& j, const AssetPackageSettingsData& s) {
    j = nlohmann::json{{"version", s.version},
                       {"playMode", static_cast<int>(s.playMode)},
                       {"releasesPlayMode", static_cast<int>(s.releasesPlayMode)},
                       {"defaultPackageName", s.defaultPackageName},
                       {"resourceVersion", s.resourceVersion},
                       {"updatePackageName", s.updatePackageName},
                       {"defaultHostServer", s.defaultHostServer},
                       {"fallbackHostServer", s.fallbackHostServer},
                       {"localizationDataPath", s.localizationDataPath},
                       {"updateFinishWindow", s.updateFinishWindow},
                       {"assetBundlePackages", s.assetBundlePackages}};
}

void from_json(const nlohmann::json& j, AssetPackageSettingsData& s) {
    AssetPackageSettingsData d;
    s.version = j.value("version", d.version);
    s.playMode = static_cast<plat::PlayMode>(j.value("playMode", static_cast<int>(d.playMode)));
    s.releasesPlayMode = static_cast<plat::PlayMode>(j.value("releasesPlayMode", static_cast<int>(d.releasesPlayMode)));
    s.defaultPackageName = j.value("defaultPackageName", d.defaultPackageName);
    s.resourceVersion = j.value("resourceVersion", d.resourceVersion);
    // A missing key gives "DefaultPackage", but a present empty string stays empty;
    // FillHotUpdateSettings then puts the default package name in its place.
    s.updatePackageName = j.value("updatePackageName", d.updatePackageName);
    s.defaultHostServer = j.value("defaultHostServer", d.defaultHostServer);
    s.fallbackHostServer = j.value("fallbackHostServer", d.fallbackHostServer);
    s.localizationDataPath = j.value("localizationDataPath", d.localizationDataPath);
    s.updateFinishWindow = j.value("updateFinishWindow", d.updateFinishWindow);
    // Each element goes through the AssetBundlePackage conversion with its own defaults; a missing
    // key leaves the list empty.
    s.assetBundlePackages = j.value("assetBundlePackages", d.assetBundlePackages);
}

}  // namespace ore

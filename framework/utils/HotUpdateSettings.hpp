#pragma once
// The asset-package settings the hot-update procedure reads: which package to update, in which play mode, how
// that package is initialised (folders, remote host), the window opened at the end, and the folder whose
// drive is checked for free space. Start-up fills it from the asset-package environment. `packageSource`
// replaces the asset-package manager (tests).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/IHotUpdatePackage.hpp"
#include "platform/assets/PlayMode.hpp"

namespace ore {

struct HotUpdateSettings {
    std::string updatePackageName = "DefaultPackage";
    plat::PlayMode playMode = plat::PlayMode::Offline;
    std::string updateFinishWindow = "Login";
    plat::PackageInitParameters initParameters;  // its playMode is replaced by `playMode`
    std::filesystem::path persistentDataPath = ".";
    std::function<std::shared_ptr<IHotUpdatePackage>(const std::string& name, plat::PlayMode mode)>
        packageSource;

    static HotUpdateSettings& Current();
};

}  // namespace ore

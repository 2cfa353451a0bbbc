#pragma once
// The bytes of a package's files by location, for readers of raw files (sounds). The source holds the package
// weakly: once the package is gone, or for a location it does not have or cannot load, it gives nullopt.
#include "platform/assets/AssetPackage.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plat {

using PackageFileSource = std::function<std::optional<std::string>(const std::string& location)>;
PackageFileSource PackageFiles(const std::shared_ptr<AssetPackage>& package);

}  // namespace plat

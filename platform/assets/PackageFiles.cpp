/*
 * Turns a package into a lookup function that holds the package strongly just for the length of
 * one call, so keeping the function doesn't keep the package alive.
 */
#include "platform/assets/PackageFiles.hpp"

namespace plat {

PackageFileSource PackageFiles(const std::shared_ptr<AssetPackage>& package) {
    return [weak = std::weak_ptr<AssetPackage>(package)](
               const std::string& location) -> std::optional<std::string> {
        std::shared_ptr<AssetPackage> p = weak.lock();
        if (!p || !p->HasLocation(location)) return std::nullopt;
        AssetHandlePtr handle = p->Load(location);
        if (!handle || !handle->Succeeded()) return std::nullopt;
        return handle->Asset()->Bytes();
    };
}

}  // namespace plat

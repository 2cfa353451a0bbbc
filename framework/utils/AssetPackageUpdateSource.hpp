#pragma once
// The hot-update procedure's view of a package of the asset-package manager: the package of that name
// (created when missing), initialised with the given parameters. The package's downloader checks every
// fetched file against the manifest's size and sha256 before it is used, and remote URLs are https except
// loopback.
#include "framework/utils/IHotUpdatePackage.hpp"
#include "platform/assets/PlayMode.hpp"

namespace ore {

class AssetPackageUpdateSource final : public IHotUpdatePackage {
public:
    AssetPackageUpdateSource(const std::string& packageName, plat::PackageInitParameters parameters);

    plat::OperationStatus InitStatus() const override;
    std::shared_ptr<plat::AsyncOperation> Initialize() override;
    std::shared_ptr<plat::VersionRequest> RequestVersion(bool appendTimeTicks, int timeoutSeconds) override;
    std::shared_ptr<plat::AsyncOperation> UpdateManifest(const std::string& version,
                                                         int timeoutSeconds) override;
    std::shared_ptr<IHotUpdateDownloader> CreateDownloader(int maxConcurrent, int retries) override;
    std::shared_ptr<plat::AsyncOperation> ClearUnusedCache() override;

    const std::shared_ptr<plat::AssetPackage>& Package() const { return package_; }

private:
    std::shared_ptr<plat::AssetPackage> package_;
    plat::PackageInitParameters parameters_;
};

}  // namespace ore

/*
 * Adapts an asset package and its downloader to the hot-update interfaces by plain delegation. The
 * constructor settles which package is used and keeps the init parameters until Initialize passes
 * them on. The later calls go to that same package, and the operations they return are handed to
 * the caller without waiting.
 */
#include "framework/utils/AssetPackageUpdateSource.hpp"

#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/PackageDownloader.hpp"

namespace ore {
namespace {

// Shares ownership of the package's downloader, so callers deal only with IHotUpdateDownloader.
class Downloader final : public IHotUpdateDownloader {
public:
    explicit Downloader(std::shared_ptr<plat::PackageDownloader> d) : d_(std::move(d)) {}
    int TotalDownloadCount() const override { return d_->TotalDownloadCount(); }
    int64_t TotalDownloadBytes() const override { return d_->TotalDownloadBytes(); }
    void OnDownloadError(ErrorCallback callback) override { d_->OnDownloadError(std::move(callback)); }
    void OnDownloadProgress(ProgressCallback callback) override {
        d_->OnDownloadProgress(std::move(callback));
    }
    std::shared_ptr<plat::AsyncOperation> Begin() override {
        // Begin starts the work and then returns the downloader itself as the operation to wait
        // on. Because the pointer is shared, that operation stays valid after this wrapper is
        // gone.
        d_->Begin();
        return d_;
    }

private:
    std::shared_ptr<plat::PackageDownloader> d_;
};

}  // namespace

AssetPackageUpdateSource::AssetPackageUpdateSource(const std::string& packageName,
                                                   plat::PackageInitParameters parameters)
    : parameters_(std::move(parameters)) {
    // The lookup comes first so that a package already registered under this name is reused, and
    // CreatePackage runs only for a name not yet known.
    package_ = plat::AssetPackages::HasPackage(packageName) ? plat::AssetPackages::FindPackage(packageName)
                                                            : plat::AssetPackages::CreatePackage(packageName);
}

plat::OperationStatus AssetPackageUpdateSource::InitStatus() const {
    return package_->InitStatus();
}
std::shared_ptr<plat::AsyncOperation> AssetPackageUpdateSource::Initialize() {
    return package_->Initialize(parameters_);
}

std::shared_ptr<plat::VersionRequest> AssetPackageUpdateSource::RequestVersion(bool appendTimeTicks,
                                                                               int timeoutSeconds) {
    return package_->RequestVersion(appendTimeTicks, timeoutSeconds);
}

std::shared_ptr<plat::AsyncOperation> AssetPackageUpdateSource::UpdateManifest(const std::string& version,
                                                                               int timeoutSeconds) {
    return package_->UpdateManifest(version, timeoutSeconds);
}

std::shared_ptr<IHotUpdateDownloader> AssetPackageUpdateSource::CreateDownloader(int maxConcurrent,
                                                                                 int retries) {
    return std::make_shared<Downloader>(package_->CreateDownloader(maxConcurrent, retries));
}

std::shared_ptr<plat::AsyncOperation> AssetPackageUpdateSource::ClearUnusedCache() {
    return package_->ClearUnusedCache();
}

}  // namespace ore

#pragma once
// What the hot-update procedure needs of the package it brings up to date. AssetPackageUpdateSource serves it
// over the asset-package manager; tests script it. Every operation returned is already started in the
// asset-package manager (AssetPackages::Start), so the frame steps it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AsyncOperation.hpp"

namespace ore {

class IHotUpdateDownloader {
public:
    using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressCallback =
        std::function<void(int totalCount, int currentCount, int64_t totalBytes, int64_t currentBytes)>;

    virtual ~IHotUpdateDownloader() = default;
    virtual int TotalDownloadCount() const = 0;
    virtual int64_t TotalDownloadBytes() const = 0;
    virtual void OnDownloadError(ErrorCallback callback) = 0;
    virtual void OnDownloadProgress(ProgressCallback callback) = 0;
    // Starts the download; the operation finishes when every file is in (or some failed for good).
    virtual std::shared_ptr<plat::AsyncOperation> Begin() = 0;
};

class IHotUpdatePackage {
public:
    virtual ~IHotUpdatePackage() = default;
    virtual plat::OperationStatus InitStatus() const = 0;
    // Initialises the package in its play mode; gives the running or finished operation back when one exists
    // (a failed one is tried again).
    virtual std::shared_ptr<plat::AsyncOperation> Initialize() = 0;
    virtual std::shared_ptr<plat::VersionRequest> RequestVersion(bool appendTimeTicks,
                                                                 int timeoutSeconds) = 0;
    virtual std::shared_ptr<plat::AsyncOperation> UpdateManifest(const std::string& version,
                                                                 int timeoutSeconds) = 0;
    virtual std::shared_ptr<IHotUpdateDownloader> CreateDownloader(int maxConcurrent, int retries) = 0;
    virtual std::shared_ptr<plat::AsyncOperation> ClearUnusedCache() = 0;
};

}  // namespace ore

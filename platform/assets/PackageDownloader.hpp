#pragma once
// Downloads the files of a package's active manifest that are neither built in nor cached yet (host and web
// play modes), a few at a time, retrying a failed file. Every file is checked against the manifest's size and
// sha256 before it is written to the cache (through a temporary and a rename): a file that does not match is
// refused, reported as an error and nothing is written. Made by AssetPackage::CreateDownloader; Begin()
// starts it as an operation of the manager. It fails when any file could not be had after its retries.
#include "platform/assets/AsyncOperation.hpp"
#include "platform/assets/PackageManifest.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class AssetPackage;
class RemoteFetch;

class PackageDownloader final : public AsyncOperation {
public:
    using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;
    using ProgressCallback =
        std::function<void(int totalCount, int currentCount, int64_t totalBytes, int64_t currentBytes)>;

    PackageDownloader(std::shared_ptr<AssetPackage> package, int maxConcurrent, int retries,
                      int timeoutSeconds);
    ~PackageDownloader() override;

    const std::vector<PackageFileRef>& Files() const { return files_; }
    int TotalDownloadCount() const { return static_cast<int>(files_.size()); }
    int64_t TotalDownloadBytes() const { return totalBytes_; }
    int CurrentDownloadCount() const { return doneCount_; }
    int64_t CurrentDownloadBytes() const { return doneBytes_; }

    // Called once for every file that failed for good (after its retries).
    void OnDownloadError(ErrorCallback callback) { onError_ = std::move(callback); }
    // Called after every file that was downloaded.
    void OnDownloadProgress(ProgressCallback callback) { onProgress_ = std::move(callback); }
    void Begin();

private:
    struct Job {
        PackageFileRef file;
        int attempts = 0;
        std::unique_ptr<RemoteFetch> fetch;
    };
    void OnUpdate(const OperationSlice& slice) override;
    void OnAbort() override;
    // Empty when the reply is the file; else why it is refused.
    std::string Store(const Job& job);

    std::shared_ptr<AssetPackage> package_;
    int maxConcurrent_;
    int retries_;
    int timeout_;
    std::vector<PackageFileRef> files_;
    int64_t totalBytes_ = 0;
    std::deque<Job> queue_;
    std::vector<Job> active_;
    int doneCount_ = 0;
    int64_t doneBytes_ = 0;
    int failedCount_ = 0;
    ErrorCallback onError_;
    ProgressCallback onProgress_;
};

}  // namespace plat

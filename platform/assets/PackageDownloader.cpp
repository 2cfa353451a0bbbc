/*
 * Fixes the list of missing files at construction, queues them in Begin, and on each update
 * collects finished fetches, then starts new ones up to the limit. A reply reaches the cache only
 * through Store, which checks it first. Failed jobs go back to the queue until their retries run
 * out, and the operation ends once both the queue and the active list are empty.
 */
#include "platform/assets/PackageDownloader.hpp"

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/PackageRemote.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace plat {

PackageDownloader::PackageDownloader(std::shared_ptr<AssetPackage> package, int maxConcurrent, int retries,
                                     int timeoutSeconds)
    : package_(std::move(package)),
      maxConcurrent_(std::max(1, maxConcurrent)),
      retries_(std::max(0, retries)),
      timeout_(timeoutSeconds) {
    // Without remote mode or a manifest the list stays empty, and the operation succeeds on its
    // first update.
    auto manifest = package_->Manifest();
    if (!package_->IsRemoteMode() || !manifest) return;
    // Files with the same hash are fetched and counted once, even when several entries refer to
    // them.
    std::set<std::string> seen;
    for (const auto& entry : manifest->Entries())
        for (const PackageFileRef* ref : entry.Files())
            if (!package_->LocalFile(*ref) && seen.insert(ref->sha256).second) {
                files_.push_back(*ref);
                totalBytes_ += static_cast<int64_t>(ref->size);
            }
}

// Defined here because destroying the jobs needs the full RemoteFetch type, which the header only
// declares.
PackageDownloader::~PackageDownloader() = default;

// Works once, from status None. The downloader must be owned by a shared_ptr, or shared_from_this
// throws.
void PackageDownloader::Begin() {
    if (Status() != OperationStatus::None) return;
    for (const auto& file : files_) queue_.push_back(Job{file, 0, nullptr});
    AssetPackages::Start(shared_from_this());
}

std::string PackageDownloader::Store(const Job& job) {
    const HttpResponse& response = job.fetch->Response();
    if (!response.Succeeded()) return job.fetch->Describe();
    // The cheap size comparison comes first, so a reply of the wrong length is not hashed.
    if (response.body.size() != job.file.size || Sha256Hex(response.body) != job.file.sha256)
        return fmt::format("GET {}: the file does not match the manifest's size and sha256; refused",
                           job.fetch->Url());
    auto path = package_->CachedFilePath(job.file);
    if (!WriteFileAtomically(path, response.body)) return fmt::format("{}: cannot be written", path.string());
    return {};
}

void PackageDownloader::OnUpdate(const OperationSlice&) {
    const IRemoteServices* remote = package_->Parameters().remoteServices.get();
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->fetch->Done()) {
            ++it;
            continue;
        }
        Job job = std::move(*it);
        it = active_.erase(it);
        std::string error = Store(job);
        if (error.empty()) {
            ++doneCount_;
            doneBytes_ += static_cast<int64_t>(job.file.size);
            if (onProgress_) onProgress_(TotalDownloadCount(), doneCount_, totalBytes_, doneBytes_);
        } else if (job.attempts <= retries_) {
            // Attempts are counted when a fetch starts, so retries_ of 3 allows four tries:
            // attempts 1 to 3 requeue, the fourth gives up. The job rejoins at the back, behind
            // files still waiting.
            Log::Warning("[Assets] download of {} failed ({}); trying again", job.file.file, error);
            job.fetch.reset();
            queue_.push_back(std::move(job));
        } else {
            ++failedCount_;
            Log::Error("[Assets] download of {} failed: {}", job.file.file, error);
            if (onError_) onError_(job.file.file, error);
        }
    }
    // Runs after the collecting loop, so slots freed this frame are refilled in the same frame.
    while (remote && static_cast<int>(active_.size()) < maxConcurrent_ && !queue_.empty()) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++job.attempts;
        job.fetch = std::make_unique<RemoteFetch>(*remote, job.file.file, "", timeout_);
        active_.push_back(std::move(job));
    }
    // Only stored files count: 300 of 1200 bytes gives 0.25. The guard avoids dividing by zero.
    if (totalBytes_ > 0) SetProgress(static_cast<float>(doneBytes_) / static_cast<float>(totalBytes_));
    // A file that failed for good does not stop the others; the operation fails only after the
    // rest have been tried.
    if (active_.empty() && queue_.empty()) {
        if (failedCount_ > 0)
            Fail(fmt::format("package {}: {} of {} files could not be downloaded", package_->Name(),
                             failedCount_, TotalDownloadCount()));
        else
            Succeed();
    }
}

void PackageDownloader::OnAbort() {
    // Dropped jobs are no longer polled, so their replies are not stored; files already in the
    // cache stay there.
    active_.clear();
    queue_.clear();
}

}  // namespace plat

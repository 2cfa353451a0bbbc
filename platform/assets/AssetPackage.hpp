#pragma once
// One named asset package: initialised once in a play mode (PlayMode.hpp), then brought up to date (version
// request, manifest update, downloader) and loaded from by location. Every location is looked up in the
// active manifest only; a key that is not a valid asset key (AssetKey.hpp) is refused and logged as a missing
// asset. Loaded assets are kept for the rest of the process. Made by AssetPackages::CreatePackage; main
// thread only.
//
// Loads before a successful initialisation fail ("package X is not initialised"). The package is also the
// document source of the scene module: LoadDocument gives the JSON of a template, scene or configuration
// asset.
#include "platform/assets/AssetHandle.hpp"
#include "platform/assets/AsyncOperation.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "platform/assets/PlayMode.hpp"
#include "platform/scene/IDocumentSource.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class PackageDownloader;

// The version request: Version() once it succeeded.
class VersionRequest : public AsyncOperation {
public:
    const std::string& Version() const { return version_; }

protected:
    void SetVersion(std::string version) { version_ = std::move(version); }

private:
    std::string version_;
};

class AssetPackage final : public IDocumentSource, public std::enable_shared_from_this<AssetPackage> {
public:
    const std::string& Name() const { return name_; }
    PlayMode Mode() const { return params_.playMode; }
    // None before Initialize, Processing while it runs, then Succeed or Failed.
    OperationStatus InitStatus() const;

    // Initialises the package in a play mode (started at once; done on a later frame). Calling it again while
    // an initialisation runs or after one succeeded gives that operation back; after a failure it tries
    // again.
    std::shared_ptr<AsyncOperation> Initialize(PackageInitParameters params);

    // The version the package can update to: the host's "version.txt" in host and web mode (with
    // "?t=<milliseconds>" appended when asked, so no cache answers), the active manifest's version otherwise.
    std::shared_ptr<VersionRequest> RequestVersion(bool appendTimeTicks = true, int timeoutSeconds = 60);
    // Makes the manifest of that version the active one. Host and web mode fetch the host's "manifest.json"
    // (which must be of that version), check it whole and keep it in the cache; the other modes succeed only
    // for the version they have.
    std::shared_ptr<AsyncOperation> UpdateManifest(const std::string& version, int timeoutSeconds = 60);
    // The active manifest's version (empty before initialisation).
    std::string Version() const;
    // nullptr before initialisation.
    std::shared_ptr<const PackageManifest> Manifest() const { return active_; }

    // True when the active manifest has the location (or alias).
    bool HasLocation(std::string_view location) const;

    AssetHandlePtr Load(std::string_view location);
    AssetHandlePtr LoadAsync(std::string_view location, int priority = 0);
    AssetHandlePtr LoadSubAssets(std::string_view location);
    AssetHandlePtr LoadSubAssetsAsync(std::string_view location, int priority = 0);
    AssetHandlePtr LoadAll(std::string_view location);
    AssetHandlePtr LoadAllAsync(std::string_view location, int priority = 0);
    // A scene document (kind scene); activating it is the scene module's business.
    AssetHandlePtr LoadSceneAsync(std::string_view location, int priority = 0);

    // The files of the active manifest that are neither built in nor cached (host and web mode; empty
    // elsewhere). Begin() on it downloads them.
    std::shared_ptr<PackageDownloader> CreateDownloader(int maxConcurrent = 10, int retries = 3,
                                                        int timeoutSeconds = 60);
    // Removes cached files the active manifest does not use / every cached file (the cached manifest stays).
    std::shared_ptr<AsyncOperation> ClearUnusedCache();
    std::shared_ptr<AsyncOperation> ClearAllCache();

    std::optional<nlohmann::json> LoadDocument(std::string_view location, std::string& error) override;

    // Internals shared with the handles, operations and the downloader.
    const ManifestEntry* FindEntry(std::string_view location) const;
    std::vector<ManifestEntry> Resolve(std::string_view location, bool group, std::string& error) const;
    AssetPtr LoadEntry(const ManifestEntry& entry, std::string& error);
    // Where a file of the active manifest is on disk now (built-in folder or cache); nullopt when it is
    // neither.
    std::optional<std::filesystem::path> LocalFile(const PackageFileRef& ref) const;
    std::filesystem::path CachedFilePath(const PackageFileRef& ref) const;
    const PackageInitParameters& Parameters() const { return params_; }
    void Activate(std::shared_ptr<const PackageManifest> manifest) { active_ = std::move(manifest); }
    bool IsRemoteMode() const;
    std::shared_ptr<const PackageManifest> BuiltInManifest() const { return builtin_; }
    void SetManifests(std::shared_ptr<const PackageManifest> builtin,
                      std::shared_ptr<const PackageManifest> active) {
        builtin_ = std::move(builtin);
        active_ = std::move(active);
    }

private:
    friend class AssetPackages;
    explicit AssetPackage(std::string name) : name_(std::move(name)) {}
    AssetHandlePtr StartLoad(std::string_view location, AssetHandle::Mode mode, bool async, int priority);

    std::string name_;
    PackageInitParameters params_;
    std::shared_ptr<AsyncOperation> init_;
    std::shared_ptr<const PackageManifest> builtin_;  // host and web: the built-in manifest, if any
    std::shared_ptr<const PackageManifest> active_;
    std::map<std::string, AssetPtr> loaded_;  // by primary location + sha256
};

}  // namespace plat

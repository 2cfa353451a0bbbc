/*
 * Takes a package from initialisation to loaded assets. Initialisation chooses the manifests for
 * the play mode; after it has succeeded, a load resolves its location in the active manifest,
 * finds the file in the package root or the download cache, checks it and keeps the parsed asset
 * for later loads. Version requests, manifest updates and cache clearing are operations handed to
 * AssetPackages::Start, which report failure through their status. Synchronous loads run to the
 * end inside the call instead.
 */
#include "platform/assets/AssetPackage.hpp"

#include "platform/assets/AssetKey.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/PackageDownloader.hpp"
#include "platform/assets/PackageRemote.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

#include <fmt/format.h>

#include <chrono>

#include <set>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

// A location as it may be shown in a log line: control and non-ASCII bytes become '?'.
std::string Printable(std::string_view text) {
    // A 5000-byte location is cut to its first 200 bytes, so a bad key cannot fill the log.
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return out;
}

// A manifest that names another package is refused with the same exception type as the one the
// callers catch for an unreadable file, so a mixed-up folder takes the same error path.
std::shared_ptr<const PackageManifest> LoadManifestFile(const fs::path& path, const std::string& package) {
    auto manifest = std::make_shared<PackageManifest>(PackageManifest::Load(path.string()));
    if (manifest->Package() != package)
        throw ManifestError(fmt::format("{}: the manifest is of package \"{}\", not \"{}\"", path.string(),
                                        manifest->Package(), package));
    return manifest;
}

// The cached host manifest, or null when there is none. A cached copy that cannot be read is moved aside
// ("manifest.json.corrupt.{unix seconds}", then "-2", "-3" ...) and logged: the start goes on from the
// shipped manifest and the update fetches the host's again, so one bad download never blocks the game.
std::shared_ptr<const PackageManifest> LoadCachedManifest(const fs::path& path, const std::string& package) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    try {
        return LoadManifestFile(path, package);
    } catch (const ManifestError& e) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const std::string stem = path.string() + ".corrupt." + std::to_string(now);
        std::string aside = stem;
        // exists() returns false on an error, so the search for a free name ends then too.
        for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
        fs::rename(path, aside, ec);
        if (ec) fs::remove(path, ec);
        Log::Error(
            "[Assets] package {}: the cached manifest cannot be read ({}); kept as {}, fetching it again",
            package, e.what(), aside);
        return nullptr;
    }
}

// Chooses the manifests and gives them to the package. The package owns this operation through
// init_, so a lasting shared_ptr back would form a cycle and keep both alive; package_ is
// therefore filled from the weak pointer for one Run() and released after it.
class InitOperation final : public AsyncOperation {
public:
    // Weak: the package keeps its initialisation operation.
    explicit InitOperation(std::weak_ptr<AssetPackage> package) : weak_(std::move(package)) {}

private:
    void OnUpdate(const OperationSlice&) override {
        package_ = weak_.lock();
        if (!package_) {
            Fail("the package is gone");
            return;
        }
        Run();
        package_.reset();
    }

    void Run() {
        const auto& params = package_->Parameters();
        const std::string& name = package_->Name();
        try {
            switch (params.playMode) {
                case PlayMode::EditorSimulation:
                    // The manifest is made by scanning the source folder, so no built
                    // manifest.json is needed. The first argument, the shipped manifest, stays
                    // null in the local modes because LocalFile() then goes by the root folder
                    // alone.
                    package_->SetManifests(
                        nullptr, std::make_shared<PackageManifest>(ScanPackageFolder(params.root, name)));
                    break;
                case PlayMode::Offline:
                    package_->SetManifests(nullptr, LoadManifestFile(params.root / "manifest.json", name));
                    break;
                case PlayMode::Host:
                case PlayMode::Web: {
                    // Checked before any file is touched, so a missing setup fails without moving
                    // a cached manifest aside.
                    if (!params.remoteServices) {
                        Fail(fmt::format("package {}: the {} play mode needs remote services", name,
                                         PlayModeName(params.playMode)));
                        return;
                    }
                    std::error_code ec;
                    std::shared_ptr<const PackageManifest> builtin, cached;
                    // A missing shipped manifest is allowed. One that exists but cannot be read
                    // fails the initialisation, unlike the cached copy below, which is set aside.
                    if (fs::exists(params.root / "manifest.json", ec))
                        builtin = LoadManifestFile(params.root / "manifest.json", name);
                    cached = LoadCachedManifest(params.cacheRoot / "manifest.json", name);
                    // The cached manifest wins whenever it can be read; the two versions are not
                    // compared.
                    auto active = cached ? cached : builtin;
                    // With neither manifest, an empty one lets the initialisation succeed. That
                    // matters because the remote version request and manifest update are only made
                    // for an initialised package; until a manifest with entries is active, loads
                    // end in "asset not found".
                    if (!active)
                        active = std::make_shared<PackageManifest>(name, "", std::vector<ManifestEntry>{},
                                                                   std::map<std::string, std::string>{});
                    // Both are kept: the active manifest says what the package holds, the shipped
                    // one tells LocalFile() which of those files need no download.
                    package_->SetManifests(builtin, active);
                    break;
                }
                // PlayMode::Custom has no case above and ends here.
                default:
                    Fail(fmt::format("package {}: play mode {} is not supported", name,
                                     static_cast<int>(params.playMode)));
                    return;
            }
        } catch (const ManifestError& e) {
            // Bad manifests from the scan or from the package root arrive here. The failed status
            // is what lets Initialize() be called again.
            Log::Error("[Assets] package {} cannot be initialised: {}", name, e.what());
            Fail(e.what());
            return;
        }
        Log::Info("[Assets] package {} initialised ({} mode, version {})", name,
                  PlayModeName(params.playMode), package_->Version());
        Succeed();
    }

    std::weak_ptr<AssetPackage> weak_;
    std::shared_ptr<AssetPackage> package_;
};

// Reports the version of the active manifest without asking a host. The status is tested when the
// operation runs, not when it is made, so a request made during initialisation can still succeed
// if that has finished by then.
class LocalVersionRequest final : public VersionRequest {
public:
    explicit LocalVersionRequest(std::shared_ptr<AssetPackage> package) : package_(std::move(package)) {}

private:
    void OnUpdate(const OperationSlice&) override {
        if (package_->InitStatus() != OperationStatus::Succeed) {
            Fail(fmt::format("package {} is not initialised", package_->Name()));
            return;
        }
        SetVersion(package_->Version());
        Succeed();
    }
    std::shared_ptr<AssetPackage> package_;
};

// Changes nothing: it only confirms that the wanted version is the active one. With version "1"
// active, a request for "1" succeeds and one for "2" fails.
class LocalManifestUpdate final : public AsyncOperation {
public:
    LocalManifestUpdate(std::shared_ptr<AssetPackage> package, std::string version)
        : package_(std::move(package)), version_(std::move(version)) {}

private:
    void OnUpdate(const OperationSlice&) override {
        if (package_->InitStatus() != OperationStatus::Succeed) {
            Fail(fmt::format("package {} is not initialised", package_->Name()));
        } else if (version_ != package_->Version()) {
            Fail(fmt::format("package {} has version {}; version {} is not available in the {} play mode",
                             package_->Name(), package_->Version(), version_,
                             PlayModeName(package_->Mode())));
        } else {
            Succeed();
        }
    }
    std::shared_ptr<AssetPackage> package_;
    std::string version_;
};

// Deletes downloaded content files, either those the current manifest does not use or, with all_,
// every one. The local modes keep no downloads, so there it succeeds at once.
class ClearCacheOperation final : public AsyncOperation {
public:
    ClearCacheOperation(std::shared_ptr<AssetPackage> package, bool all)
        : package_(std::move(package)), all_(all) {}

private:
    void OnUpdate(const OperationSlice&) override {
        if (!package_->IsRemoteMode()) {
            Succeed();
            return;
        }
        // Holds hashes because cached files are named by their sha256; a file shared by several
        // entries stays while one of them uses it. With all_ or without a manifest the set stays
        // empty and each file counts as unused.
        std::set<std::string> used;
        if (auto manifest = package_->Manifest(); manifest && !all_)
            for (const auto& entry : manifest->Entries())
                for (const PackageFileRef* ref : entry.Files()) used.insert(ref->sha256);
        // Only this folder is emptied. The cached manifest.json lies beside it and survives even a
        // full clear.
        fs::path folder = package_->Parameters().cacheRoot / "files";
        std::error_code ec;
        int removed = 0;
        // A folder that does not exist sets ec, so the loop is skipped and the operation succeeds
        // with 0 removed. A file that cannot be removed does not end the loop, since increment()
        // resets ec before the next test.
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            if (!used.count(it->path().filename().string()) && fs::remove(it->path(), ec)) ++removed;
        }
        Log::Info("[Assets] package {}: {} cached files removed", package_->Name(), removed);
        Succeed();
    }
    std::shared_ptr<AssetPackage> package_;
    bool all_;
};

}  // namespace

std::string_view PlayModeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::EditorSimulation:
            return "editor simulation";
        case PlayMode::Offline:
            return "offline";
        case PlayMode::Host:
            return "host";
        case PlayMode::Web:
            return "web";
        case PlayMode::Custom:
            return "custom";
    }
    // Reached by a value that has no case above, such as a number cast to PlayMode.
    return "unknown";
}

// None means that Initialize() has not been called yet.
OperationStatus AssetPackage::InitStatus() const {
    return init_ ? init_->Status() : OperationStatus::None;
}

// Decides whether files may come from the download cache and whether their sha256 is checked on
// loading.
bool AssetPackage::IsRemoteMode() const {
    return params_.playMode == PlayMode::Host || params_.playMode == PlayMode::Web;
}

// May be called repeatedly: while an initialisation runs or after it succeeded, the same operation
// comes back and the new parameters are ignored. After a failure the new parameters replace the
// old ones and a fresh operation starts.
std::shared_ptr<AsyncOperation> AssetPackage::Initialize(PackageInitParameters params) {
    if (init_ && init_->Status() != OperationStatus::Failed) return init_;
    if (params.root.empty())
        params.root = params.playMode == PlayMode::EditorSimulation ? ContentPaths::SourcePackageDir(name_)
                                                                    : ContentPaths::BuiltPackageDir(name_);
    if (params.cacheRoot.empty()) params.cacheRoot = ContentPaths::CacheDir() / name_;
    // Stored before the operation starts, because InitOperation reads them from the package and
    // not from its own copy.
    params_ = std::move(params);
    init_ = std::make_shared<InitOperation>(weak_from_this());
    AssetPackages::Start(init_);
    return init_;
}

// Only an initialised package in a remote mode asks the host. Otherwise the local request answers,
// and both arguments have no effect.
std::shared_ptr<VersionRequest> AssetPackage::RequestVersion(bool appendTimeTicks, int timeoutSeconds) {
    std::shared_ptr<VersionRequest> request;
    if (IsRemoteMode() && InitStatus() == OperationStatus::Succeed)
        request = MakeRemoteVersionRequest(shared_from_this(), appendTimeTicks, timeoutSeconds);
    else
        request = std::make_shared<LocalVersionRequest>(shared_from_this());
    AssetPackages::Start(request);
    return request;
}

// Goes to the host only when the wanted version differs from the active one. Asking for the active
// version again takes the local path, which succeeds without a transfer.
std::shared_ptr<AsyncOperation> AssetPackage::UpdateManifest(const std::string& version, int timeoutSeconds) {
    std::shared_ptr<AsyncOperation> update;
    if (IsRemoteMode() && InitStatus() == OperationStatus::Succeed && version != Version())
        update = MakeRemoteManifestUpdate(shared_from_this(), version, timeoutSeconds);
    else
        update = std::make_shared<LocalManifestUpdate>(shared_from_this(), version);
    AssetPackages::Start(update);
    return update;
}

std::string AssetPackage::Version() const {
    return active_ ? active_->Version() : std::string();
}

// False for a refused key, an unknown location and a package that is not initialised alike. Only
// the refused key is logged, so probing for optional assets stays quiet.
bool AssetPackage::HasLocation(std::string_view location) const {
    if (!IsValidAssetKey(location)) {
        Log::Warning("[Assets] refused location \"{}\" of package {}: not a valid asset key",
                     Printable(location), name_);
        return false;
    }
    return active_ && InitStatus() == OperationStatus::Succeed && active_->Find(location);
}

// Tests neither the key nor the status; AssetHandle calls it after Resolve() has accepted the
// location.
const ManifestEntry* AssetPackage::FindEntry(std::string_view location) const {
    return active_ ? active_->Find(location) : nullptr;
}

// An empty result means failure, and error is then set. Entries are returned as copies, so a load
// spread over several frames does not depend on the active manifest staying the same.
std::vector<ManifestEntry> AssetPackage::Resolve(std::string_view location, bool group,
                                                 std::string& error) const {
    std::vector<ManifestEntry> entries;
    if (!active_ || InitStatus() != OperationStatus::Succeed) {
        error = fmt::format("package {} is not initialised", name_);
        return entries;
    }
    // The caller gets the same "asset not found" text as for a missing asset, with the key made
    // printable first. The log alone tells the two apart.
    if (!IsValidAssetKey(location)) {
        error = fmt::format("asset not found: {}:{}", name_, Printable(location));
        Log::Warning("[Assets] refused location \"{}\" of package {}: not a valid asset key; {}",
                     Printable(location), name_, error);
        return entries;
    }
    if (group) {
        for (const ManifestEntry* entry : active_->FindGroup(location)) entries.push_back(*entry);
    } else if (const ManifestEntry* entry = active_->Find(location)) {
        entries.push_back(*entry);
    }
    if (entries.empty()) {
        error = fmt::format("asset not found: {}:{}", name_, location);
        Log::Warning("[Assets] {}", error);
    }
    return entries;
}

// Returns the path to read, or nullopt when the file has yet to be downloaded. The shipped copy is
// tried first, then the cache; in the local modes the path is returned without a look at the disk,
// and a missing file shows up when it is read.
std::optional<fs::path> AssetPackage::LocalFile(const PackageFileRef& ref) const {
    if (!IsRemoteMode()) return params_.root / ref.file;
    if (builtin_) {
        // The name alone is not enough: a newer manifest may give the same name other contents, so
        // the shipped file serves only when the whole reference is equal.
        if (const PackageFileRef* own = builtin_->FindFile(ref.file); own && *own == ref)
            return params_.root / ref.file;
    }
    std::error_code ec;
    fs::path cached = CachedFilePath(ref);
    // A file cut short has the wrong size and counts as not downloaded. Damage that keeps the size
    // is caught by the hash in LoadEntry().
    if (fs::is_regular_file(cached, ec) && fs::file_size(cached, ec) == ref.size) return cached;
    return std::nullopt;
}

// Naming files by hash lets equal contents share one copy and lets old and new versions of a file
// lie side by side.
fs::path AssetPackage::CachedFilePath(const PackageFileRef& ref) const {
    return params_.cacheRoot / "files" / ref.sha256;
}

// Returns the kept asset or reads, checks and parses it. On failure it returns null with error set
// and keeps nothing, so a later call tries again.
AssetPtr AssetPackage::LoadEntry(const ManifestEntry& entry, std::string& error) {
    // The content hash is part of the key, so when a manifest gives "ui/a" new content, the
    // location loads afresh while holders of the earlier asset keep theirs.
    std::string key = entry.Location() + '#' + entry.content.sha256;
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    auto read = [&](const PackageFileRef& ref) -> std::optional<std::string> {
        auto path = LocalFile(ref);
        if (!path) {
            error =
                fmt::format("{}:{}: the file {} has not been downloaded", name_, entry.Location(), ref.file);
            return std::nullopt;
        }
        auto bytes = ReadFileBytes(*path);
        if (!bytes) {
            error = fmt::format("{}:{}: {} cannot be read", name_, entry.Location(), path->string());
            return std::nullopt;
        }
        // The size is compared first, so the costlier hash is computed only when the size fits.
        // The local modes compare the size alone.
        if (bytes->size() != ref.size || (IsRemoteMode() && Sha256Hex(*bytes) != ref.sha256)) {
            error = fmt::format("{}:{}: {} does not match the manifest's size and sha256", name_,
                                entry.Location(), path->string());
            return std::nullopt;
        }
        return bytes;
    };
    auto bytes = read(entry.content);
    if (!bytes) return nullptr;
    std::string texture;
    // An entry may have no texture, but one that is named and cannot be read fails the whole load.
    if (entry.texture) {
        auto pixels = read(*entry.texture);
        if (!pixels) return nullptr;
        texture = std::move(*pixels);
    }
    try {
        AssetPtr asset =
            AssetObject::Create(entry.Location(), entry.kind, std::move(*bytes), std::move(texture));
        loaded_.emplace(key, asset);
        return asset;
    } catch (const ManifestError& e) {
        // The messages made in Create() begin with the location, so only the package name goes in
        // front: "pkg:ui/a.json: not valid JSON (...)".
        error = fmt::format("{}:{}", name_, e.what());
        Log::Error("[Assets] {}", error);
        return nullptr;
    }
}

// The load methods below all end here. A synchronous load runs without a slice and so is done, or
// has failed, before the handle is returned; it never enters the AssetPackages queue, and its
// priority of 0 has no effect.
AssetHandlePtr AssetPackage::StartLoad(std::string_view location, AssetHandle::Mode mode, bool async,
                                       int priority) {
    auto handle = std::make_shared<AssetHandle>(shared_from_this(), std::string(location), mode, priority);
    if (async)
        AssetPackages::Start(handle);
    else
        handle->Run(nullptr);
    return handle;
}

AssetHandlePtr AssetPackage::Load(std::string_view location) {
    return StartLoad(location, AssetHandle::Mode::Asset, false, 0);
}
AssetHandlePtr AssetPackage::LoadAsync(std::string_view location, int priority) {
    return StartLoad(location, AssetHandle::Mode::Asset, true, priority);
}
// Loads just as Load() does, since Run() treats only All and Scene specially. The mode is
// recorded, and the sprites are read from the handle afterwards.
AssetHandlePtr AssetPackage::LoadSubAssets(std::string_view location) {
    return StartLoad(location, AssetHandle::Mode::SubAssets, false, 0);
}
AssetHandlePtr AssetPackage::LoadSubAssetsAsync(std::string_view location, int priority) {
    return StartLoad(location, AssetHandle::Mode::SubAssets, true, priority);
}
AssetHandlePtr AssetPackage::LoadAll(std::string_view location) {
    return StartLoad(location, AssetHandle::Mode::All, false, 0);
}
AssetHandlePtr AssetPackage::LoadAllAsync(std::string_view location, int priority) {
    return StartLoad(location, AssetHandle::Mode::All, true, priority);
}
// An entry of another kind fails the handle before its bytes are read.
AssetHandlePtr AssetPackage::LoadSceneAsync(std::string_view location, int priority) {
    return StartLoad(location, AssetHandle::Mode::Scene, true, priority);
}

// The downloader is returned without being started.
std::shared_ptr<PackageDownloader> AssetPackage::CreateDownloader(int maxConcurrent, int retries,
                                                                  int timeoutSeconds) {
    return std::make_shared<PackageDownloader>(shared_from_this(), maxConcurrent, retries, timeoutSeconds);
}

// Keeps the files named by the manifest that is current when the operation runs, not when this is
// called.
std::shared_ptr<AsyncOperation> AssetPackage::ClearUnusedCache() {
    auto op = std::make_shared<ClearCacheOperation>(shared_from_this(), false);
    AssetPackages::Start(op);
    return op;
}

// Assets already loaded stay in memory; only later reads from the cache find their files gone.
std::shared_ptr<AsyncOperation> AssetPackage::ClearAllCache() {
    auto op = std::make_shared<ClearCacheOperation>(shared_from_this(), true);
    AssetPackages::Start(op);
    return op;
}

// Loads synchronously and returns a copy of the JSON, so the caller may change it without touching
// the shared asset.
std::optional<nlohmann::json> AssetPackage::LoadDocument(std::string_view location, std::string& error) {
    auto handle = Load(location);
    if (!handle->Succeeded()) {
        error = handle->Error();
        return std::nullopt;
    }
    AssetPtr asset = handle->Asset();
    // Sheets and atlases hold JSON too, but are refused here along with the kinds that have none.
    if (asset->Kind() != AssetKind::Template && asset->Kind() != AssetKind::Scene &&
        asset->Kind() != AssetKind::Config) {
        error = fmt::format("{}:{}: a {} asset is not a document", name_, asset->Location(),
                            AssetKindName(asset->Kind()));
        return std::nullopt;
    }
    return asset->Json();
}

}  // namespace plat

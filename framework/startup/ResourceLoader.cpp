/*
 * Loads assets by bundle and path and hands them on only when their kind suits the request. The
 * typed loaders are thin wrappers that choose a kind list and pass it to shared helpers, which
 * find the package, load, and filter the outcome. Direct and async forms use the same filters, so
 * they agree on what counts as found. Failure is reported through an empty value, null for single
 * assets and nullopt for lists and sprites, and it is left to the caller whether to log it.
 */
#include "framework/startup/ResourceLoader.hpp"

#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/AssetTasks.hpp"
#include "platform/core/Log.hpp"

#include <algorithm>

namespace ore {
namespace {

using plat::AssetKind;

// An empty kind list accepts every kind, but a null asset is rejected even then.
bool KindIn(const plat::AssetPtr& a, const std::vector<AssetKind>& kinds) {
    return a && (kinds.empty() || std::find(kinds.begin(), kinds.end(), a->Kind()) != kinds.end());
}

// Sheets and configuration assets also pass as text, so a text request can return any of these
// three kinds.
const std::vector<AssetKind> kText{AssetKind::Text, AssetKind::Sheet, AssetKind::Config};
const std::vector<AssetKind> kConfig{AssetKind::Config};
const std::vector<AssetKind> kTemplate{AssetKind::Template};
// A sprite request accepts a plain texture or a whole atlas. Single sprites inside an atlas go
// through LoadAtlasSprite.
const std::vector<AssetKind> kSprite{AssetKind::Texture, AssetKind::Atlas};
const std::vector<AssetKind> kTexture{AssetKind::Texture};
// Audio is matched as Binary, so the filter cannot tell it from other binary data.
const std::vector<AssetKind> kAudio{AssetKind::Binary};

// Asking HasPackage first makes an unknown bundle an ordinary null result that each caller tests
// for.
std::shared_ptr<plat::AssetPackage> Find(const std::string& bundle) {
    return plat::AssetPackages::HasPackage(bundle) ? plat::AssetPackages::FindPackage(bundle) : nullptr;
}

// A failed load and an asset of the wrong kind both give null, so the caller cannot tell them
// apart.
plat::AssetPtr Pick(const plat::AssetHandlePtr& handle, const std::vector<AssetKind>& kinds) {
    if (!handle || !handle->Succeeded()) return nullptr;
    plat::AssetPtr a = handle->Asset();
    return KindIn(a, kinds) ? a : nullptr;
}

// Nullopt means the load itself failed. After a successful load, an asset of the wrong kind leaves
// a null in its place, so positions still match the package's list: Text, Texture, Text filtered
// by kText gives asset, null, asset. Callers must check each element.
std::optional<std::vector<plat::AssetPtr>> PickAll(const plat::AssetHandlePtr& handle,
                                                   const std::vector<AssetKind>& kinds) {
    if (!handle || !handle->Succeeded()) return std::nullopt;
    std::vector<plat::AssetPtr> out;
    for (const auto& a : handle->AllAssets()) out.push_back(KindIn(a, kinds) ? a : nullptr);
    return out;
}

plat::AssetPtr LoadKinds(const std::string& bundle, const std::string& path,
                         const std::vector<AssetKind>& kinds) {
    auto package = Find(bundle);
    return package ? Pick(package->Load(path), kinds) : nullptr;
}

// The arguments are taken by value because the coroutine still needs the kinds after the wait,
// when the caller's own objects may be gone.
plat::Task<plat::AssetPtr> LoadKindsAsync(std::string bundle, std::string path,
                                          std::vector<AssetKind> kinds) {
    auto package = Find(bundle);
    // An unknown bundle finishes without suspending.
    if (!package) co_return nullptr;
    auto handle = co_await plat::AsTask(package->LoadAsync(path, 0));
    co_return Pick(handle, kinds);
}

}  // namespace

plat::AssetPtr ResourceLoader::LoadAny(const std::string& bundle, const std::string& path, Kinds kinds) {
    // The kinds are copied into a vector, the form the shared helpers take. Passing none turns the
    // kind filter off.
    return LoadKinds(bundle, path, std::vector<AssetKind>(kinds));
}

// Takes a vector instead of Kinds so that the task owns its list while it waits.
plat::Task<plat::AssetPtr> ResourceLoader::LoadAnyAsync(std::string bundle, std::string path,
                                                        std::vector<AssetKind> kinds) {
    return LoadKindsAsync(std::move(bundle), std::move(path), std::move(kinds));
}

// No kind filter applies here: the path selects the containing asset and the file name selects the
// sprite in it. An unknown bundle or a failed load gives nullopt before the name is looked up.
std::optional<plat::Sprite> ResourceLoader::LoadSubAssetAny(const std::string& bundle,
                                                            const std::string& path,
                                                            const std::string& file) {
    auto package = Find(bundle);
    if (!package) return std::nullopt;
    auto handle = package->LoadSubAssets(path);
    if (!handle->Succeeded()) return std::nullopt;
    return handle->SubAsset(file);
}

plat::Task<std::optional<plat::Sprite>> ResourceLoader::LoadSubAssetAnyAsync(std::string bundle,
                                                                             std::string path,
                                                                             std::string file) {
    auto package = Find(bundle);
    if (!package) co_return std::nullopt;
    auto handle = co_await plat::AsTask(package->LoadSubAssetsAsync(path, 0));
    // The handle is tested for null as well as for success, as Pick and PickAll also do.
    if (!handle || !handle->Succeeded()) co_return std::nullopt;
    co_return handle->SubAsset(file);
}

// Nullopt covers an unknown bundle and a failed load; a list that comes back may still hold nulls
// for assets of other kinds.
std::optional<std::vector<plat::AssetPtr>> ResourceLoader::LoadAllAny(const std::string& bundle,
                                                                      const std::string& path, Kinds kinds) {
    auto package = Find(bundle);
    if (!package) return std::nullopt;
    return PickAll(package->LoadAll(path), std::vector<AssetKind>(kinds));
}

plat::Task<std::optional<std::vector<plat::AssetPtr>>> ResourceLoader::LoadAllAnyAsync(
    std::string bundle, std::string path, std::vector<AssetKind> kinds) {
    auto package = Find(bundle);
    if (!package) co_return std::nullopt;
    auto handle = co_await plat::AsTask(package->LoadAllAsync(path, 0));
    // The kinds parameter lives in the coroutine frame, so it is still valid here after the wait.
    co_return PickAll(handle, kinds);
}

plat::AssetPtr ResourceLoader::LoadSO(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kConfig);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadSOAsync(std::string b, std::string p) {
    // The strings can be moved because these are the wrapper's own copies. The shared kind list is
    // copied into the task's parameter and stays unchanged for later calls.
    return LoadKindsAsync(std::move(b), std::move(p), kConfig);
}
std::optional<std::vector<plat::AssetPtr>> ResourceLoader::LoadAllSO(const std::string& b,
                                                                     const std::string& p) {
    // The direct list form takes Kinds, so the kind is spelled out here, while the async form can
    // pass kConfig.
    return LoadAllAny(b, p, {AssetKind::Config});
}
plat::Task<std::optional<std::vector<plat::AssetPtr>>> ResourceLoader::LoadAllSOAsync(std::string b,
                                                                                      std::string p) {
    return LoadAllAnyAsync(std::move(b), std::move(p), kConfig);
}

plat::AssetPtr ResourceLoader::LoadTextAsset(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kText);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadTextAssetAsync(std::string b, std::string p) {
    return LoadKindsAsync(std::move(b), std::move(p), kText);
}

// Conversion goes through the panel pool's cache, so a prefab and a panel made from the same asset
// share one template, and changing it affects both. A null asset from the filter comes back as a
// null template.
std::shared_ptr<plat::Template> ResourceLoader::LoadPrefab(const std::string& b, const std::string& p) {
    return PackagePanelLoaderPool::TemplateOf(LoadKinds(b, p, kTemplate));
}
plat::Task<std::shared_ptr<plat::Template>> ResourceLoader::LoadPrefabAsync(std::string b, std::string p) {
    // This wrapper is a coroutine itself because the asset must be converted after the wait; the
    // other async wrappers just return the inner task.
    plat::AssetPtr asset = co_await LoadKindsAsync(std::move(b), std::move(p), kTemplate);
    co_return PackagePanelLoaderPool::TemplateOf(asset);
}

// Materials use the same kind as LoadSO, so any configuration asset at the path is accepted, and
// the caller has to check that its content fits.
plat::AssetPtr ResourceLoader::LoadMaterial(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kConfig);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadMaterialAsync(std::string b, std::string p) {
    return LoadKindsAsync(std::move(b), std::move(p), kConfig);
}
plat::AssetPtr ResourceLoader::LoadSprite(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kSprite);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadSpriteAsync(std::string b, std::string p) {
    return LoadKindsAsync(std::move(b), std::move(p), kSprite);
}
// Stricter than LoadSprite: an atlas at the path gives null here.
plat::AssetPtr ResourceLoader::LoadTexture2D(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kTexture);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadTexture2DAsync(std::string b, std::string p) {
    return LoadKindsAsync(std::move(b), std::move(p), kTexture);
}
plat::AssetPtr ResourceLoader::LoadAudio(const std::string& b, const std::string& p) {
    return LoadKinds(b, p, kAudio);
}
plat::Task<plat::AssetPtr> ResourceLoader::LoadAudioAsync(std::string b, std::string p) {
    return LoadKindsAsync(std::move(b), std::move(p), kAudio);
}
// The path names the atlas and the last argument the sprite within it.
std::optional<plat::Sprite> ResourceLoader::LoadAtlasSprite(const std::string& b, const std::string& p,
                                                            const std::string& f) {
    return LoadSubAssetAny(b, p, f);
}
plat::Task<std::optional<plat::Sprite>> ResourceLoader::LoadAtlasSpriteAsync(std::string b, std::string p,
                                                                             std::string f) {
    return LoadSubAssetAnyAsync(std::move(b), std::move(p), std::move(f));
}

// Only writes a warning. None of the loaders here call it, so a caller that treats a missing asset
// as acceptable reports it itself.
void ResourceLoader::LogMissing(const std::string& bundle, const std::string& path) {
    plat::Log::Warning("optional asset not found: {}:{}", bundle, path);
}

}  // namespace ore

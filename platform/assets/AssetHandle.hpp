#pragma once
// A load from a package: one asset, the sub-assets (atlas sprites) of one asset, every asset stored with a
// location (its group: the assets of the same folder), or a scene document. A synchronous load returns a
// handle that is already done; an asynchronous one is done on a later frame (AssetPackages::Update). A handle
// that failed has no asset and says why in Error() ("asset not found: DefaultPackage:Assets/...").
#include "platform/assets/AssetObject.hpp"
#include "platform/assets/AsyncOperation.hpp"
#include "platform/assets/PackageManifest.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AssetPackage;

class AssetHandle final : public AsyncOperation {
public:
    enum class Mode { Asset, SubAssets, All, Scene };

    const std::string& Location() const { return location_; }
    Mode LoadMode() const { return mode_; }
    // The asset at the location (also for the sub-asset and load-all forms); nullptr unless succeeded.
    AssetPtr Asset() const { return asset_; }
    // The atlas sprite of that name; nullopt when the asset is no atlas or has no such sprite.
    std::optional<Sprite> SubAsset(std::string_view name) const;
    // Every sprite of the atlas, by name.
    std::vector<Sprite> SubAssets() const;
    // Load-all: every asset of the location's group in location order; the other forms: the one asset.
    const std::vector<AssetPtr>& AllAssets() const { return all_; }

    AssetHandle(std::shared_ptr<AssetPackage> package, std::string location, Mode mode, int priority);

private:
    friend class AssetPackage;
    void OnUpdate(const OperationSlice& slice) override { Run(&slice); }
    // Loads until done, or (with a slice) until the slice has expired between two assets.
    void Run(const OperationSlice* slice);

    std::shared_ptr<AssetPackage> package_;
    std::string location_;
    Mode mode_;
    bool resolved_ = false;
    std::vector<ManifestEntry> pending_;
    size_t next_ = 0;
    AssetPtr asset_;
    std::vector<AssetPtr> all_;
};

using AssetHandlePtr = std::shared_ptr<AssetHandle>;

}  // namespace plat

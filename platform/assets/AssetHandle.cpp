/*
 * Loads the entries a location resolves to, one after another, then picks the one that Asset()
 * returns. The first run asks the package for the entries; a later run goes on at next_, so a
 * sliced load can spread over several updates. Sprite lookups read the picked asset, so they yield
 * nothing before that.
 */
#include "platform/assets/AssetHandle.hpp"

#include "platform/assets/AssetPackage.hpp"

namespace plat {

AssetHandle::AssetHandle(std::shared_ptr<AssetPackage> package, std::string location, Mode mode, int priority)
    : AsyncOperation(priority), package_(std::move(package)), location_(std::move(location)), mode_(mode) {}

std::optional<Sprite> AssetHandle::SubAsset(std::string_view name) const {
    if (!asset_) return std::nullopt;
    auto rect = asset_->FindSprite(name);
    if (!rect) return std::nullopt;
    return Sprite{std::string(name), *rect, asset_};
}

std::vector<Sprite> AssetHandle::SubAssets() const {
    std::vector<Sprite> sprites;
    if (!asset_) return sprites;
    for (const auto& [name, rect] : asset_->Sprites()) sprites.push_back(Sprite{name, rect, asset_});
    return sprites;
}

void AssetHandle::Run(const OperationSlice* slice) {
    if (!resolved_) {
        resolved_ = true;
        std::string error;
        pending_ = package_->Resolve(location_, mode_ == Mode::All, error);
        if (pending_.empty()) {
            Fail(std::move(error));
            return;
        }
        if (mode_ == Mode::Scene && pending_.front().kind != AssetKind::Scene) {
            Fail("not a scene: " + package_->Name() + ":" + location_);
            return;
        }
    }
    while (next_ < pending_.size()) {
        std::string error;
        AssetPtr asset = package_->LoadEntry(pending_[next_], error);
        if (!asset) {
            // AllAssets() shows no partial group after a failure; the package still keeps the
            // members that did load.
            all_.clear();
            Fail(std::move(error));
            return;
        }
        all_.push_back(asset);
        ++next_;
        SetProgress(static_cast<float>(next_) / static_cast<float>(pending_.size()));
        // Tested after an asset is stored, so an expired slice still loads one asset per run.
        if (next_ < pending_.size() && slice && slice->Expired()) return;
    }
    // The asset at the location itself: the only one, or the member of the group that holds the location.
    const ManifestEntry* own = package_->FindEntry(location_);
    // all_ runs parallel to pending_, so one index serves both.
    for (size_t i = 0; i < pending_.size() && own; ++i)
        if (pending_[i].Location() == own->Location()) asset_ = all_[i];
    if (!asset_) asset_ = all_.front();
    Succeed();
}

}  // namespace plat

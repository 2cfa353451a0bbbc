/*
 * Builds a lookup from sprite key to sprite that loads the atlas on demand from a package.
 */
#include "platform/ui/PackageSprites.hpp"

namespace plat {

Image::SpriteResolver PackageSpriteResolver(const std::shared_ptr<AssetPackage>& package) {
    std::weak_ptr<AssetPackage> weak = package;
    return [weak](const std::string& key) -> std::optional<Sprite> {
        // Splits at the last slash: "ui/icons/star" loads "ui/icons" and asks it for "star".
        // Either part being empty gives nullopt.
        const size_t slash = key.rfind('/');
        std::shared_ptr<AssetPackage> p = weak.lock();
        if (!p || slash == std::string::npos || slash == 0 || slash + 1 == key.size()) return std::nullopt;
        AssetHandlePtr handle = p->LoadSubAssets(std::string_view(key).substr(0, slash));
        if (!handle || !handle->Asset()) return std::nullopt;
        return handle->SubAsset(std::string_view(key).substr(slash + 1));
    };
}

}  // namespace plat

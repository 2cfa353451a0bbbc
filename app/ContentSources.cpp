/*
 * Connects Benrow's sheet loading to the package's text assets: a requested location is loaded as
 * text and returned as its own string, or as nullopt without an asset.
 */
#include "ContentSources.hpp"

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "framework/startup/ResourceLoader.hpp"

#include <optional>
#include <string>

namespace ore::app {

void InstallContentSources() {
    Benrow::SetLoader(AssetSheetLoader([](std::string_view location) -> std::optional<std::string> {
        plat::AssetPtr asset = ResourceLoader::LoadTextAsset("DefaultPackage", std::string(location));
        if (!asset) return std::nullopt;
        return std::string(asset->Text());
    }));
}

}  // namespace ore::app

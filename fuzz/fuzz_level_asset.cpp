// Level assets: the bytes of the first level file are loaded as the package loads a configuration asset, then
// the content check reads the level with the shipped sheets. Loading fails only with ManifestError; the check
// never throws, whatever the level holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/AssetObject.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "tools/contentcheck/ContentCheck.hpp"

namespace {

const std::string kLevel = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_01.asset";

const ore::contentcheck::ContentPackage& Shipped() {
    static const ore::contentcheck::ContentPackage package = ore::contentcheck::ContentPackage::LoadDirectory(
        std::string(ORE_SOURCE_DIR) + "/content/packages/DefaultPackage");
    return package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const plat::AssetObject> asset;
    try {
        asset = plat::AssetObject::Create(kLevel, plat::AssetKind::Config,
                                          std::string(reinterpret_cast<const char*>(data), size));
    } catch (const plat::ManifestError&) {
        return 0;  // refused, named
    }
    ore::contentcheck::ContentPackage package = Shipped();
    package.assets[kLevel] = asset->Json();
    (void)ore::contentcheck::Check(package);
    return 0;
}

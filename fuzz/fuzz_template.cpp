// Templates: the bytes are loaded as the package loads a template, then built into an object tree. Loading
// fails only with ManifestError, building only with the document's DocumentError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/AssetObject.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Template.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const plat::AssetObject> asset;
    try {
        asset = plat::AssetObject::Create("Assets/Fuzz/Unit.template", plat::AssetKind::Template,
                                          std::string(reinterpret_cast<const char*>(data), size));
    } catch (const plat::ManifestError&) {
        return 0;
    }
    try {
        (void)plat::Template::FromDocument(asset->Json(), "Assets/Fuzz/Unit.template");
    } catch (const plat::DocumentError&) {
    }
    return 0;
}

// The asset manifest: a manifest is read or refused with ManifestError naming its file, never another error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/PackageManifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const plat::PackageManifest manifest = plat::PackageManifest::Parse(text, "fuzz/manifest.json");
        (void)plat::PackageManifest::Parse(manifest.ToText(), "fuzz/again.json");
    } catch (const plat::ManifestError&) {
        // refused, named
    }
    return 0;
}

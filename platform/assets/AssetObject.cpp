/*
 * Builds a loaded asset in one call: sprite table for an atlas, parsed and shape-checked document
 * for the JSON kinds, then the raw bytes. A failed check throws before anything is returned, so no
 * half-made asset gets out.
 */
#include "platform/assets/AssetObject.hpp"

#include "platform/assets/PackageManifest.hpp"
#include "platform/core/JsonDepth.hpp"

#include <fmt/format.h>

namespace plat {

std::shared_ptr<const AssetObject> AssetObject::Create(std::string location, AssetKind kind,
                                                       std::string bytes, std::string textureBytes) {
    // make_shared cannot reach the private constructor.
    std::shared_ptr<AssetObject> asset(new AssetObject());
    asset->location_ = std::move(location);
    asset->kind_ = kind;
    if (kind == AssetKind::Atlas) {
        asset->sprites_ = ParseAtlasTable(bytes, asset->location_);
    }
    if (IsJsonKind(kind)) {
        try {
            // Comes before the parse, so a text nested too deep is refused before a document is
            // built.
            CheckJsonDepth(bytes);
            asset->json_ = nlohmann::json::parse(bytes);
        } catch (const std::exception& e) {  // also a number past its type's range and a text nested too deep
            throw ManifestError(fmt::format("{}: not valid JSON ({})", asset->location_, e.what()));
        }
        bool array = kind == AssetKind::Sheet;
        if (array ? !asset->json_.is_array() : !asset->json_.is_object())
            throw ManifestError(fmt::format("{}: a {} must be a JSON {}", asset->location_,
                                            AssetKindName(kind), array ? "array" : "object"));
        if (kind == AssetKind::Config) {
            auto type = asset->json_.find("$type");
            // A missing or non-string "$type" is no error; the type name stays empty.
            if (type != asset->json_.end() && type->is_string()) asset->typeName_ = type->get<std::string>();
        }
    }
    // Moved last, because the parsing above still reads the bytes.
    asset->bytes_ = std::move(bytes);
    asset->textureBytes_ = std::move(textureBytes);
    return asset;
}

std::optional<SpriteRect> AssetObject::FindSprite(std::string_view name) const {
    // The map's default comparison takes only std::string keys, hence the copy.
    auto it = sprites_.find(std::string(name));
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

}  // namespace plat

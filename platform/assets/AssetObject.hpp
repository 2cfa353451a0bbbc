#pragma once
// One loaded asset: its bytes and, for the JSON kinds, the parsed document. Immutable once made and shared
// (std::shared_ptr<const AssetObject>): a package keeps what it loaded for the rest of the process, so
// loading the same asset again costs nothing. A configuration asset carries its record type ("$type"); game
// code maps the JSON onto its own records. An atlas carries its sprite table and, when it has pixels, the PNG
// bytes.
#include "platform/assets/AssetKind.hpp"
#include "platform/assets/AtlasTable.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class AssetObject {
public:
    // Parses what the kind needs; ManifestError naming the location when the bytes are not what the kind
    // says.
    static std::shared_ptr<const AssetObject> Create(std::string location, AssetKind kind, std::string bytes,
                                                     std::string textureBytes = {});

    const std::string& Location() const { return location_; }
    AssetKind Kind() const { return kind_; }
    // The "$type" of a configuration asset, else empty.
    const std::string& TypeName() const { return typeName_; }
    const std::string& Bytes() const { return bytes_; }
    std::string_view Text() const { return bytes_; }
    bool HasJson() const { return IsJsonKind(kind_); }
    // The parsed document (null for kinds that are not JSON).
    const nlohmann::json& Json() const { return json_; }

    // Atlas sprites by name (empty for other kinds) and the atlas image (empty when it has none). A texture
    // asset's image is its Bytes().
    const std::map<std::string, SpriteRect>& Sprites() const { return sprites_; }
    std::optional<SpriteRect> FindSprite(std::string_view name) const;
    const std::string& TextureBytes() const { return kind_ == AssetKind::Texture ? bytes_ : textureBytes_; }

private:
    AssetObject() = default;

    std::string location_;
    AssetKind kind_ = AssetKind::Binary;
    std::string typeName_;
    std::string bytes_;
    std::string textureBytes_;
    nlohmann::json json_;
    std::map<std::string, SpriteRect> sprites_;
};

using AssetPtr = std::shared_ptr<const AssetObject>;

// A sprite of an atlas (a sub-asset): its name, rectangle and the atlas that holds its pixels.
struct Sprite {
    std::string name;
    SpriteRect rect;
    AssetPtr atlas;
};

}  // namespace plat

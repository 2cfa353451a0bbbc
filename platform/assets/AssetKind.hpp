#pragma once
// What an asset holds, as the package builder records it in the manifest ("kind"):
//   sheet     a JSON array of row objects
//   config    a JSON object; a configuration asset names its record type in a "$type" member
//   template  a JSON object tree of scene objects (".template")
//   scene     a JSON scene document (".scene")
//   atlas     "<Name>.atlas.json": sprite name -> rectangle, with the optional pixels "<Name>.png" beside it
//   texture   an image file (".png", ".jpg")
//   text      any other UTF-8 text
//   binary    anything else
#include <optional>
#include <string_view>

namespace plat {

enum class AssetKind { Sheet, Config, Template, Scene, Atlas, Texture, Text, Binary };

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);
// The kinds whose bytes are a JSON document (loaded assets carry the parsed value).
bool IsJsonKind(AssetKind kind);

}  // namespace plat

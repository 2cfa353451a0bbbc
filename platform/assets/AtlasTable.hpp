#pragma once
// The sprite table of an atlas ("<Name>.atlas.json"): sprite name -> rectangle in pixels of the atlas image,
// origin top-left.
//   { "sprites": { "icon_gold": { "x": 0, "y": 0, "w": 64, "h": 64 }, ... } }
// The image ("<Name>.png") is optional; a sprite without pixels is drawn as a placeholder.
#include <map>
#include <string>
#include <string_view>

namespace plat {

struct SpriteRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SpriteRect&) const = default;
};

// Throws ManifestError naming `source` when the table is malformed.
std::map<std::string, SpriteRect> ParseAtlasTable(std::string_view bytes, const std::string& source);

}  // namespace plat

#pragma once
// The art pipeline: every folder of the art tree (content/art/<Atlas>/*.svg) becomes one atlas, written to
// the output folder as "<Atlas>.png" (the pixels, rasterised by rsvg-convert) and "<Atlas>.atlas.json"
// (sprite name
// -> rectangle, the table platform/assets reads). The sprite name is the SVG's file name without ".svg"; its
// size in pixels is the root element's width and height.
//
// Checks (each failure throws AtlasError naming the file): the root is an <svg> with a positive width and
// height; every colour written as #rgb or #rrggbb is one of the palette (content/art/palette.txt, one
// "#rrggbb name" per line); no two sprites of an atlas share an element id (they end up in one document).
// Sprites are packed into shelves of a fixed width with a transparent gutter, so the same sources always give
// the same rectangles. Outputs whose sources did not change are not rewritten.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ore::tools {

class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AtlasSprite {
    std::string name;
    std::filesystem::path file;
    int w = 0, h = 0;
    int x = 0, y = 0;  // placed by PackSprites
};

struct AtlasBuildOptions {
    std::filesystem::path artDir;
    std::filesystem::path outDir;
    std::string rasteriser = "rsvg-convert";
};

// The palette colours, lower-case "#rrggbb".
std::vector<std::string> ReadPalette(const std::filesystem::path& file);
// Places the sprites (largest first, in shelves of `width` pixels, `gutter` pixels apart); returns the atlas
// height.
int PackSprites(std::vector<AtlasSprite>& sprites, int width, int gutter);
// Builds every atlas of the art folder; returns the atlas names built.
std::vector<std::string> BuildAtlases(const AtlasBuildOptions& options);

}  // namespace ore::tools

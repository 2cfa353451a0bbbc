#pragma once
// Screens set a looked-up sprite only when it was found: a sprite missing from the atlas keeps the image's
// picture (the template's), so a gap in the art never leaves an empty box. The loader has logged the miss.
#include "platform/ui/Image.hpp"

#include <optional>
#include <utility>

namespace ore {

inline void ShowSprite(plat::Image* image, std::optional<plat::Sprite> sprite) {
    if (image && sprite) image->SetSprite(std::move(sprite));
}

}  // namespace ore

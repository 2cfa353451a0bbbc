#pragma once
// Sprites of images from an asset package: the key "<atlas location>/<sprite name>" names the atlas by its
// location and the sprite inside it. The start-up installs it once the default package is ready:
//     plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(package));
// A missing atlas or sprite gives nullopt (the image draws its placeholder). The package is held weakly.
#include "platform/assets/AssetPackage.hpp"
#include "platform/ui/Image.hpp"

namespace plat {

Image::SpriteResolver PackageSpriteResolver(const std::shared_ptr<AssetPackage>& package);

}  // namespace plat

#pragma once
// Animator controllers from an asset package: a controller's location is a configuration asset of the package
// (an "AnimatorController" document), read once and shared by every animator that names it. The start-up
// installs it once the default package is ready:
//     plat::Animator::SetControllerResolver(plat::PackageControllers(package));
// A location the package does not have, or that is no JSON asset, gives nullptr (the animator logs it); a
// controller document that does not hold throws (AnimatorController::FromJson). The package is held weakly.
#include "platform/anim/Animator.hpp"
#include "platform/assets/AssetPackage.hpp"

#include <memory>

namespace plat {

Animator::ControllerResolver PackageControllers(const std::shared_ptr<AssetPackage>& package);

}  // namespace plat

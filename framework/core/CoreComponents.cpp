/*
 * Binds two component classes to the "$type" strings that documents carry, so renaming a class
 * must leave its string unchanged.
 */
#include "framework/core/CoreComponents.hpp"

#include "framework/core/MobileRenderTextureSetup.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace ore {

void RegisterCoreComponents() {
    plat::ComponentRegistry::Register<Updatable>("Updatable");
    plat::ComponentRegistry::Register<MobileRenderTextureSetup>("MobileRenderTextureSetup");
}

}  // namespace ore

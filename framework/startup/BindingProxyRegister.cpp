/*
 * Ties string names to AsyncSpriteLoader members in the binding factory; the compiler checks the
 * member pointers but not the strings, which bindings have to match.
 */
#include "framework/startup/BindingProxyRegister.hpp"

#include "framework/utils/AsyncSpriteLoader.hpp"
#include "platform/windows/BindingProxyFactory.hpp"

namespace ore {

void BindingProxyRegister::RegisterAssetPackageAccessors() {
    plat::BindingProxyFactory::Register("defaultSprite", &AsyncSpriteLoader::defaultSprite);
    plat::BindingProxyFactory::Register("defaultMaterial", &AsyncSpriteLoader::defaultMaterial);
    plat::BindingProxyFactory::Register("spritePath", &AsyncSpriteLoader::spritePath);
}

}  // namespace ore

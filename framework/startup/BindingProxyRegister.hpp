#pragma once
// The binding accessors registered before the first scene loads: the asset-package ones for the data-bound
// image loader (defaultSprite, defaultMaterial, spritePath). Members are taken by pointer, so a missing
// member is a build error rather than a start-up error.
namespace ore {

class BindingProxyRegister {
public:
    static void RegisterAssetPackageAccessors();
};

}  // namespace ore

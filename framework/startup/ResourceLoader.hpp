#pragma once
// The game's one facade for loading assets from a named package by full location ("DefaultPackage",
// "Assets/MorvaneAssets/Packages/Sheets/Config_TbDataConfig.json"). Immediate forms return the asset, or
// nullptr / nullopt when the package or the asset is missing or of another kind; task forms complete with the
// same (at once when the package is missing). The package keeps what it loads; this class keeps nothing.
// Kinds per typed form:
//   LoadTextAsset  any text (text, sheet and configuration files)    LoadPrefab     a template
//   LoadSO         a configuration asset                             LoadMaterial   a configuration asset
//   LoadSprite     a texture or an atlas                             LoadTexture2D  a texture
//   LoadAudio      a binary asset                                    LoadAtlasSprite a sprite of an atlas
// Callers that cannot go on without the asset use Require, which raises "asset not found: {package}:{path}";
// optional assets are only logged. Main thread only.
#include "platform/assets/AssetHandle.hpp"
#include "platform/assets/AssetObject.hpp"
#include "platform/core/Task.hpp"
#include "platform/scene/Template.hpp"

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ore {

class AssetNotFoundError : public std::runtime_error {
public:
    AssetNotFoundError(const std::string& bundle, const std::string& path)
        : std::runtime_error("asset not found: " + bundle + ":" + path) {}
};

class ResourceLoader {
public:
    using Kinds = std::initializer_list<plat::AssetKind>;

    // The asset at path when it is of one of the kinds (any kind when empty).
    static plat::AssetPtr LoadAny(const std::string& bundle, const std::string& path, Kinds kinds = {});
    static plat::Task<plat::AssetPtr> LoadAnyAsync(std::string bundle, std::string path,
                                                   std::vector<plat::AssetKind> kinds = {});
    static std::optional<plat::Sprite> LoadSubAssetAny(const std::string& bundle, const std::string& path,
                                                       const std::string& file);
    static plat::Task<std::optional<plat::Sprite>> LoadSubAssetAnyAsync(std::string bundle, std::string path,
                                                                        std::string file);
    // Every asset stored with the location; an element of another kind is nullptr. nullopt when the package
    // is missing or nothing is stored there.
    static std::optional<std::vector<plat::AssetPtr>> LoadAllAny(const std::string& bundle,
                                                                 const std::string& path, Kinds kinds = {});
    static plat::Task<std::optional<std::vector<plat::AssetPtr>>> LoadAllAnyAsync(
        std::string bundle, std::string path, std::vector<plat::AssetKind> kinds = {});

    static plat::AssetPtr LoadSO(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadSOAsync(std::string bundle, std::string path);
    static std::optional<std::vector<plat::AssetPtr>> LoadAllSO(const std::string& bundle,
                                                                const std::string& path);
    static plat::Task<std::optional<std::vector<plat::AssetPtr>>> LoadAllSOAsync(std::string bundle,
                                                                                 std::string path);

    static plat::AssetPtr LoadTextAsset(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadTextAssetAsync(std::string bundle, std::string path);
    static std::shared_ptr<plat::Template> LoadPrefab(const std::string& bundle, const std::string& path);
    static plat::Task<std::shared_ptr<plat::Template>> LoadPrefabAsync(std::string bundle, std::string path);
    static plat::AssetPtr LoadMaterial(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadMaterialAsync(std::string bundle, std::string path);
    static plat::AssetPtr LoadSprite(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadSpriteAsync(std::string bundle, std::string path);
    static plat::AssetPtr LoadTexture2D(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadTexture2DAsync(std::string bundle, std::string path);
    static plat::AssetPtr LoadAudio(const std::string& bundle, const std::string& path);
    static plat::Task<plat::AssetPtr> LoadAudioAsync(std::string bundle, std::string path);
    static std::optional<plat::Sprite> LoadAtlasSprite(const std::string& bundle, const std::string& path,
                                                       const std::string& file);
    static plat::Task<std::optional<plat::Sprite>> LoadAtlasSpriteAsync(std::string bundle, std::string path,
                                                                        std::string file);

    // The value when present; AssetNotFoundError otherwise.
    template <typename T>
    static T Require(T value, const std::string& bundle, const std::string& path) {
        if (!value) throw AssetNotFoundError(bundle, path);
        return value;
    }
    // Logs a missing optional asset ("optional asset not found: ...") and passes the value on.
    template <typename T>
    static T Optional(T value, const std::string& bundle, const std::string& path) {
        if (!value) LogMissing(bundle, path);
        return value;
    }

private:
    static void LogMissing(const std::string& bundle, const std::string& path);
};

}  // namespace ore

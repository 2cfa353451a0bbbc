#pragma once
// A data-bound image's sprite by name: a component that shows `defaultSprite` (and `defaultMaterial`) at once
// and loads "<spritePath>/<name>.png" (".png" is not added when the name already has it) asynchronously from
// the default package, showing it when the load succeeds. Only the load for the current name may apply: a
// load that finishes after the name changed (or after it was started again) is dropped, whatever the order
// loads finish in. An empty name shows no sprite and no material. The image is `target`, or the ISpriteImage
// on the same object when the component is enabled without one. Loads stop with the component.
// Main thread only.
#include <cstdint>
#include <string>

#include "platform/assets/AssetObject.hpp"
#include "platform/core/Task.hpp"
#include "platform/scene/Component.hpp"

namespace ore {

// What the loader draws into: the image widget of the UI module implements it.
class ISpriteImage {
public:
    virtual ~ISpriteImage() = default;
    // nullptr: no sprite.
    virtual void SetSprite(plat::AssetPtr sprite) = 0;
    // Empty: no material.
    virtual void SetMaterial(const std::string& material) = 0;
};

class AsyncSpriteLoader final : public plat::Component {
public:
    ISpriteImage* target = nullptr;
    plat::AssetPtr defaultSprite;
    std::string defaultMaterial;
    std::string spritePath;

    const std::string& SpriteName() const { return spriteName; }
    // A different name is stored and, with a target, shown; the same name changes nothing.
    void SetSpriteName(const std::string& name);

protected:
    void OnEnable() override;

private:
    void Refresh();
    plat::Task<> Load(uint64_t generation, std::string location);

    std::string spriteName;
    uint64_t generation_ = 0;
};

}  // namespace ore

/*
 * Clones reward cells and fills them with a picture and a name. New returns the clone, and it is
 * the clone, not the cell New was called on, that InitInfo and Activate are meant to work on.
 */
#include "ui/sceneui/RewardItemUI.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "platform/scene/Instantiate.hpp"

namespace ore {

RewardItemUI* RewardItemUI::New(plat::Transform* parent) {
    // The parent is stored on the cell being cloned; it may be null, and then the clone is made
    // without one.
    initParent = parent;
    plat::GameObject* clone = plat::Instantiate(gameObject(), parent ? parent->gameObject() : nullptr, false);
    return clone->GetComponent<RewardItemUI>();
}

void RewardItemUI::Activate(const glm::vec3& worldPosition) {
    // Placed before it is activated, so it does not appear at its old position first.
    transform()->SetPosition(worldPosition);
    gameObject()->SetActive(true);
}

void RewardItemUI::InitInfo(const std::string& imageName, const std::string& text) {
    std::optional<plat::Sprite> sprite =
        ResourceLoader::LoadAtlasSprite("DefaultPackage", AtlasPath, imageName);
    if (plat::Image* image = _RewardImage.Get(); image && sprite) image->SetSprite(std::move(sprite));
    if (plat::Label* name = _RewardName.Get()) name->SetText(text);
}

}  // namespace ore

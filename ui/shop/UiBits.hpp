#pragma once
// Small drawing steps the store and card screens share: a label's text and colour, an object's or a
// component's active flag, an image's sprite from a package atlas, and the screen position a purchase flies
// from. Each step does nothing when the reference is not set (templates leave out what they do not show).
// Main thread only.
#include "framework/core/BNumber.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

#include <glm/vec3.hpp>

#include <string>

namespace ore::uibits {

inline constexpr const char* kPackage = "DefaultPackage";
inline constexpr const char* kAtlasFolder = "Assets/MorvaneAssets/Packages/Arts/Atlas/";
inline constexpr const char* kIconAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
inline constexpr const char* kCardsAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png";

void SetText(const plat::Ref<plat::Label>& label, std::string text);
// White when `owned` covers `needed`, red otherwise (the store's cost colours).
void SetCostColour(const plat::Ref<plat::Label>& label, const BNumber& owned, const BNumber& needed);
void SetCostColour(const plat::Ref<plat::Label>& label, bool enough);
void Show(const plat::Ref<plat::GameObject>& object, bool shown);
template <typename C>
void ShowOf(const plat::Ref<C>& component, bool shown) {
    if (C* c = component.Get()) c->gameObject()->SetActive(shown);
}
// The sprite `name` of the atlas at `atlasLocation` (a missing sprite is logged and leaves the image as it
// is).
void SetSprite(const plat::Ref<plat::Image>& image, const std::string& atlasLocation,
               const std::string& name);
// An atlas named as the goods table names it ("IconAtlas") or by its full location.
std::string AtlasLocation(const std::string& atlas);
// The icon of a resource kind (TbResourceType.IconId in the icon atlas).
void SetResourceIcon(const plat::Ref<plat::Image>& image, int32_t resourceType);
// The sprite GoodsHandler::GetRewardIcon names for a reward kind.
void SetRewardIcon(const plat::Ref<plat::Image>& image, int32_t type, int32_t subType);
// Where a flight starts: the world position of the object (screen pixels on the UI canvas).
template <typename C>
glm::vec3 PositionOf(const plat::Ref<C>& component) {
    if (C* c = component.Get()) return c->gameObject()->transform()->position();
    return glm::vec3(0.0f);
}

}  // namespace ore::uibits

/*
 * Gives the shop and card screens null-tolerant setters for labels, images and objects. Text,
 * colour and visibility go straight to the widget, while the icon helpers first turn a resource or
 * reward kind into an atlas and sprite name and then meet in SetSprite.
 */
#include "ui/shop/UiBits.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/Log.hpp"
#include "state/GoodsHandler.hpp"

namespace ore::uibits {

void SetText(const plat::Ref<plat::Label>& label, std::string text) {
    if (plat::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetCostColour(const plat::Ref<plat::Label>& label, bool enough) {
    if (plat::Label* l = label.Get()) {
        l->color = enough ? plat::Color{1.0f, 1.0f, 1.0f, 1.0f}
                          : plat::Color{0.9529412f, 0.28627452f, 0.33333334f, 1.0f};
    }
}

// The colour comes from GoodsHandler here, while the bool overload carries its own white and red.
void SetCostColour(const plat::Ref<plat::Label>& label, const BNumber& owned, const BNumber& needed) {
    const Color c = GoodsHandler::Instance().GetColor(owned, needed);
    if (plat::Label* l = label.Get()) l->color = plat::Color{c.r, c.g, c.b, c.a};
}

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (plat::GameObject* g = object.Get()) g->SetActive(shown);
}

void SetSprite(const plat::Ref<plat::Image>& image, const std::string& atlasLocation,
               const std::string& name) {
    plat::Image* img = image.Get();
    if (!img) return;
    auto sprite = ResourceLoader::LoadAtlasSprite(kPackage, atlasLocation, name);
    if (!sprite) {
        plat::Log::Warning("sprite {} of {} not found", name, atlasLocation);
        return;
    }
    img->SetSprite(std::move(sprite));
}

// A slash marks a full location, which is returned unchanged. A bare "IconAtlas" becomes
// kAtlasFolder followed by "IconAtlas.png".
std::string AtlasLocation(const std::string& atlas) {
    if (atlas.find('/') != std::string::npos) return atlas;
    return std::string(kAtlasFolder) + atlas + ".png";
}

void SetResourceIcon(const plat::Ref<plat::Image>& image, int32_t resourceType) {
    // Leaving early also skips the table lookup when there is no image to fill.
    if (!image) return;
    SetSprite(image, kIconAtlas, Benrow::Tables()->TbResourceType()->Get(resourceType)->IconId.Str());
}

void SetRewardIcon(const plat::Ref<plat::Image>& image, int32_t type, int32_t subType) {
    if (!image) return;
    auto [atlas, name] = GoodsHandler::Instance().GetRewardIcon(type, subType);
    SetSprite(image, AtlasLocation(atlas), name);
}

}  // namespace ore::uibits

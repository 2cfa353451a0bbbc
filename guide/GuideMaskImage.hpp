#pragma once
// The graphic of the tutorial's mask: its colour over the whole rectangle, except, while it has a material, a
// hole the material describes (the mask material "Assets/MorvaneAssets/Modules/GUI/Guide/Materials/
// GuideMaskMaterial.mat"):
//   _ScreenSize  (w, h) of the screen in pixels        _GuideShape   1 circle, 0 rectangle
//   _GuideCenter (x, y) of the hole, pixels from the lower-left corner (from the upper-left when _YFlip is 0)
//   _GuideSize   (w, h) of a rectangular hole         _GuideRadius  circle radius, or the rectangle's corners
//   _Feather     width of the soft edge around the hole, in pixels (authored in the material)
// A hole of size 0 (or radius 0 for a circle) cuts nothing. Without a material the colour covers everything.
// Hits are those of any graphic: the whole rectangle, hole included.
#include "platform/render/Material.hpp"
#include "platform/ui/Graphic.hpp"

#include <memory>

namespace ore::Lintor {

class GuideMaskImage : public plat::Graphic {
public:
    std::shared_ptr<plat::Material> material;

    // The hole in screen pixels (bottom-left origin) and its corner radius; an empty rect when there is none.
    static plat::RectF Hole(const plat::Material& material, float& cornerRadius, float screenHeight);
    // Whether the mask colour covers the screen point (outside the hole).
    bool Covers(float x, float y) const;

    void Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) override;
};

}  // namespace ore::Lintor

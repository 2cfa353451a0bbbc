#pragma once
// RawImage: a whole texture (or the part uvRect selects: x, y, width, height in 0..1 of the texture, origin
// bottom-left) over the rectangle, tinted by the colour. Without a texture it draws the placeholder.
#include "platform/ui/Graphic.hpp"

#include <glm/vec4.hpp>

namespace plat {

class RawImage : public Graphic {
public:
    TextureId texture = 0;
    glm::vec4 uvRect{0, 0, 1, 1};

    static void DescribeFields(FieldList<RawImage>& f) {
        DescribeGraphicFields(f);
        f.Field("uvRect", &RawImage::uvRect);
    }

    void Draw(Renderer& renderer, const RectF& rect, Color tint) override;
};

}  // namespace plat

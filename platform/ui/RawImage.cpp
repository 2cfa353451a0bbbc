#include "platform/ui/RawImage.hpp"

namespace plat {

void RawImage::Draw(Renderer& renderer, const RectF& rect, Color tint) {
    const TextureInfo info = renderer.GetTextureInfo(texture);
    if (!texture || info.width <= 0 || info.height <= 0) {
        renderer.DrawPlaceholder(rect, name());
        return;
    }
    // uvRect has its origin at the bottom-left; texture pixels at the top-left.
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    RectF source{uvRect.x * w, (1 - uvRect.y - uvRect.w) * h, uvRect.z * w, uvRect.w * h};
    renderer.DrawTexture(texture, source, rect, tint);
}

}  // namespace plat

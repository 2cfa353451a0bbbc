/*
 * Draws a highlight frame from a picture kept in memory, which is uploaded on the first Draw and
 * again whenever a different renderer draws it. SetTexture and OnDestroy both go through Release,
 * so an upload never outlives the picture it came from.
 */
#include "guide/GuideFrameImage.hpp"

#include "platform/render/RenderLoop.hpp"

#include <algorithm>

namespace ore::Lintor {

void GuideFrameImage::SetTexture(FrameTexture texture, Outline outline, float cornerRadius) {
    Release();
    texture_ = std::move(texture);
    outline_ = outline;
    cornerRadius_ = cornerRadius;
}

void GuideFrameImage::Release() {
    // The id means something only to the renderer that made it, so it is freed only while that
    // renderer is current; otherwise it is just forgotten.
    if (uploaded_ && uploadedTo_ && uploadedTo_ == plat::RenderLoop::Current())
        uploadedTo_->FreeTexture(uploaded_);
    uploaded_ = 0;
    uploadedTo_ = nullptr;
}

void GuideFrameImage::OnDestroy() {
    Release();
    texture_.reset();
}

void GuideFrameImage::Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) {
    if (rect.Empty() || tint.a <= 0) return;
    // The outline is stronger than the fill: alpha 0.2 gives 0.7, and from 0.3 upwards it is
    // capped at 1.
    const plat::Color line = tint.WithAlpha(std::min(1.0f, tint.a * 3 + 0.1f));
    if (!texture_) {
        renderer.FillRoundedRect(rect, 8, tint);
        renderer.DrawRoundedRect(rect, 8, line, 4);
        return;
    }
    if (uploadedTo_ != &renderer) {
        Release();
        // The renderer takes rows from the top.
        std::vector<uint8_t> flipped(texture_->rgba.size());
        const size_t row = static_cast<size_t>(texture_->width) * 4;
        // With height 3, row 0 is copied to row 2 and row 1 stays in place.
        for (int i = 0; i < texture_->height; ++i)
            std::copy_n(&texture_->rgba[i * row], row, &flipped[(texture_->height - 1 - i) * row]);
        uploaded_ = renderer.CreateTextureRgba(texture_->width, texture_->height, flipped.data());
        uploadedTo_ = &renderer;
    }
    renderer.DrawTexture(uploaded_, {}, rect, tint);
    if (outline_ == Outline::Circle) {
        renderer.DrawCircle({rect.x + rect.w / 2, rect.y + rect.h / 2}, std::min(rect.w, rect.h) / 2, line,
                            4);
    } else {
        renderer.DrawRoundedRect(rect, cornerRadius_, line, 4);
    }
}

}  // namespace ore::Lintor

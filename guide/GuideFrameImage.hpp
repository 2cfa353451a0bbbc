#pragma once
// The graphic of a highlight frame: its generated picture (FrameTexture) tinted by the colour, with a firm
// outline of the same hue so the target reads as framed; without a picture, a rounded box of the colour.
#include "guide/FrameTexture.hpp"
#include "platform/ui/Graphic.hpp"

#include <optional>

namespace ore::Lintor {

class GuideFrameImage : public plat::Graphic {
public:
    enum class Outline { Box, Circle };

    static void DescribeFields(plat::FieldList<GuideFrameImage>& f) { DescribeGraphicFields(f); }

    void SetTexture(FrameTexture texture, Outline outline, float cornerRadius);
    const std::optional<FrameTexture>& texture() const { return texture_; }

    void Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) override;

protected:
    void OnDestroy() override;

private:
    void Release();
    std::optional<FrameTexture> texture_;
    Outline outline_ = Outline::Box;
    float cornerRadius_ = 8;
    plat::Renderer* uploadedTo_ = nullptr;
    plat::TextureId uploaded_ = 0;
};

}  // namespace ore::Lintor

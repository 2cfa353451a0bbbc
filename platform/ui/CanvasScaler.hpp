#pragma once
// CanvasScaler: how a screen-space root canvas on the same object maps canvas units to screen pixels.
// ConstantPixelSize: scaleFactor as set. ScaleWithScreenSize: the screen against referenceResolution,
// matching width (0) or height (1) or between, on a logarithmic scale (a screen twice as wide and half as
// tall as the reference with match 0.5 keeps scale 1).
#include "platform/scene/Component.hpp"

#include <glm/vec2.hpp>

namespace plat {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    static void DescribeFields(FieldList<CanvasScaler>& f) {
        f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }

    // The factor for a screen of that size.
    float ComputeScale(glm::vec2 screen) const;
};

}  // namespace plat

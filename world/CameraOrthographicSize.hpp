#pragma once
// Fits the main camera's orthographic size to the screen's shape once, when the component is created, so that
// a portrait screen of any aspect ratio shows the same width of the mine as the 1080 x 1920 reference: size =
// 5.9625 / (width / height) (10.6 at the reference). Without a main camera nothing changes.
#include "platform/scene/Component.hpp"

namespace ore {

class CameraOrthographicSize : public plat::Component {
public:
    static constexpr double REFERENCE_RESOLUTION_WIDTH = 1080.0;
    static constexpr double REFERENCE_RESOLUTION_HEIGHT = 1920.0;

    void AdjustScreen();
    // The size for a screen of that shape (single-precision aspect, double-precision quotient).
    static float SizeFor(int width, int height);

protected:
    void Awake() override { AdjustScreen(); }
};

}  // namespace ore

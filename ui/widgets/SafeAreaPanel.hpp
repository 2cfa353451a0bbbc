#pragma once
// SafeAreaPanel: stretches a panel over the device's safe area, so notches and screen cut-outs do not cover
// it. Insets are the safe area's distances to the screen's edges, scaled to a 1080-unit-high screen; the
// panel is anchored over its whole parent with those insets as its offsets.
//   ignoreTopBottom keeps only the insets of the two short edges of the screen in its current orientation
//   (top and bottom in portrait, left and right in landscape or on a square screen); mirrorLeftRight gives
//   both short edges the larger of their two insets.
// The panel fits itself when created, and after all updates of any frame in which its width differs from the
// width recorded after the last such fit (a rotation or a resize); the first frame always fits. A screen of
// no height is not fitted.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"

#include <optional>

namespace ore {

class SafeAreaPanel : public plat::Component {
public:
    plat::Ref<plat::RectTransform> rectTransform;
    bool mirrorLeftRight = true;
    bool ignoreTopBottom = true;

    static void DescribeFields(plat::FieldList<SafeAreaPanel>& f) {
        f.Field("rectTransform", &SafeAreaPanel::rectTransform)
            .Field("mirrorLeftRight", &SafeAreaPanel::mirrorLeftRight)
            .Field("ignoreTopBottom", &SafeAreaPanel::ignoreTopBottom);
    }

    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets&) const = default;
    };
    // The insets for a screen of that size and safe area (in pixels).
    static Insets ComputeInsets(int screenWidth, int screenHeight, const plat::Rect& safeArea,
                                bool mirrorLeftRight, bool ignoreTopBottom);

    // Fits the panel to the current screen now.
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::optional<plat::Rect> _lastRect;
};

}  // namespace ore

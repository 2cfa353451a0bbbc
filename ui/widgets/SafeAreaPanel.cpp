/*
 * Converts the safe area from pixels into offsets of a fully stretched rect. ComputeInsets is
 * plain arithmetic on its arguments; Refresh feeds it the current screen and writes the result.
 * LateUpdate compares against _lastRect to decide when to call Refresh again.
 */
#include "ui/widgets/SafeAreaPanel.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Screen.hpp"

#include <algorithm>

namespace ore {

SafeAreaPanel::Insets SafeAreaPanel::ComputeInsets(int screenWidth, int screenHeight,
                                                   const plat::Rect& safeArea, bool mirror, bool ignore) {
    const float W = static_cast<float>(screenWidth);
    const float H = static_cast<float>(screenHeight);
    // Needs a nonzero height, which Refresh checks first. On a screen 1440 high k is 0.75, so a
    // 100-pixel cut-out becomes an inset of 75.
    const float k = 1080.0f / H;
    Insets in;
    in.left = safeArea.x * k;
    in.bottom = safeArea.y * k;
    in.right = (W - safeArea.x - safeArea.width) * k;
    in.top = (H - safeArea.y - safeArea.height) * k;
    const bool portrait = H > W;
    if (mirror) {
        if (portrait) {
            in.top = in.bottom = std::max(in.top, in.bottom);
            if (ignore) in.left = in.right = 0;
        } else {
            // Insets of 75 and 0 both become 75, which keeps the panel centred.
            in.left = in.right = std::max(in.left, in.right);
            if (ignore) in.top = in.bottom = 0;
        }
    } else if (ignore) {
        if (portrait) {
            in.left = in.right = 0;
        } else {
            in.top = in.bottom = 0;
        }
    }
    return in;
}

void SafeAreaPanel::Awake() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    Refresh();
}

void SafeAreaPanel::LateUpdate() {
    plat::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    if (_lastRect && rt->rect().width == _lastRect->width) return;
    Refresh();
    // Recorded after the fit, because Refresh can itself change the width and an earlier reading
    // would trigger another fit next frame.
    _lastRect = rt->rect();
}

void SafeAreaPanel::Refresh() {
    plat::RectTransform* rt = rectTransform.Get();
    const int h = plat::Screen::height();
    if (!rt || h <= 0) return;
    const Insets in =
        ComputeInsets(plat::Screen::width(), h, plat::Screen::safeArea(), mirrorLeftRight, ignoreTopBottom);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({in.left, in.bottom});
    rt->SetOffsetMax({-in.right, -in.top});
}

}  // namespace ore

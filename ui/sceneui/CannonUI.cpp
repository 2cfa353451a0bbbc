/*
 * Writes the cooldown to the slider and label, both skipped when unset.
 */
#include "ui/sceneui/CannonUI.hpp"

#include "framework/core/TimeExtensions.hpp"

#include <algorithm>

namespace ore {

void CannonUI::SetProgress(float passed, float max) {
    if (plat::Slider* s = SliderTime.Get()) s->SetValue(max > 0 ? passed / max : 0.0f);
    // With passed 12 and max 10, the -2 left is shown as 0.
    if (plat::Label* t = TimeTxt.Get()) t->SetText(TimeExtensions::FormatHMMS(std::max(max - passed, 0.0f)));
}

void CannonUI::SetNoPlace() {
    if (plat::Label* t = TimeTxt.Get()) t->SetText("No Place");
}

}  // namespace ore

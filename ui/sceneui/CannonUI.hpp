#pragma once
// CannonUI: the cannon's cooldown over the cannon: a slider of the time passed and the time left as a compact
// duration, or "No Place" while there is no free cell for a barrel.
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

namespace ore {

class CannonUI : public BaseSceneUI<CannonUI> {
public:
    plat::Ref<plat::Slider> SliderTime;
    plat::Ref<plat::Label> RankTxt;  // not written
    plat::Ref<plat::Label> TimeTxt;

    static void DescribeFields(plat::FieldList<CannonUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("SliderTime", &CannonUI::SliderTime)
            .Field("RankTxt", &CannonUI::RankTxt)
            .Field("TimeTxt", &CannonUI::TimeTxt);
    }

    // Slider at passed / max (0 without a cooldown); the time left, never below 0.
    void SetProgress(float passed, float max);
    void SetNoPlace();
};

}  // namespace ore

#pragma once
// ForgeUI: the coin forge's widget (see BuildingSceneUI for what it shares with the mineshaft's). The
// production shown rolls: SetProduction with a new value counts TimeTxt up (or down) from the value shown
// before to the new one over 1 s, each step the big number's grouped text; the same value again starts
// nothing. The first value rolls from zero.
#include "ui/sceneui/BuildingSceneUI.hpp"

namespace ore {

class ForgeUI : public BuildingSceneUI<ForgeUI> {
public:
    BNumber m_CachedGoldRates;  // the production shown last (zero at first)

    static void DescribeFields(plat::FieldList<ForgeUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("BtnAction", Own(&ForgeUI::BtnAction))
            .Field("Activated", Own(&ForgeUI::Activated))
            .Field("SliderTime", Own(&ForgeUI::SliderTime))
            .Field("currentSlider", Own(&ForgeUI::CurrentSlider))
            .Field("levelUpSlide", Own(&ForgeUI::LevelUpSlide))
            .Field("LvTxt", Own(&ForgeUI::LvTxt))
            .Field("TimeTxt", Own(&ForgeUI::TimeTxt))
            .Field("NumTxt", Own(&ForgeUI::NumTxt))
            .Field("CostTxt", Own(&ForgeUI::CostTxt))
            .Field("_FloatingGoldTxtFB", Own(&ForgeUI::_FloatingGoldTxtFB))
            .Field("_FloatingRewardxtFB", Own(&ForgeUI::_FloatingRewardxtFB))
            .Field("Feedbacks", Own(&ForgeUI::Feedbacks));
    }

    void SetProduction(const BNumber& value);
};

}  // namespace ore

#pragma once
// MineshaftAutomationLevelUpView: the template screen of an automation card's level-up. An empty record and
// no behaviour; nothing in the game opens it.
#include "ui/screen/TemplateOnlyView.hpp"

namespace ore {

struct MineshaftAutomationLevelUpViewData : plat::PanelData {};

class MineshaftAutomationLevelUpView : public TemplateOnlyView<MineshaftAutomationLevelUpViewData> {
public:
    static constexpr const char* Name = "MineshaftAutomationLevelUpView";
};

}  // namespace ore

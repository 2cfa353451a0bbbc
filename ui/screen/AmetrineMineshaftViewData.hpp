#pragma once
// The record of the mineshaft screen: whether the launch button is offered (from the mineshaft itself, not
// from the stone that hides it), the unit's key in the level layout, the building id, the layout entry and
// the building's row, and the opener's callback for a launch (may be empty).
#include "config/BuildingTables.hpp"
#include "config/ValueRecords.hpp"
#include "platform/panels/PanelData.hpp"

#include <functional>
#include <memory>

namespace ore {

struct AmetrineMineshaftViewData : plat::PanelData {
    bool IsLaunch = false;
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;
    std::shared_ptr<const LevelUnitInfo> UnitInfo;
    std::shared_ptr<const BuildingMould> BuildMould;
    std::function<void()> OnComplete;
};

}  // namespace ore

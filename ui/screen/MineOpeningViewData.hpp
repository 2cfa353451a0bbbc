#pragma once
// The record of the mine-opening banner shown after a new level has loaded: the level it announces (0-based
// index within the chapter, as HomeModel::CurrentLv).
#include "platform/panels/PanelData.hpp"

namespace ore {

struct MineOpeningViewData : plat::PanelData {
    int Level = 0;
};

}  // namespace ore

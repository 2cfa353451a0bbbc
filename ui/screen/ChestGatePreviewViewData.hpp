#pragma once
// The record of a mine gate's preview, all set by the opener: the level (counted like HomeModel's current
// level) and segment of the gate, the gate's unit key in the level layout, and which buttons show (the
// activate button only when the next-mine button opens it).
#include "platform/panels/PanelData.hpp"

namespace ore {

struct ChestGatePreviewViewData : plat::PanelData {
    int Level = 0;
    int Segment = 0;
    int UnitId = 0;
    bool ShowCloseBtn = false;
    bool ShowActivateBtn = false;
};

}  // namespace ore

#pragma once
// The record of the level chest's preview: whether it shows its close button, and the level and segment the
// next-mine button opened it for (the preview does not read them).
#include "platform/panels/PanelData.hpp"

namespace ore {

struct ChestPreviewViewData : plat::PanelData {
    int Level = 0;
    int Segment = 0;
    bool ShowCloseBtn = false;
};

}  // namespace ore

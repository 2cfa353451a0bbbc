/*
 * Fills a new record for each call and opens the matching preview with it. Panels are named by
 * string, so this code needs the record types but not the view classes.
 */
#include "ui/sceneui/PreviewButtonUI.hpp"

#include "platform/panels/PanelKit.hpp"
#include "ui/screen/ChestGatePreviewViewData.hpp"
#include "ui/screen/ChestPreviewViewData.hpp"

#include <memory>

namespace ore {

void OpenChestPreview(int level, int segment) {
    auto data = std::make_shared<ChestPreviewViewData>();
    // The close flag is false by default in the record, so it has to be set here.
    data->Level = level;
    data->Segment = segment;
    data->ShowCloseBtn = true;
    plat::PanelKit::OpenPanel("ChestPreviewView", plat::PanelLevel::Dialog, data);
}

// GateChestInGameUI passes false for showActivateBtn; NextMineUI passes true when it is a segment
// switch.
void OpenChestGatePreview(int unitId, int level, int segment, bool showActivateBtn) {
    auto data = std::make_shared<ChestGatePreviewViewData>();
    data->UnitId = unitId;
    data->Level = level;
    data->Segment = segment;
    data->ShowCloseBtn = true;
    data->ShowActivateBtn = showActivateBtn;
    plat::PanelKit::OpenPanel("ChestGatePreviewView", plat::PanelLevel::Dialog, data);
}

}  // namespace ore

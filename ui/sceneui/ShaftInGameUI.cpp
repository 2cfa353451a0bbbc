/*
 * A tap takes the current level from HomeModel, has PreviewRecord look up the layout entry and
 * building row, and opens the screen only when both were found. PreviewRecord is static and gets
 * its tables as an argument, so it needs no live widget.
 */
#include "ui/sceneui/ShaftInGameUI.hpp"

#include "config/Benrow.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "ui/screen/AmetrineMineshaftViewData.hpp"

namespace ore {

std::shared_ptr<AmetrineMineshaftViewData> ShaftInGameUI::PreviewRecord(const Tables& tables, int32_t level,
                                                                        int32_t unitSubId) {
    const auto row = tables.TbLevelUnit()->GetOrDefault(level);
    // A missing level row also leaves entry null, so both cases end in the one error below.
    const LevelUnitInfo* entry = row ? row->Info.Find(unitSubId) : nullptr;
    if (!entry) {
        plat::Log::Error("ShaftInGameUI: TbLevelUnit {} has no unit {}", level, unitSubId);
        return nullptr;
    }
    auto mould = tables.TbBuildingMould()->GetOrDefault(entry->UnitSubId);
    if (!mould) {
        plat::Log::Error("ShaftInGameUI: TbBuildingMould has no row {}", entry->UnitSubId);
        return nullptr;
    }
    auto data = std::make_shared<AmetrineMineshaftViewData>();
    data->IsLaunch = false;
    // This shared pointer points at the entry but shares ownership of the whole row, so the entry
    // stays valid as long as the record holds it, without a copy.
    data->UnitInfo = std::shared_ptr<const LevelUnitInfo>(row, entry);
    data->UnitId = entry->UnitId;
    data->UnitSubId = entry->UnitSubId;
    data->BuildMould = std::move(mould);
    return data;
}

void ShaftInGameUI::OnTap() {
    // With CurrentLv at 4, level row 5 is read.
    const int32_t level = RuntimeApp::Instance().GetModel<HomeModel>().CurrentLv.Value() + 1;
    if (auto data = PreviewRecord(*Benrow::Tables(), level, UnitSubId)) {
        plat::PanelKit::OpenPanel("AmetrineMineshaftView", plat::PanelLevel::Dialog, std::move(data));
    }
}

}  // namespace ore

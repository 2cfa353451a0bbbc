#pragma once
// ShaftInGameUI: the button on a mineshaft stone. Initialize takes the stone's saved cell (its unit key and
// building id); a tap previews the mineshaft the stone hides: the layout entry of that building id in the
// current level's units (TbLevelUnit, current level + 1) and the entry's building row (TbBuildingMould), on
// the mineshaft screen at the dialog level without its launch button. A level or building the tables lack is
// logged as an error and opens nothing.
#include "config/Tables.hpp"
#include "state/SavedRecords.hpp"
#include "ui/sceneui/PreviewButtonUI.hpp"
#include "ui/screen/AmetrineMineshaftViewData.hpp"

namespace ore {

class ShaftInGameUI : public BaseSceneUI<ShaftInGameUI> {
public:
    plat::Ref<plat::Button> _BtnAction;
    int32_t UnitId = 0;
    int32_t UnitSubId = 0;

    static void DescribeFields(plat::FieldList<ShaftInGameUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_BtnAction", &ShaftInGameUI::_BtnAction);
    }

    void Initialize(const SceneGridInfo& cell) {
        UnitId = cell.Id;
        UnitSubId = cell.SId;
    }
    void OnTap();
    // The screen's record for the entry `unitSubId` of level row `level`, or nullptr (logged) when the tables
    // lack either row.
    static std::shared_ptr<AmetrineMineshaftViewData> PreviewRecord(const Tables& tables, int32_t level,
                                                                    int32_t unitSubId);

protected:
    void Awake() override { ConnectTap(*this, _BtnAction.Get(), &ShaftInGameUI::OnTap); }
};

}  // namespace ore

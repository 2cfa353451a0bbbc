#pragma once
// NextMineUI: the next-mine button of a broken gate (_IsSegmentSwitch, set in the template) or of the level
// chest. A tap opens the gate's preview with its activate button, or the chest preview for the stored level
// and segment.
#include "ui/sceneui/PreviewButtonUI.hpp"

namespace ore {

class NextMineUI : public BaseSceneUI<NextMineUI> {
public:
    bool _IsSegmentSwitch = false;
    plat::Ref<plat::Button> _BtnAction;

    static void DescribeFields(plat::FieldList<NextMineUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_IsSegmentSwitch", &NextMineUI::_IsSegmentSwitch)
            .Field("_BtnAction", &NextMineUI::_BtnAction);
    }

    void SetInfo(int unitId, int level, int segment) {
        m_UnitId = unitId;
        m_Level = level;
        m_Segment = segment;
    }
    void OnTap() {
        if (_IsSegmentSwitch) {
            OpenChestGatePreview(m_UnitId, m_Level, m_Segment, true);
        } else {
            OpenChestPreview(m_Level, m_Segment);
        }
    }

protected:
    void Awake() override { ConnectTap(*this, _BtnAction.Get(), &NextMineUI::OnTap); }

private:
    int m_UnitId = 0;
    int m_Level = 0;
    int m_Segment = 0;
};

}  // namespace ore

#pragma once
// GateChestInGameUI: the button on a mine gate; a tap opens the gate's preview without its activate button,
// for the unit, level and segment stored by SetInfo.
#include "ui/sceneui/PreviewButtonUI.hpp"

namespace ore {

class GateChestInGameUI : public BaseSceneUI<GateChestInGameUI> {
public:
    plat::Ref<plat::Button> _BtnAction;

    static void DescribeFields(plat::FieldList<GateChestInGameUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_BtnAction", &GateChestInGameUI::_BtnAction);
    }

    void SetInfo(int unitId, int level, int segment) {
        m_UnitId = unitId;
        m_Level = level;
        m_Segment = segment;
    }
    void OnTap() { OpenChestGatePreview(m_UnitId, m_Level, m_Segment, false); }

protected:
    void Awake() override { ConnectTap(*this, _BtnAction.Get(), &GateChestInGameUI::OnTap); }

private:
    int m_UnitId = 0;
    int m_Level = 0;
    int m_Segment = 0;
};

}  // namespace ore

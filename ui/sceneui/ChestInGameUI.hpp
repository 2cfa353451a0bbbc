#pragma once
// ChestInGameUI: the button on a level chest; a tap opens the chest preview (no level or segment).
#include "ui/sceneui/PreviewButtonUI.hpp"

namespace ore {

class ChestInGameUI : public BaseSceneUI<ChestInGameUI> {
public:
    plat::Ref<plat::Button> _BtnAction;

    static void DescribeFields(plat::FieldList<ChestInGameUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_BtnAction", &ChestInGameUI::_BtnAction);
    }

    void OnTap() { OpenChestPreview(0, 0); }

protected:
    void Awake() override { ConnectTap(*this, _BtnAction.Get(), &ChestInGameUI::OnTap); }
};

}  // namespace ore

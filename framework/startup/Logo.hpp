#pragma once
// The first panel: when initialised it logs "开始游戏"; when shown it closes itself and opens "LoadingView"
// at level System without panel data. Its template is at the location "Logo".
#include "platform/panels/PanelData.hpp"
#include "platform/panels/UIPanel.hpp"

namespace ore {

struct LogoData : plat::PanelData {};

class Logo : public plat::UIPanel {
public:
    static constexpr const char* Name = "Logo";
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnShow() override;
};

}  // namespace ore

#pragma once
// GateUnboxingView: the template screen of a gate chest opening. An empty record and no
// behaviour; nothing in the game opens it.
#include "ui/screen/TemplateOnlyView.hpp"

namespace ore {

struct GateUnboxingViewData : plat::PanelData {};

class GateUnboxingView : public TemplateOnlyView<GateUnboxingViewData> {
public:
    static constexpr const char* Name = "GateUnboxingView";
};

}  // namespace ore

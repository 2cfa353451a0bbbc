#pragma once
// GateDestructionView: the template screen of a mine gate breaking. An empty record and no
// behaviour; nothing in the game opens it.
#include "ui/screen/TemplateOnlyView.hpp"

namespace ore {

struct GateDestructionViewData : plat::PanelData {};

class GateDestructionView : public TemplateOnlyView<GateDestructionViewData> {
public:
    static constexpr const char* Name = "GateDestructionView";
};

}  // namespace ore

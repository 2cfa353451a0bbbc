#pragma once
// ChestInGamePreviewView: the template screen of a chest's preview inside the mine. An empty record and no
// behaviour; nothing in the game opens it.
#include "ui/screen/TemplateOnlyView.hpp"

namespace ore {

struct ChestInGamePreviewViewData : plat::PanelData {};

class ChestInGamePreviewView : public TemplateOnlyView<ChestInGamePreviewViewData> {
public:
    static constexpr const char* Name = "ChestInGamePreviewView";
};

}  // namespace ore

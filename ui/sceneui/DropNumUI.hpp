#pragma once
// DropNumUI: the amount shown on a dropped coin, elixir or ruby.
#include "platform/ui/Label.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

namespace ore {

class DropNumUI : public BaseSceneUI<DropNumUI> {
public:
    plat::Ref<plat::Label> _TxtNumStatic;

    static void DescribeFields(plat::FieldList<DropNumUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_TxtNumStatic", &DropNumUI::_TxtNumStatic);
    }

    void UpdateNum(const std::string& text) {
        if (plat::Label* t = _TxtNumStatic.Get()) t->SetText(text);
    }
};

}  // namespace ore

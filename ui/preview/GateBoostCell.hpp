#pragma once
// GateBoostCell: a boost of the next segment in the gate preview: its icon, name and value ("+2", "x1.5",
// "10%", a duration, as BonusHandler formats it).
#include "config/ValueRecords.hpp"
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace ore {

class GateBoostCell : public plat::UIElement {
public:
    static constexpr const char* Location =
        "Assets/MorvaneAssets/Modules/GUI/Preview/Prefabs/Cells/GateBoostCell";
    plat::Ref<plat::Image> Icon;
    plat::Ref<plat::Label> Name, Value;
    static void DescribeFields(plat::FieldList<GateBoostCell>& f) {
        f.Field("Icon", &GateBoostCell::Icon)
            .Field("Name", &GateBoostCell::Name)
            .Field("Value", &GateBoostCell::Value);
    }
    std::string ComponentName() const override { return "GateBoostCell"; }
    void UpdateItem(const DoorEffect& effect);
};

}  // namespace ore

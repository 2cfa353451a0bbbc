#pragma once
// WheelRewardBox: the label of one slot of the wheel of fortune: the reward's icon and amount text.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace ore {

class WheelRewardBox : public plat::Component {
public:
    plat::Ref<plat::Image> Icon;
    plat::Ref<plat::Label> Value;
    static void DescribeFields(plat::FieldList<WheelRewardBox>& f) {
        f.Field("Icon", &WheelRewardBox::Icon).Field("Value", &WheelRewardBox::Value);
    }
};

}  // namespace ore

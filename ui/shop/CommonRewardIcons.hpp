#pragma once
// The icon cells of the chest contents lists (templates "ChestRewardIcon" and "IconAttributeBox" of the
// common folder). Both handle items (resource type 6) only; any other type is a programming error.
// - CommonChestRewardIcon: a random reward, "{min}" or "{min}-{max}", prefixed "x" for items of prop type 2
// or 4.
// - CommonIconAttributeBox: a guaranteed reward, the item quality's icon and label sprite, "x{amount}".
#include "config/ValueRecords.hpp"
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

#include <string>
#include <vector>

namespace ore {

class CommonChestRewardIcon : public plat::UIElement {
public:
    static constexpr const char* Location = "Assets/MorvaneAssets/Modules/GUI/Common/Prefabs/ChestRewardIcon";
    plat::Ref<plat::Image> Icon;
    plat::Ref<plat::Label> Value;
    static void DescribeFields(plat::FieldList<CommonChestRewardIcon>& f) {
        f.Field("Icon", &CommonChestRewardIcon::Icon).Field("Value", &CommonChestRewardIcon::Value);
    }
    std::string ComponentName() const override { return "CommonChestRewardIcon"; }
    void UpdateItem(const RandomCommonReward& reward);
};

class CommonIconAttributeBox : public plat::UIElement {
public:
    static constexpr const char* Location =
        "Assets/MorvaneAssets/Modules/GUI/Common/Prefabs/IconAttributeBox";
    std::vector<std::string> QualityTexts;  // sprite keys by item quality - 1
    std::vector<std::string> QualityIcon;   // sprite keys by item quality - 1
    plat::Ref<plat::Image> Icon, Quality;
    plat::Ref<plat::Label> Value;
    static void DescribeFields(plat::FieldList<CommonIconAttributeBox>& f) {
        f.Field("QualityTexts", &CommonIconAttributeBox::QualityTexts)
            .Field("QualityIcon", &CommonIconAttributeBox::QualityIcon)
            .Field("Icon", &CommonIconAttributeBox::Icon)
            .Field("Quality", &CommonIconAttributeBox::Quality)
            .Field("Value", &CommonIconAttributeBox::Value);
    }
    std::string ComponentName() const override { return "CommonIconAttributeBox"; }
    void UpdateItem(const CommonReward& reward);
};

}  // namespace ore

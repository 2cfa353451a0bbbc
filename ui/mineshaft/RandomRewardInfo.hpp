#pragma once
// RandomRewardInfo: a reward cell of the mineshaft preview (template "RandomRewardInfo" of the home screen's
// components): the reward's icon and its amount, "x{n}" for a fixed amount or "{min}-{max}" for a range.
// Coins, gems and items (kinds 1, 2, 6) are shown; a card (5) leaves the cell as it is; any other kind is the
// data's error ("非法资源类型: {0}"). Items take their prop's icon, the others the kind's icon of the icon
// atlas. UpdateGuarantee shows a guaranteed reward the same way ("x{amount}").
#include "config/ValueRecords.hpp"
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

namespace ore {

class RandomRewardInfo : public plat::UIElement {
public:
    static constexpr const char* Location =
        "Assets/MorvaneAssets/Modules/GUI/Home/Prefabs/Components/RandomRewardInfo";
    plat::Ref<plat::Image> RewardIcon;
    plat::Ref<plat::Label> RewardTitle;
    static void DescribeFields(plat::FieldList<RandomRewardInfo>& f) {
        f.Field("RewardIcon", &RandomRewardInfo::RewardIcon)
            .Field("RewardTitle", &RandomRewardInfo::RewardTitle);
    }
    std::string ComponentName() const override { return "RewardInfo"; }

    void UpdateView(const RandomCommonReward& reward);
    void UpdateGuarantee(const CommonReward& reward);

private:
    // Whether a kind is shown (1, 2, 6), skipped (5); throws for any other.
    static bool IsResourceInfo(int32_t type);
    void SetIcon(int32_t type, int32_t subType);
};

}  // namespace ore

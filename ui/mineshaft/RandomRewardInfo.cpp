/*
 * Fills one reward cell from a ranged or a fixed reward. Both entry points ask IsResourceInfo
 * about the kind first, then write the amount and pass kind and subtype to SetIcon. Because the
 * check comes first, an unknown kind throws before the cell is touched, and a card returns with
 * the earlier content still in place.
 */
#include "ui/mineshaft/RandomRewardInfo.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "ui/screen/ScreenSprites.hpp"

namespace ore {

bool RandomRewardInfo::IsResourceInfo(int32_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
            return true;
        case 5:
            return false;
        default:
            throw std::invalid_argument(fmt::format("非法资源类型: {}", type));
    }
}

void RandomRewardInfo::SetIcon(int32_t type, int32_t subType) {
    plat::Image* icon = RewardIcon.Get();
    if (!icon) return;
    const auto& tables = *Benrow::Tables();
    // Kind 6 finds its row by subType, and the row names both atlas and sprite; the other kinds
    // find theirs by type, ignore subType and share one atlas.
    if (type == 6) {
        const auto prop = tables.TbPropMould()->Get(subType);
        ShowSprite(icon, ResourceLoader::LoadAtlasSprite("DefaultPackage", prop->IconId.IconAtlas.Str(),
                                                         prop->IconId.IconName.Str()));
    } else {
        const auto kind = tables.TbResourceType()->Get(type);
        ShowSprite(icon, ResourceLoader::LoadAtlasSprite(
                             "DefaultPackage", "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png",
                             kind->IconId.Str()));
    }
}

void RandomRewardInfo::UpdateView(const RandomCommonReward& reward) {
    if (!IsResourceInfo(reward.ResourceType)) return;
    const auto& range = reward.NRange;
    // Equal ends collapse to a single amount: 5 and 5 give "x5", 5 and 10 give "5-10".
    if (auto* title = RewardTitle.Get())
        title->SetText(range.NumMin == range.NumMax ? fmt::format("x{}", range.NumMin)
                                                    : fmt::format("{}-{}", range.NumMin, range.NumMax));
    SetIcon(reward.ResourceType, reward.SubType);
}

void RandomRewardInfo::UpdateGuarantee(const CommonReward& reward) {
    if (!IsResourceInfo(reward.Type)) return;
    if (auto* title = RewardTitle.Get()) title->SetText("x" + reward.Num.Str());
    SetIcon(reward.Type, reward.Subtype);
}

}  // namespace ore

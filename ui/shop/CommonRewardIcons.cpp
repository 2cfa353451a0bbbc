/*
 * Fills two kinds of reward cell from config rewards. Each UpdateItem rejects non-item types,
 * looks up the prop row and writes the sprites and amount text.
 */
#include "ui/shop/CommonRewardIcons.hpp"

#include "config/Benrow.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace ore {

namespace {
constexpr int32_t kItem = 6;

// Called before the table lookup, so a wrong type throws while the cell is still untouched.
void RequireItem(int32_t type) {
    if (type != kItem) throw std::invalid_argument(fmt::format("在更新一个尚未实现的奖励类型: {}", type));
}

// The sprite key at `quality - 1`, or empty when the list has none there.
std::string ByQuality(const std::vector<std::string>& keys, int quality) {
    // Quality counts from 1: with three keys, 1 reads index 0 and 3 reads index 2, while 0 and 4
    // give empty.
    if (quality < 1 || static_cast<size_t>(quality) > keys.size()) return {};
    return keys[static_cast<size_t>(quality - 1)];
}
}  // namespace

void CommonChestRewardIcon::UpdateItem(const RandomCommonReward& reward) {
    RequireItem(reward.ResourceType);
    const auto& prop = Benrow::Tables()->TbPropMould()->Get(reward.SubType);
    // Equal bounds collapse: 5 and 5 give "5", 5 and 8 give "5-8", or "x5-8" for prop type 2.
    const std::string amount = reward.NRange.NumMin == reward.NRange.NumMax
                                   ? fmt::format("{}", reward.NRange.NumMin)
                                   : fmt::format("{}-{}", reward.NRange.NumMin, reward.NRange.NumMax);
    uibits::SetSprite(Icon, uibits::AtlasLocation(prop->IconId.IconAtlas.Str()), prop->IconId.IconName.Str());
    uibits::SetText(Value, prop->PropType == 2 || prop->PropType == 4 ? "x" + amount : amount);
}

void CommonIconAttributeBox::UpdateItem(const CommonReward& reward) {
    RequireItem(reward.Type);
    const auto& prop = Benrow::Tables()->TbPropMould()->Get(reward.Subtype);
    const int quality = static_cast<int>(prop->Quality);
    if (plat::Image* i = Icon.Get()) {
        // An empty key leaves the sprite as it was.
        const std::string key = ByQuality(QualityIcon, quality);
        if (!key.empty()) i->spriteName = key;
    }
    if (plat::Image* q = Quality.Get()) {
        const std::string key = ByQuality(QualityTexts, quality);
        if (!key.empty()) q->spriteName = key;
    }
    uibits::SetText(Value, "x" + reward.Num.Str());
}

}  // namespace ore

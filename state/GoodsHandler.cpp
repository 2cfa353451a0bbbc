/*
 * Reads go to the saved record first and fall back to a default from the tables; purchases and
 * draws write a whole record back at once. Goods and chest slots share GoodsRepo and differ only
 * in their keys. UpdateChestGoods ties the parts together: it picks the row of the chapter, draws
 * through DrawRewardsHandler and stores the outcome in each slot.
 */
#include "state/GoodsHandler.hpp"

#include <algorithm>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"

namespace ore {

namespace {
constexpr const char* kIconAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
}

std::string GoodsHandler::ChestSlotKey(int32_t chestField) {
    return "chest_" + std::to_string(chestField);
}

GoodsData GoodsHandler::GetGoods(const std::string& goodsId) {
    auto& repo = GoodsRepo::Instance();
    if (repo.Contains(goodsId)) return repo.Get(goodsId);
    const auto& row = Benrow::Tables()->TbStoreGoods()->Get(goodsId);
    GoodsData data{goodsId, row->LimitTimes, -1, 0, row->EndTime};
    // A positive EndTime in the table is a duration, turned here into a point in time: 3600 read
    // at clock 10000 gives 13600. Zero or less is copied unchanged.
    if (row->EndTime > 0) data.EndTime = GT::Now() + row->EndTime;
    return data;
}

GoodsData GoodsHandler::GetChapterGoods(int32_t /*chapterId*/) {
    return GetGoods(std::string(EnumName(StoreGoodsId::LEVEL_PACK_5)));
}

GoodsData GoodsHandler::GetChestGoods(const std::string& slotId) {
    auto& repo = GoodsRepo::Instance();
    if (repo.Contains(slotId)) return repo.Get(slotId);
    const auto& config = *Benrow::Tables()->TbDataConfig();
    // One counter covers both free and ad openings. The first operand is widened so that the sum
    // is made in 64 bits.
    return GoodsData{slotId, int64_t{config.StoreChestFreeTimes()} + config.StoreChestAdTimes(), -1, 0, 0};
}

std::vector<GoodsData> GoodsHandler::GetChestGoods() {
    std::vector<GoodsData> out;
    const auto& rows = Benrow::Tables()->TbStoreChest()->DataList();
    if (rows.empty()) return out;
    for (const auto& slot : rows.front()->ChestInfo)
        out.push_back(GetChestGoods(ChestSlotKey(slot.ChestField)));
    return out;
}

bool GoodsHandler::BuyGoods(const std::string& goodsId) {
    GoodsData data = GetGoods(goodsId);
    data.LimitTimes = std::max<int64_t>(0, data.LimitTimes - 1);
    GoodsRepo::Instance().SetAndSave(goodsId, data);
    return true;
}

bool GoodsHandler::BuyChestGoods(const std::string& slotId) {
    GoodsData data = GetChestGoods(slotId);
    data.LimitTimes = std::max<int64_t>(0, data.LimitTimes - 1);
    GoodsRepo::Instance().SetAndSave(slotId, data);
    return true;
}

void GoodsHandler::SaveChestGoods(const GoodsData& slot) {
    GoodsRepo::Instance().SetAndSave(slot.Id, slot);
}

std::shared_ptr<const StoreChest> GoodsHandler::GetCurrentChestGoodsList(int32_t chapter) {
    for (const auto& row : Benrow::Tables()->TbStoreChest()->DataList()) {
        // The band counts chapters from 1 and chapter counts from 0, so chapter 0 matches a row
        // starting at 1.
        if (row->LevelMin <= chapter + 1 && chapter + 1 <= row->LevelMax) return row;
    }
    return nullptr;
}

void GoodsHandler::UpdateChestGoods(int32_t chapter) {
    if (chapter == ShopRepo::Main().ChestChapter) return;
    // The chapter is recorded before the draw, even when no row covers it, so reopening the shop
    // in the same chapter returns at the check above and doesn't draw again.
    ShopRepo::Instance().SetAndSave("Main", ShopData{chapter});
    auto row = GetCurrentChestGoodsList(chapter);
    if (!row) return;
    const auto& randomRewards = *Benrow::Tables()->TbRandomReward();
    for (const auto& slot : row->ChestInfo) {
        const RuntimeReward drawn =
            DrawRewardsHandler::Instance().DrawRandomReward(*randomRewards.Get(slot.DropId));
        const std::string key = ChestSlotKey(slot.ChestField);
        const GoodsData g = GetChestGoods(key);
        // Only the drawn subtype and the zero-based slot position are replaced. The remaining
        // purchases and end time carry over, so a new chapter doesn't refill a slot. Field 2 is
        // stored under "chest_2" with position 1.
        GoodsRepo::Instance().SetAndSave(
            key, GoodsData{g.Id, g.LimitTimes, drawn.SubType, slot.ChestField - 1, g.EndTime});
    }
}

std::pair<std::string, std::string> GoodsHandler::GetRewardIcon(int32_t type, int32_t subType) {
    const auto& tables = *Benrow::Tables();
    if (type == static_cast<int32_t>(ResourceItem::Prop)) {
        const auto& icon = tables.TbPropMould()->Get(subType)->IconId;
        return {icon.IconAtlas.Str(), icon.IconName.Str()};
    }
    return {kIconAtlas, tables.TbResourceType()->Get(type)->IconId.Str()};
}

// Having exactly the needed amount counts as enough and gives white.
Color GoodsHandler::GetColor(const BNumber& owned, const BNumber& needed) const {
    return owned >= needed ? _colorWhite : _colorRed;
}

}  // namespace ore

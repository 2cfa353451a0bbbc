#pragma once
// Store goods and shop-chest slots in GoodsRepo, the per-chapter draw of the shop chests (ShopRepo), and two
// display helpers. A goods id not bought yet reads as a default built from its TbStoreGoods row (its end time
// moves with the clock until the first purchase stores it); a chest slot "chest_{n}" never stored reads as
// {slot, free + ad times of TbDataConfig, -1, 0, 0}. Purchases never fail and stop at 0. Process-wide; main
// thread.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/GSystemTables.hpp"
#include "framework/core/BNumber.hpp"
#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

class GoodsHandler final : public Singleton<GoodsHandler> {
public:
    static std::string ChestSlotKey(int32_t chestField);

    GoodsData GetGoods(const std::string& goodsId);
    GoodsData GetChapterGoods(int32_t chapterId);
    GoodsData GetChestGoods(const std::string& slotId);
    std::vector<GoodsData> GetChestGoods();
    bool BuyGoods(const std::string& goodsId);
    bool BuyChestGoods(const std::string& slotId);
    // Stores a chest slot's record at once (the free chests regained by the store's refill).
    void SaveChestGoods(const GoodsData& slot);
    // The first row, in table order, whose band holds chapter + 1; nullptr when none does.
    std::shared_ptr<const StoreChest> GetCurrentChestGoodsList(int32_t chapter);
    // Draws the shop chests once per chapter (the shop screen calls it when it opens).
    void UpdateChestGoods(int32_t chapter);
    // (atlas, sprite name) of a reward kind's icon.
    std::pair<std::string, std::string> GetRewardIcon(int32_t type, int32_t subType);
    Color GetColor(const BNumber& owned, const BNumber& needed) const;

    static void ResetForTests() { DestroyInstance(); }

private:
    const Color _colorWhite{1.0f, 1.0f, 1.0f, 1.0f};
    const Color _colorRed{0.9529412f, 0.28627452f, 0.33333334f, 1.0f};
};

}  // namespace ore

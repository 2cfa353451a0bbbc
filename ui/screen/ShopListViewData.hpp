#pragma once
// The store's record: the player's purchase records of the goods it lists, by section, in listing order.
// Every opener hands it five new empty lists; the store fills them.
#include "platform/panels/PanelData.hpp"
#include "state/SavedRecords.hpp"

#include <vector>

namespace ore {

struct ShopListViewData : plat::PanelData {
    std::vector<GoodsData> SpeciaclOffersData;
    std::vector<GoodsData> ChestData;
    std::vector<GoodsData> TimeSkipData;
    std::vector<GoodsData> EssenceData;
    std::vector<GoodsData> GemsData;
};

// Opens the store (Single mode at View) with five new empty lists.
void OpenShopList();

}  // namespace ore

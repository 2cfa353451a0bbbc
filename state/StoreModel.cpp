/*
 * Loads two bindables from the saved run, then attaches to each a handler that writes its changes
 * back.
 */
#include "state/StoreModel.hpp"

#include <algorithm>

#include "state/DictRepositories.hpp"

namespace ore {

void StoreModel::OnInit() {
    const InGameData main = InGameRepo::Main();
    // Set silently and before the handlers exist, so loading causes no save.
    freeChestTimeTs_.SetSilently(std::max<int64_t>(0, main.FreeChestTimeTs));
    remainFreeChestTimes_.SetSilently(std::max<int32_t>(0, main.RemainFreeChestTimes));

    freeChestTimeTs_.Register([](const int64_t& v) {
        // Read again because the copy taken in OnInit would overwrite fields changed since.
        InGameData m = InGameRepo::Main();
        m.FreeChestTimeTs = v;
        InGameRepo::Instance().SetAndSave("Main", m);
    });
    remainFreeChestTimes_.Register([](const int32_t& v) {
        InGameData m = InGameRepo::Main();
        m.RemainFreeChestTimes = v;
        InGameRepo::Instance().SetAndSave("Main", m);
    });
}

}  // namespace ore

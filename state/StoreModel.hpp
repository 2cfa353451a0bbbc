#pragma once
// The free shop chest timer and count, loaded once from InGameRepo "Main" (negative stored values read as 0,
// without writing) and written back on every change: a fresh copy of "Main" with only that field replaced,
// set and saved at once. GoodsRemainTimeTs is kept empty (nothing fills it). Owned by RuntimeApp; main thread
// only.
#include <cstdint>
#include <string>

#include "platform/arch/Architecture.hpp"
#include "platform/arch/Bindable.hpp"
#include "platform/arch/BindableDictionary.hpp"

namespace ore {

class StoreModel final : public plat::Model {
public:
    plat::Bindable<int64_t>& FreeChestTimeTs() { return freeChestTimeTs_; }
    plat::Bindable<int32_t>& RemainFreeChestTimes() { return remainFreeChestTimes_; }
    plat::BindableDictionary<std::string, int64_t>& GoodsRemainTimeTs() { return goodsRemainTimeTs_; }

protected:
    void OnInit() override;

private:
    plat::Bindable<int64_t> freeChestTimeTs_;
    plat::Bindable<int32_t> remainFreeChestTimes_;
    plat::BindableDictionary<std::string, int64_t> goodsRemainTimeTs_;
};

}  // namespace ore

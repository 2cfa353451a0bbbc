/*
 * Turns end times stored in the models into remaining seconds on the game clock, for both the
 * income boost and the free chest. No countdown is kept here, so a changed end time shows on the
 * next call.
 */
#include "state/services/IncomeService.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "state/RuntimeApp.hpp"
#include "state/StoreModel.hpp"
#include "state/home/HomeModel.hpp"

namespace ore {

int64_t IncomeService::Countdown() const {
    return CountdownTo(RuntimeApp::Instance().GetModel<HomeModel>().IncomeAdvertiseTimeTs.Value(), GT::Now());
}

float IncomeService::CountdownFill() const {
    const int64_t max = Benrow::Tables()->TbDataConfig()->AdDoubleTimeMax();
    // Without a positive maximum there is nothing to divide by, so the bar is simply full or
    // empty.
    if (max <= 0) return Countdown() > 0 ? 1.0f : 0.0f;
    return static_cast<float>(Countdown()) / static_cast<float>(max);
}

bool IncomeService::CanExtend() const {
    auto tables = Benrow::Tables();
    // With a maximum of 100 and a minimum of 30, 70 seconds left still allows an extension and 71
    // does not.
    return Countdown() + tables->TbDataConfig()->AdDoubleTimeMin() <=
           tables->TbDataConfig()->AdDoubleTimeMax();
}

int64_t IncomeService::AdsDoubleTimeInterval() const {
    auto tables = Benrow::Tables();
    return tables->TbDataConfig()->AdDoubleTimeMax() - tables->TbDataConfig()->AdDoubleTimeMin();
}

int64_t ShopService::FreeChestCountdown() const {
    return IncomeService::CountdownTo(RuntimeApp::Instance().GetModel<StoreModel>().FreeChestTimeTs().Value(),
                                      GT::Now());
}

int64_t ShopService::EndTimeCountdown(const std::string& /*goodsId*/) const {
    return FreeChestCountdown();
}

}  // namespace ore

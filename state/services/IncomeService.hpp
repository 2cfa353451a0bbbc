#pragma once
// IncomeService: the income-boost timer as the screens and the production rule read it. Countdown is the time
// left until IncomeAdvertiseTimeTs of HomeModel, never negative, in exact 64-bit seconds; CanExtend tells
// whether another boost still fits under AdDoubleTimeMax with AdDoubleTimeMin of room. Reads the game clock
// on each call. Process-wide (architecture singleton); main thread only.
#include <cstdint>
#include <string>

#include "platform/arch/ArchSingleton.hpp"

namespace ore {

class IncomeService : public plat::ArchSingleton<IncomeService> {
public:
    int64_t Countdown() const;
    float CountdownFill() const;
    bool IsIncomeBonusActive() const { return Countdown() > 0; }
    bool CanExtend() const;
    int64_t AdsDoubleTimeInterval() const;

    // The countdown to an end time at a given moment: max(0, end - now).
    static int64_t CountdownTo(int64_t endTs, int64_t now) { return endTs > now ? endTs - now : 0; }
};

// ShopService: the free shop chest's countdown (FreeChestTimeTs of StoreModel), never negative.
class ShopService : public plat::ArchSingleton<ShopService> {
public:
    int64_t FreeChestCountdown() const;
    // The goods id is not used: the free-chest countdown.
    int64_t EndTimeCountdown(const std::string& goodsId) const;
};

}  // namespace ore

/*
 * Plays a number of elapsed seconds over the saved home state in one step and pays out what would
 * have been produced. Both commands first work out whether a golden barrel is due, then hand that
 * count to the simulation with the same duration. The simulation reads buildings into locals, then
 * writes currency, barrel counts and skip records to the models. The prop command checks its stock
 * before the run and charges it only afterwards.
 */
#include "state/services/TimeSkipCommands.hpp"

#include <algorithm>
#include <cmath>

#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/PropModel.hpp"
#include "state/TypeHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/EffectsService.hpp"
#include "state/services/OfflineService.hpp"

namespace ore {

int32_t GoldenBarrelDue(plat::Architecture& app, int64_t duration) {
    HomeModel& home = app.GetModel<HomeModel>();
    if (home.CannonHoldingCnt.Value() != 0) return 0;
    // With the next claim 100 s ahead, a duration of 100 gives 1 and 99 gives 0. A claim time
    // already past makes the difference negative, so a duration of 0 is enough.
    return duration >= home.GetNextCannonDeliveryClaimTs() - GT::Now() ? 1 : 0;
}

BNumber SimulateProduction(plat::Architecture& app, int64_t duration, int32_t golden) {
    HomeModel& home = app.GetModel<HomeModel>();
    EffectsService& effects = EffectsService::Instance();
    const float d = static_cast<float>(duration);
    BNumber coins = BNumber::Zero;
    int64_t barrels = 0;
    struct Banked {
        int32_t SubId;
        float Leftover;
    };
    std::vector<Banked> banked;
    // Read every production first: a building that cannot be read fails before anything is paid.
    for (const auto& [subId, info] : home.SceneBuildings) {
        // Read before the unlock test below, so a locked building whose production throws stops
        // the run too.
        const RuntimeProduction p =
            effects.GetBuildingProduction(info.SubId, info.UnitRank, info.UnitLv, home.CurrentLv.Value());
        if (!info.IsUnlocked) continue;
        const bool coinProducer = TypeHandler::IsCoinsProducer(info.UnitType);
        const bool barrelProducer = TypeHandler::IsBarrelProducer(info.UnitType);
        if (!coinProducer && !barrelProducer) continue;
        const int32_t rounds = HomeModel::CyclesIn(d, p.RoundDuration);
        // Written as a negation because NaN fails every comparison: NaN, zero and negative rounds
        // are skipped here, and the second test drops infinity.
        if (!(p.RoundDuration > 0.0f) || !std::isfinite(p.RoundDuration)) continue;
        if (coinProducer) {
            if (rounds > 0) coins = coins + p.RoundProductionBN() * BNumber(static_cast<double>(rounds));
        } else {
            // The cast comes before the multiplication, so the product is formed in 64 bits.
            barrels += static_cast<int64_t>(p.RoundProductionBN().ToInt()) * rounds;
        }
        // For d = 100 and rounds of 30 s with 3 complete, 100 - 90 leaves 10 s to bank.
        const float leftover = d - p.RoundDuration * static_cast<float>(rounds);
        if (leftover > 0.0f) banked.push_back({subId, leftover});
    }
    // Leftovers are stored only after the loop above has read every building, and each is added to
    // what an earlier skip banked.
    for (const Banked& b : banked) {
        SceneBuildingSkipInfo skip;
        home.SceneBuildingSkips.TryGetValue(b.SubId, skip);
        skip.Duration += b.Leftover;
        home.SceneBuildingSkips.Set(b.SubId, skip);
    }
    CurrencyModel& currency = app.GetModel<CurrencyModel>();
    currency.GoldCoins().Set(currency.GoldCoins().Value() + coins);
    // Summed in 64 bits and clamped before the narrowing cast: 2,000,000,000 held plus 500,000,000
    // new is stored as 2,147,483,647 instead of wrapping.
    const int64_t normal =
        std::clamp<int64_t>(home.SceneNormalBarrelSkips.Value() + barrels, INT32_MIN, INT32_MAX);
    home.SceneNormalBarrelSkips.Set(static_cast<int32_t>(normal));
    home.SceneGoldenBarrelSkips.Set(home.SceneGoldenBarrelSkips.Value() + golden);
    // Sent after both barrel counts are stored, because the listener trims the stored values.
    plat::EventBus::Send<Messages::CalculateAvailablePosCntMsg>();
    for (const auto& [cell, content] : home.SceneGrids) {
        if (!content || content->IsDestroyed || !TypeHandler::IsMineable(content->UType)) continue;
        const glm::ivec3 key(content->CX, content->CY, content->CZ);
        SceneMineralSkipInfo skip;
        home.SceneMineralSkips.TryGetValue(key, skip);
        // Minerals have no rounds here, so the whole duration is banked.
        skip.Duration += d;
        home.SceneMineralSkips.Set(key, skip);
    }
    return coins;
}

TimeSkipResult TimeSkipCmd::OnExecute() {
    plat::Architecture& app = GetArchitecture();
    const int32_t golden = GoldenBarrelDue(app, Duration);
    PropModel& props = app.GetModel<PropModel>();
    // Any other PropId leaves the pointer null, and the skip then runs without a charge.
    plat::Bindable<int64_t>* prop = PropId == 201   ? &props.SpeedItem1()
                                    : PropId == 202 ? &props.SpeedItem2()
                                    : PropId == 203 ? &props.SpeedItem3()
                                                    : nullptr;
    if (prop != nullptr && prop->Value() < 1) return {false, BNumber::Zero, 0};
    // Pay last: a simulation that fails (a building whose production cannot be read) leaves the prop unspent.
    const BNumber coins = SimulateProduction(app, Duration, golden);
    if (prop != nullptr) prop->Set(prop->Value() - 1);
    return {true, coins, Duration};
}

void OfflineSkipCmd::OnExecute() {
    plat::Architecture& app = GetArchitecture();
    const int64_t away = OfflineService::Away();
    SimulateProduction(app, away, GoldenBarrelDue(app, away));
}

}  // namespace ore

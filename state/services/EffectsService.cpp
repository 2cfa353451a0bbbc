/*
 * Combines table rows, player state and accumulated bonuses into production, limit and price
 * figures. InitBonusKeyEffect fills BonusHandler and the calculations only read from it; the
 * constructor does this, but the static functions can be called without an instance and then use
 * whatever the handler holds. GetBuildingProduction gathers the player's flags and passes them to
 * Production. SceneUnitLmtCnt in HomeModel is a stored copy of the summon limit, so a bonus change
 * reaches it only through UpdateSummonCntBonus.
 */
#include "state/services/EffectsService.hpp"

#include <cmath>

#include "config/Benrow.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/MineGateHandler.hpp"
#include "state/services/IncomeService.hpp"

namespace ore {

namespace {

// Callers pass Zero for bonuses that are added or subtracted and One for factors and divisors, so
// the fallback leaves the result unchanged.
float Lookup(BonusType type, BonusTarget target, int32_t id, const BNumber& fallback) {
    return BonusHandler::Instance().GetBonusEffect(type, target, id, fallback).ToFloat();
}

BNumber LookupBn(BonusType type, BonusTarget target, int32_t id, const BNumber& fallback) {
    return BonusHandler::Instance().GetBonusEffect(type, target, id, fallback);
}

// Converting a NaN or out-of-range float to int32_t is undefined behaviour, so non-finite values
// become 0 and large ones are clamped to the type's limits. 2.9 gives 2 and -2.9 gives -2.
int32_t Truncated(float value) {
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(static_cast<double>(value));
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(t);
}

}  // namespace

RuntimeProduction EffectsService::Production(int32_t subId, int32_t rank, int32_t level, int32_t gameLevel,
                                             const ProductionFlags& flags) {
    auto tables = Benrow::Tables();
    const auto& row = tables->TbBuildingMould()->Get(subId);
    RuntimeProduction production;
    if (row->Type == BuildingType::Mortar) {
        // Game level 0 reads row 1. The cannon branch ignores rank, level and flags.
        const auto& mortar = tables->TbMortar()->Get(gameLevel + 1);
        production.RoundProduction = "1";
        production.RoundDuration = static_cast<float>(mortar->ZombieCd) -
                                   Lookup(BonusType::SPAWN_TIME, BonusTarget::Mortar, -1, BNumber::Zero) -
                                   Lookup(BonusType::DOOR_SPAWN_TIME, BonusTarget::Mortar, -1, BNumber::Zero);
        production.ResourceType = 0;
        return production;
    }
    const int32_t type = static_cast<int32_t>(row->Type);
    const LevelProgressPoint* progress = row->LevelProgress.Find(rank);
    // A rank without an entry is reported as a configuration error instead of producing nothing.
    if (progress == nullptr) {
        throw ConfigError(ConfigErrorKind::MissingKey, std::string(TbBuildingMould::kSheetName), {},
                          "building " + std::to_string(subId) + " has no LevelProgress entry for rank " +
                              std::to_string(rank));
    }
    const BNumber rate(
        flags.IsIncomeBoostActive ? static_cast<double>(tables->TbDataConfig()->AdProductionRate()) : 1.0);
    // With BonusAll 2, BasicProduction 10, level 4 and all other factors at 1, the amount is 2 x
    // 10 x 5 = 100. Level counts from 0, so the added 1 keeps a new building from producing zero.
    BNumber amount = BNumber::Parse(progress->BonusAll.Str()) * BNumber::Parse(row->BasicProduction.Str()) *
                     BNumber(static_cast<double>(level) + 1.0) * rate *
                     LookupBn(BonusType::COIN_ADD, BonusTarget::Building, type, BNumber::One) *
                     LookupBn(BonusType::DOOR_COIN_ADD, BonusTarget::Building, type, BNumber::One);
    if (flags.IsAdsFree) amount = amount * BNumber(2.0);
    // The two doublings stack: a player with both gets four times the amount.
    if (flags.IsDoubleProfitCard) amount = amount * BNumber(2.0);
    // WORK_SPEED is a fraction of the cycle to remove: 0.25 with a ProduceTime of 8 gives 6.
    production.RoundDuration =
        (1.0f - Lookup(BonusType::WORK_SPEED, BonusTarget::Building, type, BNumber::Zero)) *
        static_cast<float>(row->ProduceTime);
    production.RoundProduction = amount.ToStorageString();
    production.ResourceType = 1;
    return production;
}

int32_t EffectsService::SummonLimit() {
    // Each bonus is truncated before the sum, so two bonuses of 0.6 add 0, not 1.
    return Benrow::Tables()->TbDataConfig()->ZombieLimitNum() +
           Truncated(Lookup(BonusType::LIMIT_INCREASE, BonusTarget::Zombie, -1, BNumber::Zero)) +
           Truncated(Lookup(BonusType::DOOR_LIMIT_INCREASE, BonusTarget::Zombie, -1, BNumber::Zero));
}

std::string EffectsService::GetDropProduction(const SceneGridInfo& cell) {
    const std::string num = cell.RNum.value_or("");
    if (cell.UType != LevelUnitType::Coin) return num;
    const float percent = Lookup(BonusType::COIN_ADD_PERCENT, BonusTarget::Minerals, -1, BNumber::Zero);
    // The percentage is held as a fraction: a drop of 100 with 0.5 becomes 150. Cells of other
    // types have already returned their text unchanged.
    return (BNumber::Parse(num) * BNumber(static_cast<double>(1.0f + percent))).ToString();
}

std::string EffectsService::GetSummonNeedCoin(const std::string& price) {
    // The discount is a divisor, so a larger bonus means a lower price: 100 with 1.25 costs 80.
    return (BNumber::Parse(price) /
            LookupBn(BonusType::DOOR_ZOMBIE_DISCOUNT, BonusTarget::Mortar, -1, BNumber::One))
        .ToString();
}

}  // namespace ore

namespace ore {

EffectsService::EffectsService() {
    InitBonusKeyEffect();
}

HomeModel& EffectsService::Home() {
    m_HomeModel = &RuntimeApp::Instance().GetModel<HomeModel>();
    return *m_HomeModel;
}

void EffectsService::InitBonusKeyEffect() {
    BonusHandler& bonus = BonusHandler::Instance();
    // Clearing comes first, since the cards and doors below would otherwise be applied on top of
    // the previous build.
    bonus.ClearBonusKeyEffect();
    m_HomeModel = &RuntimeApp::Instance().GetModel<HomeModel>();
    CardHandler::Instance().InitBonusKeyEffect();
    MineGateHandler::Instance().UpdateBonusKeyEffect(m_HomeModel->CurrentLv.Value(),
                                                     m_HomeModel->CurrentSegment.Value());
    bonus.segmentNum = m_HomeModel->CurrentSegment.Value();
    // Runs last because SummonLimit reads the card and door bonuses just applied.
    UpdateSummonCntBonus();
}

void EffectsService::UpdateSummonCntBonus() {
    Home().SceneUnitLmtCnt.Set(SummonLimit());
}

void EffectsService::ResetBonusKeyEffect() {
    // Undoes the doors for the level and segment HomeModel holds at this moment, so it must run
    // before either value moves on. Card bonuses stay in place.
    MineGateHandler::Instance().ResetBonusKeyEffect(Home().CurrentLv.Value(), Home().CurrentSegment.Value());
    UpdateSummonCntBonus();
}

RuntimeProduction EffectsService::GetBuildingProduction(int32_t subId, int32_t rank, int32_t level,
                                                        int32_t gameLevel) {
    HomeModel& home = Home();
    ProductionFlags flags;
    flags.IsAdsFree = home.IsAdsFree.Value();
    flags.IsDoubleProfitCard = home.IsDoubleProfitCard.Value();
    flags.IsIncomeBoostActive = IncomeService::Instance().Countdown() >= 1;
    return Production(subId, rank, level, gameLevel, flags);
}

}  // namespace ore

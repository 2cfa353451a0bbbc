#pragma once
// EffectsService: turns the bonus table into the numbers the game uses every moment: the production cycle of
// each building, the summon limit, the amount of a coin drop and the summon price.
//
// The table is built when the service is first used and rebuilt (InitBonusKeyEffect) after every move to the
// next segment or level: cleared, every obtained card's current level bonus, the door bonuses of the level up
// to the current segment, the segment count of the door rule, then the summon limit.
//
// Production of a building (sub id, rank, level from 0, game level from 0):
//   cannon (Mortar): one miner per cycle of ZombieCd (TbMortar row game level + 1) - SPAWN_TIME -
//   DOOR_SPAWN_TIME; coin producers:  BonusAll(rank) x BasicProduction x (level + 1) x ad rate (during the
//   income boost) x COIN_ADD
//                    x DOOR_COIN_ADD x 2 when ads are off x 2 with the double-profit card, per cycle of
//                    (1 - WORK_SPEED) x ProduceTime.
// The amount per cycle is carried as the big number's lossless text, so the round pay-outs keep every digit.
// The numbers are also offered as static functions over explicit inputs (Production, SummonLimit), which the
// members feed from HomeModel and the income service. Missing rows raise the tables' missing-key errors.
// Process-wide (architecture singleton); main thread only.
#include <cstdint>
#include <string>

#include "platform/arch/ArchSingleton.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class HomeModel;

// What a building's production depends on besides the bonus table.
struct ProductionFlags {
    bool IsAdsFree = false;
    bool IsDoubleProfitCard = false;
    bool IsIncomeBoostActive = false;
};

class EffectsService : public plat::ArchSingleton<EffectsService> {
public:
    EffectsService();  // builds the bonus table

    HomeModel* m_HomeModel = nullptr;

    void InitBonusKeyEffect();
    void UpdateBonus() { UpdateSummonCntBonus(); }
    void UpdateSummonCntBonus();
    void ResetBonusKeyEffect();

    RuntimeProduction GetBuildingProduction(int32_t subId, int32_t rank, int32_t level, int32_t gameLevel);
    static std::string GetDropProduction(const SceneGridInfo& cell);
    static std::string GetSummonNeedCoin(const std::string& price);

    static RuntimeProduction Production(int32_t subId, int32_t rank, int32_t level, int32_t gameLevel,
                                        const ProductionFlags& flags);
    // ZombieLimitNum + LIMIT_INCREASE + DOOR_LIMIT_INCREASE, each bonus truncated toward zero.
    static int32_t SummonLimit();

private:
    HomeModel& Home();
};

}  // namespace ore

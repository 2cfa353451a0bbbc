#pragma once
// Turns the reward tables into concrete rewards: chest and scene rewards from drop groups, barrel contents
// for the cannon, the wheel-of-fortune group, and the weighted picks with per-entry draw limits under all of
// them; also the texts and icons the screens show for a reward. Draw counters live in AccuDrawRepo;
// randomness comes from the engine's generator (plat::Random).
//
// Weighted pick: walk the candidates summing Weight; seed = uniform integer in [0, total); the pick is the
// first candidate whose cumulative weight is greater than the seed, so each candidate wins with probability
// weight/total and a weight of 0 never wins. A list whose total is 0 or less counts as empty:
// InvalidOperationException. Missing table rows fail with the table's missing-key error; no capsule range for
// a roll count, no wheel row for a level, or an empty candidate list fail with InvalidOperationException; a
// miner amount without "#" fails with std::out_of_range, a non-numeric offset or amount with FormatException.
// The wrong reward type of DrawLevelChestReward is logged ("矿门奖励异常: 配置类型为{0}") and gives no
// reward. Levels are 0-based (CurrentLv); rows keyed by level use level + 1. The miner row of level L is
// TbZombieMould's row at sheet position clamp(L) - 1 (1 for L <= 0, at most the row count). Process-wide;
// main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/BuildingTables.hpp"
#include "config/GSystemTables.hpp"
#include "config/ItemTables.hpp"
#include "config/ZombieTables.hpp"
#include "framework/core/BNumber.hpp"
#include "framework/core/Singleton.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

// Coins produced over a duration in seconds (bound to the home model's production by the delivery command).
using DCalculateProductionCoins = std::function<BNumber(float seconds)>;

class DrawRewardsHandler final : public Singleton<DrawRewardsHandler> {
public:
    std::vector<RuntimeReward> DrawLevelChestReward(const CommonReward& info);
    std::vector<RuntimeReward> DrawSceneRewardsByMap(int32_t sceneRewardId);
    std::vector<RuntimeReward> DrawSceneGroup(const SceneRewardDrop& group);
    RuntimeReward DrawNormalGroup(const RewardDrop& drop);

    DropGroup GetRandomDropGroup(const std::vector<DropGroup>& groups);
    RewardDrop GetRandomRewardDrop(const std::vector<RewardDrop>& drops);
    RandomTimesReward DrawRandomTimesReward(const std::vector<RandomTimesReward>& rewards);
    RuntimeReward DrawRandomReward(const RandomReward& group);
    AccuDrawData GetAccuDraw(const std::string& uniqueId);
    std::string GetRandomNumAsStr(int32_t resourceType, int32_t subType, int64_t numMin, int64_t numMax,
                                  const std::string& unit);

    // The capsule of a cannon row for a delivery count: the first authored range that holds it; a count
    // outside every range reads the nearest one (the lowest or the highest). InvalidOperationException for a
    // row without ranges.
    static const CollectCapsule& CapsuleFor(const std::vector<CollectCapsule>& ranges, int32_t count);
    RuntimeBarrelData NewProduceBarrel(int32_t summonLv);
    RuntimeBarrelData NewDeliverBarrel(int32_t rollCount, int32_t gameLv, int32_t summonLv,
                                       int32_t minZombieLv, const DCalculateProductionCoins& production,
                                       int32_t cannonSummonLv);
    std::shared_ptr<const RandomReward> GetWheelOfFortuneRewards(int32_t gameLv);
    RuntimeReward ApplyRewardVariants(RuntimeReward reward, int32_t summonLv, int32_t minZombieLv);
    std::shared_ptr<const ChestMould> GetChestRewards(int32_t gameLv, int32_t unitId);

    std::string GetFormattedNameString(int32_t type);
    std::string GetFormattedDescString(int32_t type, int32_t subType);
    std::string GetFormattedNumString(int32_t type, int32_t subType, const std::string& amount,
                                      int32_t summonLv, int32_t minZombieLv);
    // (atlas, sprite name) of the reward's icon in the package "DefaultPackage"; none for kinds without one.
    std::optional<std::pair<std::string, std::string>> GetFormattedIcon(int32_t type, int32_t subType);

    // The index a weighted pick of these weights chooses for `seed` (exposed for tests of the rule).
    static size_t PickIndex(const std::vector<int32_t>& weights, int64_t seed);
    // The miner row of a level, clamped into the table.
    static std::shared_ptr<const ZombieMould> MinerRowOfLevel(int32_t level);
    // The integer after "#" in a miner amount ("1#2" -> 2).
    static int32_t HashOffset(const std::string& amount);

    static void ResetForTests() { DestroyInstance(); }

private:
    template <typename T>
    const T& Pick(const std::vector<T>& candidates);
};

}  // namespace ore

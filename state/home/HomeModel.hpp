#pragma once
// HomeModel: the bindable model of the run in progress and of the home screen. The first model RuntimeApp
// registers and initialises.
//
// Where the player stands (chapter, level, segment), the summon and cannon counters, the wheel counters, the
// owned-offer flags and the income-boost end load from the record "Main" of InGameRepo and from CommonRepo,
// with silent sets, and are written back on each change: a field of "Main" by storing a fresh copy of the
// record with that field replaced (set-and-save), a flag through CommonRepo's value setter. A change of
// CurrentLv in chapter 0 also sends UnlockStateChangeMsg.
//
// Rules run inside the set that caused them:
//   - cannon count: a positive count reached at or after the stored reset time stores 0 and a new reset time
//     (now + ResetCd of the level's cannon row); the live count follows to 0, so the stored and the live
//     count never part. Before the reset time, or for a count of 0 or less, the count is stored as it is.
//   - free spin: stores the count and stamps WheelFreeTs (stored and live) with now.
//   - ad spin: stores the count and the stamp now; the live stamp moves only when the cool-down had ended, so
//   a
//     spin during the cool-down does not restart it.
//   - ResetTimers (at load only): each wheel counter goes back to 0 once its stamp's next UTC midnight has
//   passed.
//
// The level-bound parts: SceneBuildings (sub id -> record, mirrored to BuildingHandler with an instant save)
// is rebuilt by ResetOtherInfo; SceneGrids ((segment, row, column) -> cell content or null, mirrored to
// SceneInfosHandler without a save) is filled by ResetGridInfo from the level layout and the saved cells and
// recounted by ResetPostGridInfo; ResetSegmentInfo carries buildings and units of earlier segments into the
// current one. The scene counters, the banked skips and the ad readiness are never stored.
//
// Failures: missing table rows raise the tables' missing-key errors; malformed layout cells raise index,
// format or argument errors ("Illegal Arguments: ({0},{1}) {2}"); a mineshaft cell without a building record
// raises std::out_of_range in ResetPostGridInfo. A production cycle of zero or less (or not finite) produces
// nothing and logs a warning once. Main thread only; owned by RuntimeApp.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"
#include "platform/arch/Bindable.hpp"
#include "platform/arch/BindableDictionary.hpp"
#include "platform/arch/Registration.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

struct CellHash {
    size_t operator()(const glm::ivec3& c) const noexcept {
        return (static_cast<size_t>(static_cast<uint32_t>(c.x)) * 73856093u) ^
               (static_cast<size_t>(static_cast<uint32_t>(c.y)) * 19349663u) ^
               (static_cast<size_t>(static_cast<uint32_t>(c.z)) * 83492791u);
    }
};

class HomeModel : public plat::Model {
public:
    using GridMap = plat::BindableDictionary<glm::ivec3, std::shared_ptr<SceneGridInfo>, CellHash>;
    using SegmentLayout = std::pair<int32_t, std::vector<std::vector<std::string>>>;
    struct SegmentMove {
        std::vector<glm::ivec3> Before;
        std::vector<glm::ivec3> After;
        std::vector<LevelUnitType> UnitTypes;
    };

    plat::Bindable<int32_t> SummonCnt;
    plat::Bindable<int32_t> CurrentChapter;
    plat::Bindable<int32_t> CurrentLv;
    plat::Bindable<int32_t> CurrentSegment;
    plat::Bindable<int32_t> SceneUnitCnt;
    plat::Bindable<int32_t> SceneUnitLmtCnt;
    plat::Bindable<int32_t> ChestCnt;
    plat::Bindable<int32_t> MineshaftCnt;
    plat::Bindable<int32_t> MineShaftUnLockCnt;
    plat::Bindable<int32_t> MineshaftStoneCnt;
    plat::Bindable<int32_t> CannonHoldingCnt{-1};
    plat::Bindable<int32_t> CannonDeliveryCnt;
    plat::Bindable<int64_t> CannonDeliveryClaimTs;
    plat::Bindable<int32_t> WheelFreeCnt;
    plat::Bindable<int64_t> WheelFreeTs;
    plat::Bindable<int32_t> WheelAdsCnt;
    plat::Bindable<int64_t> WheelAdsTs;
    plat::Bindable<float> CannonDelta;
    plat::BindableDictionary<int32_t, SceneBuildingInfo> SceneBuildings;
    GridMap SceneGrids;
    plat::BindableDictionary<int32_t, SceneBuildingSkipInfo> SceneBuildingSkips;
    plat::BindableDictionary<glm::ivec3, SceneMineralSkipInfo, CellHash> SceneMineralSkips;
    plat::Bindable<int32_t> SceneNormalBarrelSkips;
    plat::Bindable<int32_t> SceneGoldenBarrelSkips;
    plat::Bindable<bool> IsRewardedAdsReady;
    plat::Bindable<bool> IsDoubleProfitCard;
    plat::Bindable<bool> IsAdsFree;
    plat::Bindable<bool> IsPiggyGemsBuy;
    plat::Bindable<bool> IsLevelGiftBuy;
    plat::Bindable<int64_t> IncomeAdvertiseTimeTs;

    // Computed.
    int32_t SummonLv() const;
    int32_t MinZbLv() const;
    int64_t WheelNxtAdsTs() const;

    void ResetTimers();
    void ResetOtherInfo();
    void ClearGridInfo();
    void ResetGridInfo(int32_t segment, const std::vector<std::vector<std::string>>& rows);
    void ResetGridInfo(const std::vector<SegmentLayout>& segments);
    void ResetPostGridInfo();
    SegmentMove ResetSegmentInfo();

    BNumber GetProductionCoinsForDuration(int64_t duration);
    int64_t GetNextCannonDeliveryClaimTs() const;

    // Whole production cycles of `round` seconds in `duration` seconds, in single precision; 0 (with one
    // warning per process) for a cycle of zero or less or not finite.
    static int32_t CyclesIn(float duration, float round);

protected:
    void OnInit() override;

private:
    template <typename F>
    static void StoreMain(F&& edit);
    void OnCannonDeliveryCnt(int32_t n);

    // The ad wrapper outlives the model; its handlers go with the model.
    std::vector<plat::ScopedRegistration> adRegistrations_;
};

}  // namespace ore

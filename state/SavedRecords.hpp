#pragma once
// The records of the player's save, each stored as a JSON object with one member per field, in declaration
// order (RecordJson). All are plain values copied on every read and write, except PropData and SceneGridInfo,
// which their repositories hold and hand out by shared pointer. Times are game-clock Unix seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "state/RecordJson.hpp"

namespace ore {

// The run in progress (InGameRepo "Main").
struct InGameData {
    int32_t CurrentChapter = 0;
    int32_t CurrentLv = 0;
    int32_t CurrentSegment = 0;
    int32_t SummonCnt = 0;
    int32_t CannonDeliveryCnt = 0;
    int64_t OfflineTs = 0;
    int64_t CannonDeliveryClaimTs = 0;
    int64_t CannonDeliveryResetTs = 0;
    int64_t IncomeAdvertiseTs = 0;
    int32_t WheelFreeCnt = 0;
    int64_t WheelFreeTs = 0;
    int32_t WheelAdsCnt = 0;
    int64_t WheelAdsTs = 0;
    int64_t FreeChestTimeTs = 0;
    int32_t RemainFreeChestTimes = 0;
    float CannonDelta = 0;

    static constexpr auto Fields() {
        using R = InGameData;
        return std::make_tuple(
            StoredField("CurrentChapter", &R::CurrentChapter), StoredField("CurrentLv", &R::CurrentLv),
            StoredField("CurrentSegment", &R::CurrentSegment), StoredField("SummonCnt", &R::SummonCnt),
            StoredField("CannonDeliveryCnt", &R::CannonDeliveryCnt), StoredField("OfflineTs", &R::OfflineTs),
            StoredField("CannonDeliveryClaimTs", &R::CannonDeliveryClaimTs),
            StoredField("CannonDeliveryResetTs", &R::CannonDeliveryResetTs),
            StoredField("IncomeAdvertiseTs", &R::IncomeAdvertiseTs),
            StoredField("WheelFreeCnt", &R::WheelFreeCnt), StoredField("WheelFreeTs", &R::WheelFreeTs),
            StoredField("WheelAdsCnt", &R::WheelAdsCnt), StoredField("WheelAdsTs", &R::WheelAdsTs),
            StoredField("FreeChestTimeTs", &R::FreeChestTimeTs),
            StoredField("RemainFreeChestTimes", &R::RemainFreeChestTimes),
            StoredField("CannonDelta", &R::CannonDelta));
    }
};

struct ShopData {
    int32_t ChestChapter = 0;
    static constexpr auto Fields() {
        return std::make_tuple(StoredField("ChestChapter", &ShopData::ChestChapter));
    }
};

// Card progress. DisplayLv and IsFound are computed; they are written after the fields and ignored on
// reading.
struct CardData {
    int32_t Id = 0;
    int32_t Lv = 0;
    int64_t Exp = 0;
    bool IsShow = false;
    bool CanLvUp = false;

    int32_t DisplayLv() const { return Lv < 2 ? 1 : Lv; }
    bool IsFound() const { return Lv > 0 || Exp > 0; }

    static constexpr auto Fields() {
        using R = CardData;
        return std::make_tuple(StoredField("Id", &R::Id), StoredField("Lv", &R::Lv),
                               StoredField("Exp", &R::Exp), StoredField("IsShow", &R::IsShow),
                               StoredField("CanLvUp", &R::CanLvUp));
    }
    void WriteExtra(nlohmann::ordered_json& out) const {
        out["DisplayLv"] = DisplayLv();
        out["IsFound"] = IsFound();
    }
};

// An item count (shared record). Mould (the item's row) is looked up, never stored: see PropHandler.
struct PropData {
    int32_t Id = 0;
    int64_t Num = 0;
    static constexpr auto Fields() {
        return std::make_tuple(StoredField("Id", &PropData::Id), StoredField("Num", &PropData::Num));
    }
};

// Store goods state. LimitTimes is the count of purchases left; EndTime an absolute end (0 = none).
struct GoodsData {
    std::string Id;
    int64_t LimitTimes = 0;
    int32_t ChestId = 0;
    int32_t ChestGoodsId = 0;
    int64_t EndTime = 0;
    static constexpr auto Fields() {
        using R = GoodsData;
        return std::make_tuple(StoredField("Id", &R::Id), StoredField("LimitTimes", &R::LimitTimes),
                               StoredField("ChestId", &R::ChestId),
                               StoredField("ChestGoodsId", &R::ChestGoodsId),
                               StoredField("EndTime", &R::EndTime));
    }
};

struct StorePackageData {
    std::string GoodsId;
    int64_t EndTs = 0;
    int32_t RemainingBuyCnt = 0;
    static constexpr auto Fields() {
        using R = StorePackageData;
        return std::make_tuple(StoredField("GoodsId", &R::GoodsId), StoredField("EndTs", &R::EndTs),
                               StoredField("RemainingBuyCnt", &R::RemainingBuyCnt));
    }
};

struct AccuDrawData {
    std::string Id;
    int32_t Count = 0;
    static constexpr auto Fields() {
        return std::make_tuple(StoredField("Id", &AccuDrawData::Id),
                               StoredField("Count", &AccuDrawData::Count));
    }
};

struct GuideData {
    std::string GroupId;
    int32_t StepIndex = 0;
    static constexpr auto Fields() {
        return std::make_tuple(StoredField("GroupId", &GuideData::GroupId),
                               StoredField("StepIndex", &GuideData::StepIndex));
    }
};

// One building of the current level (SceneBuildingRepo, keyed by SubId).
struct SceneBuildingInfo {
    bool IsInitialized = false;
    bool IsUnlocked = false;
    int32_t Id = 0;
    int32_t SubId = 0;
    LevelUnitType UnitType{};
    int32_t UnitLv = 0;
    int32_t UnitRank = 0;
    bool IsAuto = false;
    static constexpr auto Fields() {
        using R = SceneBuildingInfo;
        return std::make_tuple(StoredField("IsInitialized", &R::IsInitialized),
                               StoredField("IsUnlocked", &R::IsUnlocked), StoredField("Id", &R::Id),
                               StoredField("SubId", &R::SubId), StoredField("UnitType", &R::UnitType),
                               StoredField("UnitLv", &R::UnitLv), StoredField("UnitRank", &R::UnitRank),
                               StoredField("IsAuto", &R::IsAuto));
    }
};

// The saved content of one grid cell (shared record). Texts may be missing (stored as null).
struct SceneGridInfo {
    std::optional<std::string> RawInfo;
    int32_t Id = 0;
    int32_t SId = 0;
    LevelUnitType UType{};
    LevelUnitType RType{};
    int32_t RSType = 0;
    std::optional<std::string> RNum;
    std::optional<std::string> SKey;
    std::optional<std::string> OKey;
    int32_t TId = 0;
    int64_t HP = 0;
    bool IsDestroyed = false;
    bool IsExpress = false;
    int32_t CX = 0;
    int32_t CY = 0;
    int32_t CZ = 0;

    // Views of (CX, CY, CZ) = (segment, row, column); not stored.
    glm::ivec3 Coords() const { return {CX, CY, CZ}; }
    void SetCoords(const glm::ivec3& c) {
        CX = c.x;
        CY = c.y;
        CZ = c.z;
    }
    std::tuple<int32_t, int32_t, int32_t> CoordsTuple() const { return {CX, CY, CZ}; }
    void SetCoordsTuple(const std::tuple<int32_t, int32_t, int32_t>& t) { std::tie(CX, CY, CZ) = t; }

    static constexpr auto Fields() {
        using R = SceneGridInfo;
        return std::make_tuple(
            StoredField("RawInfo", &R::RawInfo), StoredField("Id", &R::Id), StoredField("SId", &R::SId),
            StoredField("UType", &R::UType), StoredField("RType", &R::RType),
            StoredField("RSType", &R::RSType), StoredField("RNum", &R::RNum), StoredField("SKey", &R::SKey),
            StoredField("OKey", &R::OKey), StoredField("TId", &R::TId), StoredField("HP", &R::HP),
            StoredField("IsDestroyed", &R::IsDestroyed), StoredField("IsExpress", &R::IsExpress),
            StoredField("CX", &R::CX), StoredField("CY", &R::CY), StoredField("CZ", &R::CZ));
    }
};

}  // namespace ore

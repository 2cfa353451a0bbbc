#pragma once
// The building tables: upgrade prices by building kind (TbBuildingLevelUp), the buildings (TbBuildingMould)
// and the cannon's settings per level (TbMortar, keyed by level + 1).
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// Upgrade prices of a building kind: entry i prices level i to i + 1.
struct BuildingLevelUp final : ConfigBean {
    BuildingType Type{};
    std::vector<BuildingLevelCost> LevelInfo;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Type", &BuildingLevelUp::Type),
                               Field("LevelInfo", &BuildingLevelUp::LevelInfo));
    }

    ORE_CONFIG_RECORD(BuildingLevelUp, "Building.BuildingLevelUp")
};

ORE_MAP_TABLE(TbBuildingLevelUp, BuildingLevelUp, Type, "Building_TbBuildingLevelUp");

// A building: kind, texts, icon, round time, base production (big-number text) and ranks by index from 0.
struct BuildingMould final : ConfigBean {
    std::int32_t Id{};
    BuildingType Type{};
    ConfigText BuildingName;
    ConfigText BuildingModel;
    IconResource BuildingIcon;
    std::int32_t ProduceTime{};
    ConfigText BasicProduction;  // big-number text
    OrderedMap<std::int32_t, LevelProgressPoint> LevelProgress;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &BuildingMould::Id), Field("Type", &BuildingMould::Type),
                               Field("BuildingName", &BuildingMould::BuildingName),
                               Field("BuildingModel", &BuildingMould::BuildingModel),
                               Field("BuildingIcon", &BuildingMould::BuildingIcon),
                               Field("ProduceTime", &BuildingMould::ProduceTime),
                               Field("BasicProduction", &BuildingMould::BasicProduction),
                               Field("LevelProgress", &BuildingMould::LevelProgress));
    }

    ORE_CONFIG_RECORD(BuildingMould, "Building.BuildingMould")
};

ORE_MAP_TABLE(TbBuildingMould, BuildingMould, Id, "Building_TbBuildingMould");

// The cannon's settings for one level (keyed by level index + 1): shot interval (negative = no automatic
// shots), level bonus, delivery bands.
struct Mortar final : ConfigBean {
    std::int32_t Id{};
    std::int64_t ZombieCd{};
    std::int32_t ZombieLv{};
    std::int64_t ResetCd{};
    std::vector<CollectCapsule> CapsuleRewardInfo;
    float ExpressRate{};
    std::int64_t GuaranteCd{};
    std::int32_t ExpressDuration{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &Mortar::Id), Field("ZombieCd", &Mortar::ZombieCd),
                               Field("ZombieLv", &Mortar::ZombieLv), Field("ResetCd", &Mortar::ResetCd),
                               Field("CapsuleRewardInfo", &Mortar::CapsuleRewardInfo),
                               Field("ExpressRate", &Mortar::ExpressRate),
                               Field("GuaranteCd", &Mortar::GuaranteCd),
                               Field("ExpressDuration", &Mortar::ExpressDuration));
    }

    ORE_CONFIG_RECORD(Mortar, "Building.Mortar")
};

ORE_MAP_TABLE(TbMortar, Mortar, Id, "Building_TbMortar");

}  // namespace ore

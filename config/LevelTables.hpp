#pragma once
// The level tables: per-level unit data, automation cards and gate bonuses (TbLevelUnit, keyed by level + 1)
// and the chapter rows with their level assets (TbChapter).
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// A level's units (Info, by unit id), mineshaft automation cards (Automation, by unit id) and gate bonuses
// (Effect, in ascending segment order); keyed by level index + 1.
struct LevelUnit final : ConfigBean {
    std::int32_t GameLv{};
    OrderedMap<std::int32_t, LevelUnitInfo> Info;
    OrderedMap<std::int32_t, CardUnit> Automation;
    std::vector<DoorEffect> Effect;

    static constexpr auto Fields() {
        return std::make_tuple(Field("GameLv", &LevelUnit::GameLv), Field("Info", &LevelUnit::Info),
                               Field("Automation", &LevelUnit::Automation),
                               Field("Effect", &LevelUnit::Effect));
    }

    // The unit's entry; a unit the level lacks is the table's missing-key error naming level and unit.
    const LevelUnitInfo& Unit(std::int32_t unitId) const;

    ORE_CONFIG_RECORD(LevelUnit, "Level.LevelUnit")
};

ORE_MAP_TABLE(TbLevelUnit, LevelUnit, GameLv, "Level_TbLevelUnit");

// One level of a chapter: its play type (chapter index + 1), preview and level asset location.
struct Chapter final : ConfigBean {
    std::int32_t Id{};
    CardEffectMine PlayType{};
    std::int32_t LevelId{};
    std::int32_t LevelNumber{};
    std::int32_t NextLevelId{};
    std::vector<NextLevelPre> NextLevelPreview;
    ConfigText LevelAsset;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &Chapter::Id), Field("PlayType", &Chapter::PlayType),
            Field("LevelId", &Chapter::LevelId), Field("LevelNumber", &Chapter::LevelNumber),
            Field("NextLevelId", &Chapter::NextLevelId),
            Field("NextLevelPreview", &Chapter::NextLevelPreview), Field("LevelAsset", &Chapter::LevelAsset));
    }

    ORE_CONFIG_RECORD(Chapter, "Level.Chapter")
};

ORE_MAP_TABLE(TbChapter, Chapter, Id, "Level_TbChapter");

}  // namespace ore

#pragma once
// The state a minable unit (ore, mineshaft stone, level chest, segment gate) is initialised from: its layout
// entry in the level-unit table and the hit points its saved cell record kept. From fills it as the grid does
// when it restores a minable: the entry gives id, level, full hit points and reward, the record gives the key
// and the hit points left.
#include <cstdint>
#include <string>

#include "config/ValueRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

struct MineralData {
    int32_t Id = 0;      // the level-unit id
    std::string Key;     // the template key
    int32_t GameLv = 0;  // the 1-based level number
    int32_t MineLv = 0;  // the unit's own level
    int64_t HP = 0;      // hit points left
    int64_t MaxHP = 0;
    CommonReward Reward;  // what breaking it drops

    void Reset() { HP = MaxHP; }

    static MineralData From(const LevelUnitInfo& entry, const SceneGridInfo& sInfo, int32_t levelIndex) {
        MineralData d;
        d.Id = entry.UnitId;
        d.Key = sInfo.SKey.value_or(std::string());
        d.GameLv = levelIndex + 1;
        d.MineLv = entry.UnitLevel;
        d.HP = sInfo.HP;
        d.MaxHP = entry.HP;
        d.Reward = entry.Reward;
        return d;
    }
};

}  // namespace ore

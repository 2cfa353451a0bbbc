#pragma once
// BuildingHandler: the store of the current level's building records (SceneBuildingRepo, keyed by the
// building's sub id, its TbBuildingMould row), which HomeModel mirrors.
//
// Get checks the row first (a missing row raises the table's missing-key error), then gives the stored record
// or a default one: not initialised, unlocked exactly for the forge (Foundry) and the cannon (Mortar), all
// numbers 0, not automated. Set and Remove save the repository at once when asked. Process-wide (framework
// singleton base); main thread only.
#include <cstdint>
#include <memory>

#include "config/BuildingTables.hpp"
#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class BuildingHandler : public Singleton<BuildingHandler> {
public:
    SceneBuildingInfo Get(int32_t subId);
    void Set(int32_t subId, const SceneBuildingInfo& info, bool instantSave);
    void Remove(int32_t subId, bool instantSave);
    // The TbBuildingMould row named by the UnitSubId of the layout unit unitId in the TbLevelUnit row whose
    // key is levelKey itself.
    std::shared_ptr<const BuildingMould> GetTargetBuildingMouldOfMineStone(int32_t levelKey, int32_t unitId);
};

}  // namespace ore

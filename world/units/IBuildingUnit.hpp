#pragma once
// A building on the grid (cannon, coin forge, mineshaft). The grid hands it the world's services, then
// initialises it, both when it restores a saved building and when one is set up at run time.
#include <memory>

#include "config/ValueRecords.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class IComponentService;

class IBuildingUnit {
public:
    virtual ~IBuildingUnit() = default;
    // Receives the scene grid before Initialize; keeps it when it is a service the building needs.
    virtual void UseService(IComponentService* service) = 0;
    // The saved record and the unit's layout entry in the level-unit table.
    virtual void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) = 0;
};

}  // namespace ore

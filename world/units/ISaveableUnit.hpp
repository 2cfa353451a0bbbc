#pragma once
// A unit the scene autosave writes into the saved grid. A record of type 100..300 (buildings and minables) is
// stored under its own coordinates; every other under the cell where the autosave found the unit.
#include <memory>

#include "state/SavedRecords.hpp"

namespace ore {

class ISaveableUnit {
public:
    virtual ~ISaveableUnit() = default;
    // A fresh record of the unit's present state.
    virtual std::shared_ptr<SceneGridInfo> Save() = 0;
};

}  // namespace ore

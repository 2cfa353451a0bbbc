#pragma once
// A unit the scene autosave writes into the saved grid. A record of type 100..300 (buildings and minables) is
// stored under its own coordinates; every other under the cell where the autosave found the unit. A unit on
// its way (in the player's hand, or moving to the cell it was let go on) stands on no cell the autosave can
// probe: it names the point it will stand on, and is saved at that point's cell.
#include <memory>

#include <glm/vec3.hpp>

#include "state/SavedRecords.hpp"

namespace ore {

class ISaveableUnit {
public:
    virtual ~ISaveableUnit() = default;
    // A fresh record of the unit's present state.
    virtual std::shared_ptr<SceneGridInfo> Save() = 0;
    // True while the unit is on its way, with the point it will stand on; false while it stands on its cell.
    virtual bool InTransit(glm::vec3& restPoint) const {
        (void)restPoint;
        return false;
    }
};

}  // namespace ore

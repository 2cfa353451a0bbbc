#pragma once
// A unit a segment switch carries into the next segment (cannon, coin forge). The grid has already moved the
// object to `newPos` on cell `newCoords`; the unit writes the new coordinates into its own saved record.
#include <glm/vec3.hpp>

namespace ore {

class IRelocatableUnit {
public:
    virtual ~IRelocatableUnit() = default;
    virtual void Relocate(const glm::vec3& newPos, const glm::ivec3& newCoords) = 0;
};

}  // namespace ore

#pragma once
// A unit the player can take in hand and drag (miners). Touch only: Select when taken, Deselect when let go
// (before any drop rule runs), then Release to the landing cell (0.1 s) or back to where it started.
#include <glm/vec3.hpp>

namespace ore {

class ISelectableUnit {
public:
    virtual ~ISelectableUnit() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    // Move to `pos` over `duration` seconds and face along `dir` (zero keeps the facing).
    virtual void Release(const glm::vec3& pos, float duration, const glm::vec3& dir) = 0;
};

}  // namespace ore

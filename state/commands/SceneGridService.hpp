#pragma once
// What the commands need of the loaded level's cell grid (the world's "SceneGrid" service): a free cell for a
// barrel or a miner, and the cell nearest to a world position. The game scene registers its grid when it has
// loaded and clears it when it unloads (which also applies the gains still flying, PendingGains); without a
// grid no cell is free and the nearest cell is (0, 0, 0). Main thread only.
#include <memory>

#include <glm/vec3.hpp>

namespace plat {
class GameObject;
}

namespace ore {

struct BarrelDropInfo {
    bool Found = false;
    glm::vec3 Center{0.0f};
    glm::ivec3 Cell{0};  // (segment, row, column)
};

class ISceneGridService {
public:
    virtual ~ISceneGridService() = default;
    // A free cell where a barrel or a miner can be placed; Found false when none is free. No side effect.
    virtual BarrelDropInfo FindBarrelDropInfo() = 0;
    // The cell whose centre lies nearest to the position on the ground plane; (0, 0, 0) without cells.
    virtual glm::ivec3 FindGridCellCenterCoords(const glm::vec3& position) = 0;
    // Keeps the cell at `position` for a unit whose colliders are off for a while (a picked barrel until it
    // opens): no free-cell query gives that cell until the unit is gone or its collider is on again.
    virtual void ClaimCell(const glm::vec3& position, plat::GameObject* unit) = 0;
};

class SceneGridService {
public:
    // The loaded level's grid, or nullptr while no game scene is loaded.
    static std::shared_ptr<ISceneGridService> Current();
    static void Set(std::shared_ptr<ISceneGridService> grid);
    static void ResetForTests();
};

}  // namespace ore

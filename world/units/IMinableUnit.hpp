#pragma once
// A unit miners dig (ore, mineshaft stone, level chest, segment gate). Miners attach and detach themselves;
// the grid initialises it from its layout entry and saved record.
#include <memory>

#include <glm/vec2.hpp>

#include "state/SavedRecords.hpp"
#include "world/units/MineralData.hpp"

namespace plat {
class Transform;
}

namespace ore {

class IMinerUnit;
class SceneGrid;

class IMinableUnit {
public:
    virtual ~IMinableUnit() = default;
    // A miner starts mining this unit.
    virtual void AddListener(IMinerUnit* miner) = 0;
    virtual void RemoveListener(IMinerUnit* miner) = 0;
    virtual void Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                            SceneGrid* sceneGrid) = 0;
    virtual bool IsMinable() = 0;
    // What miners aim at.
    virtual plat::Transform* GetAvatar() = 0;
    // The footprint in cells (width, height): 1x1 ores, 3x3 chests and stones, 5x1 gates.
    virtual glm::ivec2 GetRectSize() = 0;
};

}  // namespace ore

#pragma once
// The factory of SceneGridInfo records that each world unit calls when the scene is saved. Every composer
// returns a new record with the fields it does not list at their zero value; ComposeSpace returns none (a
// cell saved as empty). ComposeCharacter reads the miner's row of TbZombieMould (a missing row is the table's
// missing-key error).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "state/SavedRecords.hpp"

namespace ore {

class SceneGridInfoComposer {
public:
    static std::shared_ptr<SceneGridInfo> ComposeGeneral(const std::string& rawInfo,
                                                         const std::string& selfKey, int32_t id,
                                                         int32_t subId, LevelUnitType unitType, int64_t hp,
                                                         const glm::ivec3& coords);
    static std::shared_ptr<SceneGridInfo> ComposeBuilding(const std::string& selfKey, int32_t unitId,
                                                          LevelUnitType unitType, const glm::ivec3& coords,
                                                          int32_t unitSubId);
    static std::shared_ptr<SceneGridInfo> ComposeMineral(const std::string& dataKey, int32_t dataId,
                                                         int32_t subId, LevelUnitType unitType, int64_t hp,
                                                         bool isDestroyed, const glm::ivec3& coords);
    static std::shared_ptr<SceneGridInfo> ComposeCharacter(int32_t unitId);
    static std::shared_ptr<SceneGridInfo> ComposePickUps(const std::string& selfKey,
                                                         const std::string& otherKey, int32_t templateId,
                                                         LevelUnitType unitType, LevelUnitType contentType,
                                                         int32_t contentSubType, const std::string& num,
                                                         bool isExpress, const glm::ivec3& coords);
    static std::shared_ptr<SceneGridInfo> ComposeSpace() { return nullptr; }
    static std::shared_ptr<SceneGridInfo> ComposeNotPlaced();
};

}  // namespace ore

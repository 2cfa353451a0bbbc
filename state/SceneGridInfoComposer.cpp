/*
 * Builds the records that describe what a grid cell holds. Each composer here allocates a new
 * SceneGridInfo and fills just the fields its kind of content uses, so the rest keep the struct's
 * defaults: zero, false or a missing text. Composers that take coordinates split them into CX, CY
 * and CZ through SetCoords. Nothing is stored here; the caller receives the record.
 */
#include "state/SceneGridInfoComposer.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"

namespace ore {

std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposeGeneral(const std::string& rawInfo,
                                                                     const std::string& selfKey, int32_t id,
                                                                     int32_t subId, LevelUnitType unitType,
                                                                     int64_t hp, const glm::ivec3& coords) {
    auto info = std::make_shared<SceneGridInfo>();
    // Taken as the caller wrote it, whereas the other composers make up this text themselves.
    info->RawInfo = rawInfo;
    info->SKey = selfKey;
    info->Id = id;
    info->SId = subId;
    info->TId = 0;
    info->UType = unitType;
    info->HP = hp;
    info->SetCoords(coords);
    return info;
}

// HP stays 0 and IsDestroyed false, and the record has no place for a building's level or rank.
std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposeBuilding(const std::string& selfKey,
                                                                      int32_t unitId, LevelUnitType unitType,
                                                                      const glm::ivec3& coords,
                                                                      int32_t unitSubId) {
    auto info = std::make_shared<SceneGridInfo>();
    // Key and id joined by a comma: key "A" with unitId 101 gives "A,101".
    info->RawInfo = fmt::format("{},{}", selfKey, unitId);
    info->UType = unitType;
    info->SKey = selfKey;
    info->Id = unitId;
    info->SId = unitSubId;
    info->SetCoords(coords);
    return info;
}

std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposeMineral(const std::string& dataKey,
                                                                     int32_t dataId, int32_t subId,
                                                                     LevelUnitType unitType, int64_t hp,
                                                                     bool isDestroyed,
                                                                     const glm::ivec3& coords) {
    auto info = std::make_shared<SceneGridInfo>();
    info->RawInfo = fmt::format("{},{}", dataKey, dataId);
    // A destroyed mineral still gets a full record with its key and id, so it differs from an
    // empty cell.
    info->IsDestroyed = isDestroyed;
    info->UType = unitType;
    info->SKey = dataKey;
    info->Id = dataId;
    info->SId = subId;
    info->HP = hp;
    info->SetCoords(coords);
    return info;
}

// Takes no coordinates, so CX, CY and CZ stay 0 and the record alone does not tell its cell.
std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposeCharacter(int32_t unitId) {
    auto info = std::make_shared<SceneGridInfo>();
    info->RawInfo = "0,-1";
    info->Id = unitId;
    info->UType = LevelUnitType::Zombie;
    // The key is the model name from the row of unitId, so the configuration tables must be
    // available when this runs.
    info->SKey = Benrow::Tables()->TbZombieMould()->Get(unitId)->ZombieModel.Str();
    return info;
}

std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposePickUps(
    const std::string& selfKey, const std::string& otherKey, int32_t templateId, LevelUnitType unitType,
    LevelUnitType contentType, int32_t contentSubType, const std::string& num, bool isExpress,
    const glm::ivec3& coords) {
    auto info = std::make_shared<SceneGridInfo>();
    // The -1 stands where buildings and minerals put their id; the Id field itself stays 0.
    info->RawInfo = selfKey + ",-1";
    info->SKey = selfKey;
    info->OKey = otherKey;
    info->TId = templateId;
    info->UType = unitType;
    // UType is the kind of the pick-up itself, while RType, RSType and RNum describe what it
    // contains.
    info->RType = contentType;
    info->RSType = contentSubType;
    info->RNum = num;
    info->IsExpress = isExpress;
    info->SetCoords(coords);
    return info;
}

// Unlike ComposeSpace this gives a real record, told apart by its UType; Id stays 0 although the
// raw text says -1.
std::shared_ptr<SceneGridInfo> SceneGridInfoComposer::ComposeNotPlaced() {
    auto info = std::make_shared<SceneGridInfo>();
    info->RawInfo = "-1,-1";
    info->UType = LevelUnitType::NotPlaced;
    return info;
}

}  // namespace ore

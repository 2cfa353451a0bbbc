/*
 * Reads and writes building records in the shared repository by sub id, and resolves a layout unit
 * to its building row through the config tables.
 */
#include "state/rules/BuildingHandler.hpp"

#include "config/Benrow.hpp"
#include "state/DictRepositories.hpp"

namespace ore {

// The table row is read even when a record is stored, because its type decides the unlocked flag
// of the fallback.
SceneBuildingInfo BuildingHandler::Get(int32_t subId) {
    const BuildingType type = Benrow::Tables()->TbBuildingMould()->Get(subId)->Type;
    SceneBuildingInfo fallback;
    fallback.IsUnlocked = type == BuildingType::Foundry || type == BuildingType::Mortar;
    return SceneBuildingRepo::Instance().GetIfContains(subId, fallback);
}

void BuildingHandler::Set(int32_t subId, const SceneBuildingInfo& info, bool instantSave) {
    SceneBuildingRepo& repo = SceneBuildingRepo::Instance();
    repo.Set(subId, info);
    if (instantSave) repo.Save();
}

void BuildingHandler::Remove(int32_t subId, bool instantSave) {
    SceneBuildingRepo& repo = SceneBuildingRepo::Instance();
    repo.Remove(subId);
    if (instantSave) repo.Save();
}

// Works in two steps: levelKey and unitId find the layout unit, then its UnitSubId picks the
// building row. A unit absent from the level raises a missing-key error naming both numbers before
// the null pointer could be read.
std::shared_ptr<const BuildingMould> BuildingHandler::GetTargetBuildingMouldOfMineStone(int32_t levelKey,
                                                                                        int32_t unitId) {
    auto tables = Benrow::Tables();
    const auto& level = tables->TbLevelUnit()->Get(levelKey);
    const LevelUnitInfo* unit = level->Info.Find(unitId);
    if (unit == nullptr) {
        throw ConfigError(ConfigErrorKind::MissingKey, std::string(TbLevelUnit::kSheetName), {},
                          "level " + std::to_string(levelKey) + " has no unit " + std::to_string(unitId));
    }
    return tables->TbBuildingMould()->Get(unit->UnitSubId);
}

}  // namespace ore

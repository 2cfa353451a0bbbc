/*
 * Finds a unit in a level's row and throws when it is absent.
 */
#include "config/LevelTables.hpp"

#include <string>

#include "config/ConfigError.hpp"

namespace ore {

const LevelUnitInfo& LevelUnit::Unit(std::int32_t unitId) const {
    const LevelUnitInfo* unit = Info.Find(unitId);
    if (unit == nullptr) {
        // GameLv is the level index + 1, so index 4 is reported as level 5.
        throw ConfigError(ConfigErrorKind::MissingKey, std::string(TbLevelUnit::kSheetName), {},
                          "level " + std::to_string(GameLv) + " has no unit " + std::to_string(unitId));
    }
    return *unit;
}

}  // namespace ore

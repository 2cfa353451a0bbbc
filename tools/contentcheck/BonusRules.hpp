#pragma once
// Bonus strings, "Name(value, calculation, type, target, ids...)", read with the game's call parser: the
// value is a big number, the calculation 1 (add) or 2 (multiply) and fixed per type (factors multiply, counts
// and durations add), the target and ids name the key the game's effects read the bonus under (a bonus stored
// under any other key changes nothing). Card ladders may not use the gate types (9, 16-19) and gates must;
// the shown value of a card level or gate equals its string's value. With every card bonus at its top and
// every gate bonus of a level applied, work speed stays below 100% and the cannon's spawn cycle above 0 s.
#include "tools/contentcheck/RuleContext.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ore::contentcheck {

struct Bonus {
    double value = 0;
    std::int64_t calc = 0;
    std::int64_t type = 0;
    std::int64_t target = 0;
    std::vector<std::int64_t> ids;
};

// Reads and checks a bonus string, reporting each fault under `field`; nothing when it is not sound.
std::optional<Bonus> ParseBonus(RuleContext& ctx, const std::string& sheet, const std::string& row,
                                const std::string& field, const std::string& text);

// The sum over every card ladder of its largest value of bonus `type`: the most all cards can add.
double CardBonusCap(const RuleContext& ctx, std::int64_t type);
// The gate bonus of `type` in force in `segment` of a level: the entries up to it, times the segment number.
double DoorBonusAt(const nlohmann::json& levelUnit, std::int64_t type, std::int64_t segment);

}  // namespace ore::contentcheck

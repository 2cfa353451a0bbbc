#pragma once
// BonusHandler: the in-memory bonus table that cards and mine gates feed and the effects service reads.
//
// An entry is keyed "type_target_id" (bonus type, target, id as decimal texts, e.g. "2_1_5") and holds a big
// number. Applying adds (calculation type 1) or multiplies (any other type; an absent entry starts at 0 for
// type 1 and at 1 for type 2, and a type other than 1 and 2 with no entry raises KeyNotFoundException);
// undoing subtracts (type 1) or divides (type 2; a zero divisor raises DivideByZeroException), other types
// undo nothing.
//
// A bonus string is a call string whose name is ignored and whose arguments are: value, calculation type,
// bonus type, target, then the ids within the target. Target 0 (every building) stands for target 1 and every
// BuildingType value (-1, 0 to 40, 100) as the id. ApplyBonusString / UndoBonusString go through the same
// keys.
//
// Lookups of the door types (9, 16 to 19) count per segment reached: entry x segmentNum from segment 1 on,
// the caller's default in segment 0. The table is never saved: the effects service rebuilds it at start and
// at every move to the next segment or level. Process-wide (framework singleton base); main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/ConfigEnums.hpp"
#include "config/ValueRecords.hpp"
#include "framework/core/BNumber.hpp"
#include "framework/core/Singleton.hpp"

namespace ore {

class BonusHandler : public Singleton<BonusHandler> {
public:
    std::unordered_map<std::string, BNumber> CardBonuses;
    int32_t segmentNum = 0;

    static std::string BonusKey(int32_t bonusType, int32_t target, std::string_view id);

    void ClearBonusKeyEffect() { CardBonuses.clear(); }
    void CalcBonusKeyEffect(const std::string& key, int32_t calcType, int32_t bonusType,
                            const std::string& value);
    void ResetBonusKeyEffect(const std::string& key, int32_t calcType, int32_t bonusType,
                             const std::string& value);
    void CreateBonusKeyEffect(int32_t calcType, const std::string& key, int32_t bonusType);

    // A whole bonus string, applied or undone on every key it names.
    void ApplyBonusString(std::string_view bonusString);
    void UndoBonusString(std::string_view bonusString);

    BNumber GetBonusEffect(BonusType type, BonusTarget target, int32_t id, const BNumber& defaultValue) const;
    BNumber GetBonusEffect(int32_t type, int32_t target, int32_t id, const BNumber& defaultValue) const;

    static bool IsMultiGate(int32_t bonusType);
    void SetSegmentNum(int32_t segment) { segmentNum = segment; }

    // Display texts: "+5%", "x2", "-1m30s" and the like.
    static std::string FormatBonusShow(std::string_view bonusString);
    static std::string GetFormattedValue(const DoorEffect& effect);
    // 1 for a whole-number bonus, 2 for a fractional one (1 outside 1 to 15).
    static int32_t GetBonusDataType(int32_t bonusType);

private:
    void ApplyString(std::string_view bonusString, bool undo);
};

}  // namespace ore

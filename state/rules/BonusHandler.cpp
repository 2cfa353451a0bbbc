/*
 * Turns bonus strings into running totals in one in-memory table, answers lookups from it and
 * renders bonuses as display text. Applying and undoing share one path that splits a string into
 * keys and updates the entry of each. Lookups rebuild the same key from numbers, so both sides
 * depend on the format made by BonusKey. The display functions never touch the table.
 */
#include "state/rules/BonusHandler.hpp"

#include <fmt/format.h>

#include "framework/core/TimeExtensions.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore {

namespace {

bool IsDoorType(int32_t t) {
    return t == 9 || (t >= 16 && t <= 19);
}
bool IsDurationType(int32_t t) {
    return t == 7 || t == 8 || t == 14 || t == 19;
}
bool IsPercentType(int32_t t) {
    return t == 3 || t == 15 || t == 18;
}
// The sign follows the bonus type, not the value: an additive bonus of type 7 shows a minus before
// its formatted time.
bool IsMinusType(int32_t t) {
    return t == 7 || t == 14 || t == 16 || t == 19;
}

std::string SignOf(int32_t calcType, int32_t bonusType) {
    if (calcType != 1) return "";
    return IsMinusType(bonusType) ? "-" : "+";
}

// Every BuildingType value, for the target "every building".
const std::vector<int32_t>& AllBuildingTypes() {
    // Built once, on first use. A building type absent from this list gets no entry from an
    // every-building bonus, so a new value has to be added here too.
    static const std::vector<int32_t> values = [] {
        std::vector<int32_t> v{-1};
        for (int32_t i = 0; i <= 40; ++i) v.push_back(i);
        v.push_back(100);
        return v;
    }();
    return values;
}

}  // namespace

std::string BonusHandler::BonusKey(int32_t bonusType, int32_t target, std::string_view id) {
    return fmt::format("{}_{}_{}", bonusType, target, id);
}

// emplace leaves an existing entry alone, so calling this on a live key does not reset its total.
void BonusHandler::CreateBonusKeyEffect(int32_t calcType, const std::string& key, int32_t /*bonusType*/) {
    if (calcType == 2) {
        CardBonuses.emplace(key, BNumber::One);
    } else if (calcType == 1) {
        CardBonuses.emplace(key, BNumber::Zero);
    }
}

// The key leaves out the calculation type, so additive and multiplying bonuses on one key share an
// entry and their order counts: +5 then x2 gives (0 + 5) x 2 = 10, while x2 then +5 gives 1 x 2 +
// 5 = 7.
void BonusHandler::CalcBonusKeyEffect(const std::string& key, int32_t calcType, int32_t bonusType,
                                      const std::string& value) {
    const BNumber amount = BNumber::Parse(value);
    if (!CardBonuses.count(key)) CreateBonusKeyEffect(calcType, key, bonusType);
    auto it = CardBonuses.find(key);
    if (it == CardBonuses.end()) throw KeyNotFoundException("bonus key not present: " + key);
    it->second = calcType == 1 ? it->second + amount : it->second * amount;
}

// Undoing on a key without an entry starts from the neutral value and keeps the inverse: undoing
// +5 stores -5, and a later +5 brings it to 0.
void BonusHandler::ResetBonusKeyEffect(const std::string& key, int32_t calcType, int32_t bonusType,
                                       const std::string& value) {
    const BNumber amount = BNumber::Parse(value);
    if (!CardBonuses.count(key)) CreateBonusKeyEffect(calcType, key, bonusType);
    auto it = CardBonuses.find(key);
    if (it == CardBonuses.end()) return;
    if (calcType == 2) {
        it->second = it->second / amount;
    } else if (calcType == 1) {
        it->second = it->second - amount;
    }
}

void BonusHandler::ApplyString(std::string_view bonusString, bool undo) {
    const DataFunc f(bonusString);
    const std::string& value = f.ArgAsStr(0);
    const int32_t calcType = f.ArgAsInt(1);
    const int32_t bonusType = f.ArgAsInt(2);
    const int32_t target = f.ArgAsInt(3);
    auto one = [&](const std::string& key) {
        if (undo) {
            ResetBonusKeyEffect(key, calcType, bonusType, value);
        } else {
            CalcBonusKeyEffect(key, calcType, bonusType, value);
        }
    };
    // Entries go under the Building target, so this bonus merges with those aimed at a single
    // building and a lookup needs just one key. Ids in the string are not read here.
    if (target == static_cast<int32_t>(BonusTarget::All_Buildings)) {
        for (int32_t v : AllBuildingTypes())
            one(BonusKey(bonusType, static_cast<int32_t>(BonusTarget::Building), std::to_string(v)));
        return;
    }
    // Ids are used as text: arguments 5, 1, 2, 1, 7, 8 add 5 to both 2_1_7 and 2_1_8. Without ids
    // nothing changes.
    for (size_t i = 4; i < f.Args().size(); ++i) one(BonusKey(bonusType, target, f.Args()[i]));
}

void BonusHandler::ApplyBonusString(std::string_view bonusString) {
    ApplyString(bonusString, false);
}

void BonusHandler::UndoBonusString(std::string_view bonusString) {
    ApplyString(bonusString, true);
}

BNumber BonusHandler::GetBonusEffect(BonusType type, BonusTarget target, int32_t id,
                                     const BNumber& defaultValue) const {
    return GetBonusEffect(static_cast<int32_t>(type), static_cast<int32_t>(target), id, defaultValue);
}

BNumber BonusHandler::GetBonusEffect(int32_t type, int32_t target, int32_t id,
                                     const BNumber& defaultValue) const {
    auto it = CardBonuses.find(BonusKey(type, target, std::to_string(id)));
    if (it == CardBonuses.end()) return defaultValue;
    // Door entries are stored unscaled and multiplied on reading: an entry of 2 in segment 3
    // returns 6.
    if (!IsDoorType(type)) return it->second;
    if (segmentNum >= 1) return it->second * BNumber(static_cast<double>(segmentNum));
    return defaultValue;
}

bool BonusHandler::IsMultiGate(int32_t bonusType) {
    return IsDoorType(bonusType);
}

std::string BonusHandler::FormatBonusShow(std::string_view bonusString) {
    const DataFunc f(bonusString);
    const int32_t c = f.ArgAsInt(1);
    const int32_t t = f.ArgAsInt(2);
    const std::string sign = SignOf(c, t);
    // Tested before the prefix is chosen, so a multiplying duration shows no x.
    if (IsDurationType(t)) return sign + TimeExtensions::FormatHMMS(f.ArgAsFloat(0));
    const BNumber value = f.ArgAsBn(0);
    const std::string prefix = c == 2 ? "x" : sign;
    if (IsPercentType(t)) return prefix + (value * BNumber(100.0)).ToString() + "%";
    return prefix + value.ToString();
}

// The number shown is effect.BonusValue; the string supplies only the calculation and bonus types.
std::string BonusHandler::GetFormattedValue(const DoorEffect& effect) {
    const DataFunc f(effect.BonusEffect.Str());
    const int32_t c = f.ArgAsInt(1);
    const int32_t t = f.ArgAsInt(2);
    const std::string sign = SignOf(c, t);
    if (IsDurationType(t)) return sign + TimeExtensions::FormatHMMS(effect.BonusValue);
    const std::string prefix = c == 2 ? "x" : sign;
    if (IsPercentType(t)) return fmt::format("{}{}%", prefix, effect.BonusValue * 100.0f);
    return fmt::format("{}{}", prefix, effect.BonusValue);
}

int32_t BonusHandler::GetBonusDataType(int32_t bonusType) {
    switch (bonusType) {
        case 1:
        case 3:
        case 5:
        case 6:
        case 10:
        case 13:
        case 15:
            return 2;
        default:
            return 1;
    }
}

}  // namespace ore

/*
 * Turns the game's compile-time record descriptions into a run-time check of raw JSON sheets.
 * SpecOf makes one SheetSpec per table, and its walkRow pointer hides the record type behind a
 * plain function, so CheckShape can loop over sheets of different records. For each row object,
 * CheckShape builds a label, calls walkRow to compare the fields, then tests the key for presence,
 * repeats and order. ShapeWalker does the field work by recursion, picking a branch by the C++
 * type of each member and growing a path such as "ExchangeCost.Num" for messages. Findings go into
 * the caller's IssueList and the package is not changed.
 */
#include "tools/contentcheck/SheetSchema.hpp"

#include "config/Tables.hpp"
#include "platform/assets/AssetKey.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <type_traits>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Texts the game reads as asset keys (locations, template, sprite and panel names) and as big-number amounts;
// the record types say only "text", so these lists name them by member. All other texts are free text or call
// strings, which the call and bonus rules read.
constexpr auto AssetKeyTexts = std::make_tuple(
    &IconResource::IconAtlas, &IconResource::IconName, &CardTagShow::TypeIconAtlas, &CardTagShow::TypeIcon,
    &NextLevelPre::ContentIcon, &StoreGoods::PrefabName, &FunctionPublicity::Prefab, &ChestMould::Icon,
    &ChestMould::DropModel, &PropMould::PropModel, &ResourceType::IconId, &ResourceType::Model,
    &Chapter::LevelAsset, &CardMould::Icon, &ZombieMould::ZombieModel, &BuildingMould::BuildingModel);
// A member listed here becomes a required field: CheckText reports it when it is absent or null,
// while other texts may be left out.
constexpr auto AmountTexts = std::make_tuple(&BuildingLevelCost::CoinCost, &LevelProgressPoint::BonusAll,
                                             &ZombieSummon::NeedCoin, &BuildingMould::BasicProduction);

// Pointers to members of different records have different types and cannot be compared with ==, so
// the type test must be an if constexpr. It discards the comparison for list entries that belong
// to another record.
template <class R, class P>
bool SameMember(ConfigText R::*member, P listed) {
    if constexpr (std::is_same_v<P, ConfigText R::*>)
        return listed == member;
    else
        return false;
}
template <class R, class List>
bool Listed(ConfigText R::*member, const List& list) {
    // Unpacks the tuple and ors the results together, so one match is enough and an empty list
    // would give false.
    return std::apply([&](auto... listed) { return (SameMember(member, listed) || ...); }, list);
}

// Walks one row. It keeps references to the sheet name and row label, so both strings must outlive
// it; WalkRow meets this by using a temporary walker within one statement.
class ShapeWalker {
public:
    ShapeWalker(IssueList& issues, const std::string& sheet, const std::string& row)
        : m_Issues(issues), m_Sheet(sheet), m_Row(row) {}

    // Visits the fields of R in the order of Fields(). The prefix is empty for the row itself and
    // ends in a dot for nested objects, so that a label can be appended directly. JSON keys that
    // no field names are not looked at.
    template <ConfigRecord R>
    void Walk(const json& object, const std::string& prefix) {
        std::apply([&](const auto&... field) { (CheckField(field, object, prefix), ...); }, R::Fields());
    }

private:
    void Report(const std::string& path, const std::string& message, const char* family = "shape") {
        m_Issues.Add(family, m_Sheet, m_Row, path, message);
    }

    // Tests a number for an integer field, with both bounds included. The value is compared as a
    // double, so 3.0 passes as whole and 3.5 is reported. The first problem ends the check, which
    // gives at most one report per field.
    void CheckWhole(const json* value, const std::string& path, double lo, double hi) {
        if (value == nullptr || value->is_null()) return Report(path, "missing (a number is required)");
        if (!value->is_number()) return Report(path, "not a number");
        const double d = value->get<double>();
        if (value->is_number_float() && std::floor(d) != d) return Report(path, "not a whole number");
        if (d < lo || d > hi) Report(path, "out of range");
    }

    template <class R>
    void CheckText(ConfigText R::*member, const json* value, const std::string& path) {
        // The amount test comes first because it decides whether an absent text is an error at
        // all.
        const bool amount = Listed(member, AmountTexts);
        if (value == nullptr || value->is_null()) {
            if (amount) Report(path, "missing (a big-number text is required)");
            return;
        }
        if (!value->is_string()) return Report(path, "not a text (write it as a JSON string)");
        const auto text = value->get<std::string>();
        // An empty text passes as "no asset named"; any other text in a key field must pass the
        // platform's test. The families "keys" and "amounts" set these findings apart from plain
        // shape errors.
        if (!text.empty() && Listed(member, AssetKeyTexts) && !plat::IsValidAssetKey(text))
            Report(path, "\"" + text + "\" is not a plain asset key ([A-Za-z0-9_./-], no \"..\")", "keys");
        std::string why;
        if (amount && !ParseAmount(text, &why))
            Report(path, "\"" + text + "\" is not a big-number text: " + why, "amounts");
    }

    // Chooses the check from the member type T at compile time. The record, optional, vector and
    // map branches call Walk again, so nesting is followed as deep as the record types go.
    template <class R, class T>
    void CheckField(const FieldDef<R, T>& field, const json& object, const std::string& prefix) {
        const std::string path = prefix + std::string(field.label);
        const auto it = object.find(field.key);
        // A null pointer means the key is not in the object, while a JSON null gives a valid
        // pointer. The optional branch depends on this difference.
        const json* value = it == object.end() ? nullptr : &*it;
        const bool absent = value == nullptr || value->is_null();
        if constexpr (std::is_same_v<T, std::int32_t> || ConfigEnum<T>) {
            CheckWhole(value, path, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // The largest 64-bit integer, about 9.223e18, has no exact double and rounds up to
            // 2^63, one past the range. The rounder limit of 9.2e18 stays clearly inside on both
            // sides.
            CheckWhole(value, path, -9.2e18, 9.2e18);
        } else if constexpr (std::is_same_v<T, float>) {
            if (absent) return Report(path, "missing (a number is required)");
            if (!value->is_number()) return Report(path, "not a number");
            // The value is read as a double first, so a number such as 1e39, which a double holds
            // but a float does not, can be seen as too large.
            if (std::fabs(value->get<double>()) > std::numeric_limits<float>::max())
                Report(path, "out of range");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (absent) return Report(path, "missing (true or false is required)");
            if (!value->is_boolean()) Report(path, "not true or false");
        } else if constexpr (std::is_same_v<T, ConfigText>) {
            CheckText(field.member, value, path);
        } else if constexpr (ConfigRecord<T>) {
            if (absent || !value->is_object()) return Report(path, "missing or not an object");
            Walk<T>(*value, path + ".");
        } else if constexpr (IsOptional<T>::value) {
            // Leaving the key out is the way to say "none". An explicit null is not an object and
            // is reported.
            if (value == nullptr) return;
            if (!value->is_object()) return Report(path, "present but not an object");
            Walk<typename T::value_type>(*value, path + ".");
        } else if constexpr (IsVector<T>::value) {
            if (absent || !value->is_array()) return Report(path, "missing or not an array");
            for (std::size_t i = 0; i < value->size(); ++i) {
                const std::string item = path + "[" + std::to_string(i) + "]";
                if (!(*value)[i].is_object()) {
                    Report(item, "not an object");
                    // Goes on with the next element, so one bad entry does not hide problems in
                    // those after it.
                    continue;
                }
                Walk<typename T::value_type>((*value)[i], item + ".");
            }
        } else if constexpr (IsOrderedMap<T>::value) {
            if (absent || !value->is_array()) return Report(path, "missing or not an array of pairs");
            std::set<std::int64_t> keys;
            for (std::size_t i = 0; i < value->size(); ++i) {
                const json& pair = (*value)[i];
                const std::string item = path + "[" + std::to_string(i) + "]";
                // The size test must come before pair[0] and pair[1] are read, because indexing a
                // const array past its end is undefined.
                if (!pair.is_array() || pair.size() < 2 || !pair[0].is_number_integer() ||
                    !pair[1].is_object()) {
                    Report(item, "not a pair [integer key, object]");
                    continue;
                }
                const auto key = pair[0].get<std::int64_t>();
                // A repeated key is reported by its position in the array, and its object is still
                // walked. From here on, paths use the key instead of the position: the pair [12,
                // {...}] at index 0 gives "Info[12]." for a map labelled Info.
                if (!keys.insert(key).second) Report(item, "repeated key " + std::to_string(key));
                Walk<typename T::mapped_type>(pair[1], path + "[" + std::to_string(key) + "].");
            }
        } else {
            // The condition depends on T, so it fails only when a field of an unhandled type is
            // really instantiated. A new member type therefore breaks the build until it gets a
            // branch above.
            static_assert(!sizeof(T), "a field kind the shape check does not know");
        }
    }

    IssueList& m_Issues;
    const std::string& m_Sheet;
    const std::string& m_Row;
};

template <ConfigRecord R>
void WalkRow(const json& row, const std::string& sheet, const std::string& label, IssueList& issues) {
    ShapeWalker(issues, sheet, label).Walk<R>(row, "");
}

template <class Table>
SheetSpec SpecOf() {
    // The constants table has no key. Its empty keyField is the mark by which RowLabel and
    // CheckShape recognise it.
    if constexpr (std::is_same_v<Table, TbDataConfig>)
        return {std::string(Table::kSheetName), "", "", &WalkRow<DataConfig>};
    else
        return {std::string(Table::kSheetName), std::string(Table::KeyJsonName()),
                std::string(Table::KeyLabel()), &WalkRow<typename Table::Record>};
}

// Gives a key one text form for labels and the repeat test. Strings are taken without quotes and
// other values as JSON text, so the number 5 and the string "5" count as the same key.
std::string KeyText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

// Built on the first call and then kept for the life of the program, so pointers from FindSheet
// stay valid. The order is that of ORE_CONFIG_TABLES.
const std::vector<SheetSpec>& AllSheets() {
#define ORE_SHEET_SPEC(T) SpecOf<::ore::T>(),
    static const std::vector<SheetSpec> sheets = {ORE_CONFIG_TABLES(ORE_SHEET_SPEC)};
#undef ORE_SHEET_SPEC
    return sheets;
}

// Matches the exact sheet name and returns null when no table has it.
const SheetSpec* FindSheet(const std::string& sheet) {
    for (const SheetSpec& spec : AllSheets())
        if (spec.sheet == sheet) return &spec;
    return nullptr;
}

// Takes a zero-based index and prints it one-based, so index 2 gives "row 3". It accepts rows that
// are not objects, because CheckShape needs a label before it has tested that.
std::string RowLabel(const SheetSpec& sheet, std::size_t index, const nlohmann::json& row) {
    std::string label = "row " + std::to_string(index + 1);
    if (!sheet.keyField.empty() && row.is_object()) {
        const auto it = row.find(sheet.keyField);
        if (it != row.end()) label += " (" + sheet.keyLabel + " " + KeyText(*it) + ")";
    }
    return label;
}

// Copies the loader's findings first, then checks the sheets in AllSheets order. A sheet that is
// absent or not an array is skipped, and the remaining sheets are still checked.
void CheckShape(const ContentPackage& package, IssueList& issues) {
    for (const Issue& issue : package.loadIssues)
        issues.Add(issue.family, issue.sheet, issue.row, issue.field, issue.message);
    for (const SheetSpec& spec : AllSheets()) {
        const auto found = package.sheets.find(spec.sheet);
        if (found == package.sheets.end()) {
            bool reported = false;
            // If the loader already reported something for this sheet, "sheet missing" would only
            // repeat the same problem, so it is held back.
            for (const Issue& issue : package.loadIssues) reported = reported || issue.sheet == spec.sheet;
            if (!reported) issues.Add("shape", spec.sheet, "", "", "sheet missing");
            continue;
        }
        const json& rows = found->second;
        if (!rows.is_array()) {
            issues.Add("shape", spec.sheet, "", "", "the sheet is not a JSON array");
            continue;
        }
        if (spec.keyField.empty() && rows.size() != 1)
            issues.Add("shape", spec.sheet, "", "",
                       "the constants sheet must hold exactly one row (table mode=one)");
        std::set<std::string> keys;
        const json* previous = nullptr;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const json& row = rows[i];
            const std::string label = RowLabel(spec, i, row);
            if (!row.is_object()) {
                issues.Add("shape", spec.sheet, label, "", "not an object");
                continue;
            }
            spec.walkRow(row, spec.sheet, label, issues);
            if (spec.keyField.empty()) continue;
            const auto key = row.find(spec.keyField);
            // The walk lets an absent text pass unless it is an amount, so a missing text key has
            // to be caught here. Such a row leaves the previous key as it was.
            if (key == row.end() || key->is_null()) {
                issues.Add("shape", spec.sheet, label, spec.keyField, "the key is missing");
                continue;
            }
            if (!keys.insert(KeyText(*key)).second)
                issues.Add("shape", spec.sheet, label, spec.keyField, "repeated key " + KeyText(*key));
            // Sheets are authored sorted by their key: several readers enumerate them in sheet order.
            if (previous != nullptr && previous->type() == key->type() &&
                ((key->is_string() && key->get<std::string>() < previous->get<std::string>()) ||
                 (key->is_number() && key->get<double>() < previous->get<double>())))
                issues.Add("shape", spec.sheet, label, spec.keyField, "rows are not sorted by their key");
            // Moves on even after a misplaced row, so each drop is reported once: keys 1, 5, 3, 4
            // give one report, at 3. Equal keys count as repeated and not as unsorted. Text keys
            // compare character by character, so "PACK_10" comes before "PACK_5".
            previous = &*key;
        }
    }
}

}  // namespace ore::contentcheck

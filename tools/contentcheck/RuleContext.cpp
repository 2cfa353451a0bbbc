/*
 * Implements the tolerant JSON readers and the shared value checks that the sheet rules are built
 * from. The readers turn absent or wrongly typed data into fallbacks or shared empty containers,
 * which lets rules chain lookups without testing each step. The checks build on each other: a
 * reward or drawn entry goes through the kind set, then the reference lookup, then its amount, and
 * each finding passes through Add into the caller's list. Chapters groups the chapter rows by play
 * type, and Levels uses that grouping to join each row with its unit, mortar and asset. Many
 * results are references or pointers into the package, so the package must outlive them and stay
 * unchanged.
 */
#include "tools/contentcheck/RuleContext.hpp"

#include "tools/contentcheck/TextRules.hpp"

#include <algorithm>

namespace ore::contentcheck {

using nlohmann::json;

namespace {

// One static array, so Arr and Rows can return a reference that stays valid after the call even
// when there is nothing to return.
const json& EmptyArray() {
    static const json empty = json::array();
    return empty;
}

}  // namespace

bool IsBuildingTypeValue(std::int64_t v) {
    return v == -1 || (v >= 0 && v <= 40) || v == 100;
}

// Reads through double and cuts off the fraction, so 3.0 and 3.9 both read as 3. A string such as
// "3" is no number and gives the fallback.
std::int64_t Int(const json& o, const char* key, std::int64_t fallback) {
    if (!o.is_object()) return fallback;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    return static_cast<std::int64_t>(it->get<double>());
}

double Num(const json& o, const char* key, double fallback) {
    if (!o.is_object()) return fallback;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    return it->get<double>();
}

// Absent, wrongly typed and empty text all come back as "", so a caller that must tell them apart
// needs Has as well.
std::string Str(const json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// An explicit null counts as absent. contains has to come before the index, because indexing a
// const json object with a missing key is not allowed.
bool Has(const json& o, const char* key) {
    return o.is_object() && o.contains(key) && !o[key].is_null();
}

// Falls back to a static empty object, on which every further read gives its own fallback; that is
// what makes calls like Int(Obj(item, "NRange"), "NumMin") work on incomplete rows.
const json& Obj(const json& o, const char* key) {
    static const json empty = json::object();
    if (!o.is_object()) return empty;
    const auto it = o.find(key);
    return it != o.end() && it->is_object() ? *it : empty;
}

const json& Arr(const json& o, const char* key) {
    if (!o.is_object()) return EmptyArray();
    const auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : EmptyArray();
}

// Expects the map written as an array of [key, object] arrays and drops malformed pairs without a
// finding: [[3, {}], ["x", {}]] yields just the pair with key 3. The pointers refer into o.
std::vector<std::pair<std::int64_t, const json*>> Pairs(const json& o, const char* key) {
    std::vector<std::pair<std::int64_t, const json*>> out;
    for (const json& pair : Arr(o, key))
        if (pair.is_array() && pair.size() >= 2 && pair[0].is_number_integer() && pair[1].is_object())
            out.emplace_back(pair[0].get<std::int64_t>(), &pair[1]);
    return out;
}

std::string Idx(const std::string& base, std::size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

// A sheet that is absent or not an array reads as having no rows, so rules looping over it do
// nothing.
const json& RuleContext::Rows(const std::string& sheet) const {
    const auto it = m_Package.sheets.find(sheet);
    return it != m_Package.sheets.end() && it->second.is_array() ? it->second : EmptyArray();
}

// i must be a valid position in the sheet, since it is used to index the rows unchecked. Without a
// sheet spec the label is the 1-based position: i = 0 gives "row 1".
std::string RuleContext::Label(const std::string& sheet, std::size_t i) const {
    const SheetSpec* spec = FindSheet(sheet);
    return spec ? RowLabel(*spec, i, Rows(sheet)[i]) : "row " + std::to_string(i + 1);
}

std::string RuleContext::LabelOf(const std::string& sheet, const json* row) const {
    const json& rows = Rows(sheet);
    // Compares addresses, not contents: a copy of a row is not found and gives an empty label.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (&rows[i] == row) return Label(sheet, i);
    return {};
}

void RuleContext::ForRows(const std::string& sheet,
                          const std::function<void(const json&, const std::string&)>& f) const {
    const json& rows = Rows(sheet);
    // Rows that are no objects are skipped but still counted, so labels keep matching the position
    // in the sheet.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].is_object()) f(rows[i], Label(sheet, i));
}

const json* RuleContext::FindInt(const std::string& sheet, const char* key, std::int64_t value) const {
    for (const json& row : Rows(sheet))
        if (row.is_object() && Has(row, key) && row[key].is_number() && Int(row, key) == value) return &row;
    return nullptr;
}

const json* RuleContext::FindText(const std::string& sheet, const char* key, const std::string& value) const {
    for (const json& row : Rows(sheet))
        if (row.is_object() && Str(row, key) == value && Has(row, key)) return &row;
    return nullptr;
}

void RuleContext::Add(const char* family, const std::string& sheet, const std::string& row,
                      const std::string& field, const std::string& message) {
    m_Issues.Add(family, sheet, row, field, message);
}

void RuleContext::Ref(const std::string& sheet, const std::string& row, const std::string& field,
                      const std::string& target, const char* key, std::int64_t id) {
    if (FindInt(target, key, id) == nullptr)
        Add("refs", sheet, row, field, "no " + target + " row with " + key + " " + std::to_string(id));
}

// The kind selects the notation: big-number text for BigNumberKinds, count#level for MinerKinds, a
// whole number for everything else, including kinds no set knows. For example, kind 1 goes to
// ParseAmount, kind 3 to IsMinerAmount and kind 6 to IsWholeNumber.
void RuleContext::CheckAmount(const std::string& sheet, const std::string& row, const std::string& field,
                              std::int64_t kind, const std::string& num) {
    if (BigNumberKinds.count(kind)) {
        std::string why;
        const auto value = ParseAmount(num, &why);
        if (!value)
            Add("amounts", sheet, row, field, "\"" + num + "\" is not a big-number text: " + why);
        else if (*value < BNumber::Zero)
            Add("amounts", sheet, row, field, "a negative amount");
    } else if (MinerKinds.count(kind)) {
        if (!IsMinerAmount(num))
            Add("amounts", sheet, row, field, "\"" + num + "\" is not a count#level amount");
    } else if (!IsWholeNumber(num)) {
        Add("amounts", sheet, row, field, "\"" + num + "\" is not a whole number");
    }
}

void RuleContext::CheckReward(const std::string& sheet, const std::string& row, const std::string& field,
                              const json& reward, const KindSet& allowed, bool allowNone, const char* path) {
    // The fallback of -1 makes a missing Type the same as an explicit "no reward"; with 0 it would
    // pass for a real kind.
    const std::int64_t kind = Int(reward, "Type", -1);
    const std::int64_t sub = Int(reward, "Subtype");
    if (kind < 0) {
        if (!allowNone)
            Add("kinds", sheet, row, field + ".Type", std::string("no reward where ") + path + " needs one");
        return;
    }
    // A forbidden kind does not end the check, so one reward can also yield reference and amount
    // findings in the same run.
    if (!allowed.count(kind))
        Add("kinds", sheet, row, field + ".Type",
            "kind " + std::to_string(kind) + " cannot be given as " + path);
    CheckKindRefs(sheet, row, field, kind, sub, "Subtype");
    CheckAmount(sheet, row, field + ".Num", kind, Str(reward, "Num"));
}

// Kinds 4, 5 and 6 carry a sub-type that names a row; for other kinds it is ignored. A card needs
// both its own row and at least one level-up row. subName only shapes the reported field, as
// rewards spell it "Subtype" and drawn entries "SubType".
void RuleContext::CheckKindRefs(const std::string& sheet, const std::string& row, const std::string& field,
                                std::int64_t kind, std::int64_t sub, const char* subName) {
    Ref(sheet, row, field + ".Type", "Item_TbResourceType", "Id", kind);
    const std::string subField = field + "." + subName;
    if (kind == 4) Ref(sheet, row, subField, "Item_TbChestMould", "Id", sub);
    if (kind == 5) {
        Ref(sheet, row, subField, "Card_TbCardMould", "Id", sub);
        Ref(sheet, row, subField, "Card_TbCardLevelUp", "CardId", sub);
    }
    if (kind == 6) Ref(sheet, row, subField, "Item_TbPropMould", "Id", sub);
}

void RuleContext::CheckDrawn(const std::string& sheet, const std::string& row, const std::string& field,
                             const json& item, const KindSet& allowed, const char* path) {
    // There is no "none" option here: a missing ResourceType reads as -1, is in none of the kind
    // sets and is reported, and the reference lookups are then skipped.
    const std::int64_t kind = Int(item, "ResourceType", -1);
    if (!allowed.count(kind))
        Add("kinds", sheet, row, field + ".ResourceType",
            "kind " + std::to_string(kind) + " cannot be given as " + path);
    if (kind >= 0) CheckKindRefs(sheet, row, field, kind, Int(item, "SubType"), "SubType");
    const json& range = Obj(item, "NRange");
    const std::int64_t lo = Int(range, "NumMin"), hi = Int(range, "NumMax");
    // Equal bounds are fine and mean a fixed amount; a missing range reads as 0 to 0 and passes
    // both bound checks.
    if (lo > hi)
        Add("amounts", sheet, row, field + ".NRange", "NumMin is above NumMax (the draw gives NumMin)");
    if (lo < 0) Add("amounts", sheet, row, field + ".NRange.NumMin", "a negative amount");
    const std::string unit = Str(range, "NumUnit");
    // NumUnit follows the kind's notation: big-number text for kinds 1 and 2, the only
    // BigNumberKinds in ChestDropKinds, and a whole number otherwise.
    if (kind == 1 || kind == 2) {
        std::string why;
        if (!ParseAmount(unit, &why))
            Add("amounts", sheet, row, field + ".NRange.NumUnit",
                "\"" + unit + "\" is not a big-number text: " + why);
    } else if (!IsWholeNumber(unit)) {
        Add("amounts", sheet, row, field + ".NRange.NumUnit", "\"" + unit + "\" is not a whole number");
    }
}

void RuleContext::CheckWeights(const std::string& sheet, const std::string& row, const std::string& field,
                               const json& list) {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::int64_t w = Int(list[i], "Weight");
        if (w < 0) Add("weights", sheet, row, Idx(field, i) + ".Weight", "a negative weight");
        // Negative weights add nothing, so they cannot cancel positive ones: weights 5 and -5 give
        // one finding for the second entry and a total of 5, not a false "add up to 0".
        total += std::max<std::int64_t>(0, w);
    }
    // Tested before the total, which is 0 for an empty list too, so the finding names the real
    // cause.
    if (list.empty())
        Add("weights", sheet, row, field, "an empty list to draw from");
    else if (total <= 0)
        Add("weights", sheet, row, field, "the weights add up to 0: nothing can be drawn");
}

void RuleContext::CheckAtlas(const std::string& sheet, const std::string& row, const std::string& field,
                             const json& iconRes, bool bare) {
    const std::string atlas = Str(iconRes, "IconAtlas");
    // A name with neither slash nor dot counts as bare: "Icons" is bare, "ui/Icons.png" is not.
    // Empty text would count as bare as well, which is why it is handled first below.
    const bool isBare = atlas.find('/') == std::string::npos && atlas.find('.') == std::string::npos;
    if (atlas.empty())
        Add("keys", sheet, row, field + ".IconAtlas", "no atlas");
    else if (bare && !isBare)
        Add("keys", sheet, row, field + ".IconAtlas",
            "\"" + atlas + "\" must be a bare atlas name: readers add the folder and \".png\"");
    else if (!bare && isBare)
        Add("keys", sheet, row, field + ".IconAtlas", "\"" + atlas + "\" must be the atlas's full location");
    if (Str(iconRes, "IconName").empty()) Add("keys", sheet, row, field + ".IconName", "no sprite name");
}

// Order inside each group is sheet order, and that position becomes the level index, so moving a
// chapter row changes which unit and mortar rows its level gets. Rows without a PlayType gather
// under 0.
std::map<std::int64_t, std::vector<const json*>> RuleContext::Chapters() const {
    std::map<std::int64_t, std::vector<const json*>> out;
    for (const json& r : Rows("Level_TbChapter"))
        if (r.is_object()) out[Int(r, "PlayType")].push_back(&r);
    return out;
}

std::int64_t RuleContext::ChapterCount() const {
    return static_cast<std::int64_t>(Chapters().size());
}

// 0 when there are no chapter rows.
std::int64_t RuleContext::MaxLevels() const {
    std::size_t n = 0;
    for (const auto& entry : Chapters()) n = std::max(n, entry.second.size());
    return static_cast<std::int64_t>(n);
}

// Example: rows with PlayType 1, 1, 2 get the indexes 0, 1, 0. The first and third both look up
// GameLv 1 and mortar Id 1, the second looks up 2, and only the first is marked as first.
std::vector<LevelRef> RuleContext::Levels() const {
    const auto chapters = Chapters();
    const json& rows = Rows("Level_TbChapter");
    std::vector<LevelRef> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& ch = rows[i];
        if (!ch.is_object()) continue;
        // at cannot fail: Chapters built the groups from these same object rows with the same key
        // reading.
        const auto& group = chapters.at(Int(ch, "PlayType"));
        // Searches by address, which works because both calls of Rows return the same stored array
        // rather than copies.
        const std::int64_t index = std::find(group.begin(), group.end(), &ch) - group.begin();
        // The values are given by position, so they must keep the order of the fields in LevelRef.
        LevelRef level{&ch,
                       Label("Level_TbChapter", i),
                       index,
                       index == 0 && Int(ch, "PlayType") == 1,
                       FindInt("Level_TbLevelUnit", "GameLv", index + 1),
                       FindInt("Building_TbMortar", "Id", index + 1),
                       Str(ch, "LevelAsset"),
                       nullptr};
        // Looked up by the location held in level, so this has to happen before level is moved
        // into the result. An unknown location leaves asset null for the rules to handle.
        const auto asset = m_Package.assets.find(level.location);
        if (asset != m_Package.assets.end()) level.asset = &asset->second;
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace ore::contentcheck

#include "tools/contentcheck/ContentCheck.hpp"

#include "tools/contentcheck/LevelFileRules.hpp"
#include "tools/contentcheck/SheetSchema.hpp"
#include "tools/contentcheck/TemplateRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ore::contentcheck {
namespace {

using nlohmann::json;
using KindSet = std::set<std::int64_t>;

// Reward kinds (ResourceItem) allowed on each path, by what the path does with them.
const KindSet OreLootKinds = {1, 2, 4, 6};              // dropped as a pick-up, then picked
const KindSet ChestDropKinds = {1, 2, 5, 6};            // revealed one by one, then applied
const KindSet ShownContentKinds = {6};                  // chest contents lists show items only
const KindSet CapsuleKinds = {1, 2, 3, 6, 9, 10, 11, 12, 13, 14};  // become the content of a barrel
const KindSet WheelKinds = {1, 2, 3, 6, 10, 12, 13};  // collected after the miner variants apply; shown with an icon
const KindSet StoreKinds = {1, 2, 4, 5, 6, 17, 18, 19};            // granted without a miner template
const KindSet RankRewardKinds = {1, 2, 4, 5, 6, 17};
const KindSet MinerKinds = {3, 10, 12, 13};
const KindSet BigNumberKinds = {1, 2, 9, 17};

const std::set<std::string> GoodsIds = {
    "TURN_OFF_ADS", "TIME_SKIP_1", "TIME_SKIP_2", "TIME_SKIP_3", "MAIN_ESSENCE_1", "MAIN_ESSENCE_2",
    "MAIN_ESSENCE_3", "GEM_1", "GEM_2", "GEM_3", "GEM_4", "GEM_5", "GEM_6", "LEVEL_PACK_5",
    "DOUBLE_PROFIT_CARD", "PIGGY_BANK"};

// Value functions of the data-function registry (name -> argument count) and its progress events.
const std::map<std::string, std::size_t> ValueFunctions = {
    {"Main_Unlocked", 1}, {"AdsFreeNotClaimed", 0}, {"LevelGiftNotClaimed", 0}, {"PiggyGemsNotClaimed", 0},
    {"GuideGroup_Complete", 1}};
const std::map<std::string, std::size_t> ProgressEvents = {
    {"EntryLevel", 1}, {"FinishMineshaft", 1}, {"Launch", 0}, {"ActivateMineshafts", 0},
    {"AutomaticMineshafts", 0}, {"LevelMineshafts", 0}, {"BreakGate", 0}, {"PassLevel", 0}, {"WatchAd", 0}};
// Events raised with the position of the action, from which a grant can fly.
const std::set<std::string> EventsWithPosition = {"ActivateMineshafts", "AutomaticMineshafts", "LevelMineshafts",
                                                  "BreakGate", "PassLevel", "WatchAd"};

const std::set<std::int64_t> DoorBonusTypes = {9, 16, 17, 18, 19};
const std::set<std::int64_t> MultiplyBonusTypes = {2, 9, 16};
const std::set<std::int64_t> AddBonusTypes = {3, 12, 14, 15, 17, 19};

bool IsBuildingTypeValue(std::int64_t v) { return v == -1 || (v >= 0 && v <= 40) || v == 100; }

const json& EmptyArray() {
    static const json empty = json::array();
    return empty;
}

// Field access that never throws; the shape rules report wrong kinds.
std::int64_t Int(const json& o, const char* key, std::int64_t fallback = 0) {
    if (!o.is_object()) return fallback;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    return static_cast<std::int64_t>(it->get<double>());
}
double Num(const json& o, const char* key, double fallback = 0) {
    if (!o.is_object()) return fallback;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    return it->get<double>();
}
std::string Str(const json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return {};
    return it->get<std::string>();
}
bool Has(const json& o, const char* key) { return o.is_object() && o.contains(key) && !o[key].is_null(); }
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
// The (key, object) pairs of a map field.
std::vector<std::pair<std::int64_t, const json*>> Pairs(const json& o, const char* key) {
    std::vector<std::pair<std::int64_t, const json*>> out;
    for (const json& pair : Arr(o, key))
        if (pair.is_array() && pair.size() >= 2 && pair[0].is_number_integer() && pair[1].is_object())
            out.emplace_back(pair[0].get<std::int64_t>(), &pair[1]);
    return out;
}

std::string Idx(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

struct Bonus {
    double value = 0;
    std::int64_t calc = 0;
    std::int64_t type = 0;
    std::int64_t target = 0;
    std::vector<std::int64_t> ids;
};

class Checker {
public:
    Checker(const ContentPackage& package, IssueList& issues) : m_Package(package), m_Issues(issues) {
        for (const SheetSpec& spec : AllSheets()) m_Specs[spec.sheet] = &spec;
    }

    void Run() {
        CheckShape(m_Package, m_Issues);
        CheckConstants();
        CheckRequiredRows();
        CheckItems();
        CheckRandomRewards();
        CheckStore();
        CheckFeatures();
        CheckMiners();
        CheckBuildings();
        CheckCards();
        CheckLevels();
        CheckLevelFiles(m_Package, m_Issues);
        CheckTemplates(m_Package, m_Issues);
    }

private:
    // ---- infrastructure -------------------------------------------------------------------------------------
    const json& Rows(const std::string& sheet) const {
        const auto it = m_Package.sheets.find(sheet);
        return it != m_Package.sheets.end() && it->second.is_array() ? it->second : EmptyArray();
    }
    std::string Label(const std::string& sheet, std::size_t i) const {
        return RowLabel(*m_Specs.at(sheet), i, Rows(sheet)[i]);
    }
    // The label of a row found by pointer.
    std::string LabelOf(const std::string& sheet, const json* row) const {
        const json& rows = Rows(sheet);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (&rows[i] == row) return Label(sheet, i);
        return {};
    }
    // Calls f(row, label) for every object row of a sheet.
    void ForRows(const std::string& sheet, const std::function<void(const json&, const std::string&)>& f) const {
        const json& rows = Rows(sheet);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].is_object()) f(rows[i], Label(sheet, i));
    }
    const json* FindInt(const std::string& sheet, const char* key, std::int64_t value) const {
        for (const json& row : Rows(sheet))
            if (row.is_object() && Has(row, key) && row[key].is_number() && Int(row, key) == value) return &row;
        return nullptr;
    }
    const json* FindText(const std::string& sheet, const char* key, const std::string& value) const {
        for (const json& row : Rows(sheet))
            if (row.is_object() && Str(row, key) == value && Has(row, key)) return &row;
        return nullptr;
    }
    void Add(const char* family, const std::string& sheet, const std::string& row, const std::string& field,
             const std::string& message) {
        m_Issues.Add(family, sheet, row, field, message);
    }
    void Ref(const std::string& sheet, const std::string& row, const std::string& field, const std::string& target,
             const char* key, std::int64_t id) {
        if (FindInt(target, key, id) == nullptr)
            Add("refs", sheet, row, field, "no " + target + " row with " + key + " " + std::to_string(id));
    }

    // ---- shared value checks --------------------------------------------------------------------------------
    // The amount text of a reward of `kind`.
    void CheckAmount(const std::string& sheet, const std::string& row, const std::string& field, std::int64_t kind,
                     const std::string& num) {
        if (BigNumberKinds.count(kind)) {
            const auto value = BigNumberValue(num);
            if (!value) Add("amounts", sheet, row, field, "\"" + num + "\" is not a big-number text");
            else if (*value < 0) Add("amounts", sheet, row, field, "a negative amount");
        } else if (MinerKinds.count(kind)) {
            if (!IsMinerAmount(num)) Add("amounts", sheet, row, field, "\"" + num + "\" is not a count#level amount");
        } else if (!IsWholeNumber(num)) {
            Add("amounts", sheet, row, field, "\"" + num + "\" is not a whole number");
        }
    }

    // A CommonReward: kind on the path, its row in TbResourceType, its sub-type reference and its amount.
    void CheckReward(const std::string& sheet, const std::string& row, const std::string& field, const json& reward,
                     const KindSet& allowed, bool allowNone, const char* path) {
        const std::int64_t kind = Int(reward, "Type", -1);
        const std::int64_t sub = Int(reward, "Subtype");
        if (kind < 0) {
            if (!allowNone) Add("kinds", sheet, row, field + ".Type", std::string("no reward where ") + path +
                                                                            " needs one");
            return;
        }
        if (!allowed.count(kind))
            Add("kinds", sheet, row, field + ".Type",
                "kind " + std::to_string(kind) + " cannot be given as " + path);
        CheckKindRefs(sheet, row, field, kind, sub, "Subtype");
        CheckAmount(sheet, row, field + ".Num", kind, Str(reward, "Num"));
    }

    void CheckKindRefs(const std::string& sheet, const std::string& row, const std::string& field, std::int64_t kind,
                       std::int64_t sub, const char* subName) {
        Ref(sheet, row, field + ".Type", "Item_TbResourceType", "Id", kind);
        const std::string subField = field + "." + subName;
        if (kind == 4) Ref(sheet, row, subField, "Item_TbChestMould", "Id", sub);
        if (kind == 5) {
            Ref(sheet, row, subField, "Card_TbCardMould", "Id", sub);
            Ref(sheet, row, subField, "Card_TbCardLevelUp", "CardId", sub);
        }
        if (kind == 6) Ref(sheet, row, subField, "Item_TbPropMould", "Id", sub);
    }

    // A drawn entry (RewardDrop or RandomCommonReward): kind, references and the number range.
    void CheckDrawn(const std::string& sheet, const std::string& row, const std::string& field, const json& item,
                    const KindSet& allowed, const char* path) {
        const std::int64_t kind = Int(item, "ResourceType", -1);
        if (!allowed.count(kind))
            Add("kinds", sheet, row, field + ".ResourceType",
                "kind " + std::to_string(kind) + " cannot be given as " + path);
        if (kind >= 0) CheckKindRefs(sheet, row, field, kind, Int(item, "SubType"), "SubType");
        const json& range = Obj(item, "NRange");
        const std::int64_t lo = Int(range, "NumMin"), hi = Int(range, "NumMax");
        if (lo > hi) Add("amounts", sheet, row, field + ".NRange", "NumMin is above NumMax (the draw gives NumMin)");
        if (lo < 0) Add("amounts", sheet, row, field + ".NRange.NumMin", "a negative amount");
        const std::string unit = Str(range, "NumUnit");
        if (kind == 1 || kind == 2) {
            if (!IsBigNumberText(unit))
                Add("amounts", sheet, row, field + ".NRange.NumUnit", "\"" + unit + "\" is not a big-number text");
        } else if (!IsWholeNumber(unit)) {
            Add("amounts", sheet, row, field + ".NRange.NumUnit", "\"" + unit + "\" is not a whole number");
        }
    }

    void CheckWeights(const std::string& sheet, const std::string& row, const std::string& field, const json& list) {
        std::int64_t total = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::int64_t w = Int(list[i], "Weight");
            if (w < 0) Add("weights", sheet, row, Idx(field, i) + ".Weight", "a negative weight");
            total += std::max<std::int64_t>(0, w);
        }
        if (list.empty()) Add("weights", sheet, row, field, "an empty list to draw from");
        else if (total <= 0) Add("weights", sheet, row, field, "the weights add up to 0: nothing can be drawn");
    }

    // An icon atlas named by its bare name (readers compose the location) or by its full location.
    void CheckAtlas(const std::string& sheet, const std::string& row, const std::string& field, const json& iconRes,
                    bool bare) {
        const std::string atlas = Str(iconRes, "IconAtlas");
        const bool isBare = atlas.find('/') == std::string::npos && atlas.find('.') == std::string::npos;
        if (atlas.empty()) Add("keys", sheet, row, field + ".IconAtlas", "no atlas");
        else if (bare && !isBare)
            Add("keys", sheet, row, field + ".IconAtlas",
                "\"" + atlas + "\" must be a bare atlas name: readers add the folder and \".png\"");
        else if (!bare && isBare)
            Add("keys", sheet, row, field + ".IconAtlas", "\"" + atlas + "\" must be the atlas's full location");
        if (Str(iconRes, "IconName").empty()) Add("keys", sheet, row, field + ".IconName", "no sprite name");
    }

    // ---- bonus strings --------------------------------------------------------------------------------------
    std::optional<Bonus> ParseBonus(const std::string& sheet, const std::string& row, const std::string& field,
                                    const std::string& text) {
        const auto call = ParseCall(text);
        if (!call) {
            Add("bonus", sheet, row, field, "\"" + text + "\" is not a call string Name(value, calc, type, target, ids)");
            return std::nullopt;
        }
        if (call->args.size() < 4) {
            Add("bonus", sheet, row, field, "\"" + text + "\" needs at least four arguments");
            return std::nullopt;
        }
        Bonus b;
        const auto value = BigNumberValue(call->args[0]);
        const auto calc = WholeNumberValue(call->args[1]);
        const auto type = WholeNumberValue(call->args[2]);
        const auto target = WholeNumberValue(call->args[3]);
        if (!value || !calc || !type || !target) {
            Add("bonus", sheet, row, field, "\"" + text + "\": value, calculation, type and target must be numbers");
            return std::nullopt;
        }
        b.value = *value;
        b.calc = *calc;
        b.type = *type;
        b.target = *target;
        for (std::size_t i = 4; i < call->args.size(); ++i) {
            const auto id = WholeNumberValue(call->args[i]);
            if (!id) {
                Add("bonus", sheet, row, field, "\"" + text + "\": id \"" + call->args[i] + "\" is not a number");
                return std::nullopt;
            }
            b.ids.push_back(*id);
        }
        bool ok = true;
        auto fail = [&](const std::string& message) {
            Add("bonus", sheet, row, field, "\"" + text + "\": " + message);
            ok = false;
        };
        if (b.calc != 1 && b.calc != 2) fail("the calculation must be 1 (add) or 2 (multiply)");
        if (b.type < 1 || b.type > 19) fail("unknown bonus type " + std::to_string(b.type));
        if (b.target < 0 || b.target > 7) fail("unknown target " + std::to_string(b.target));
        if (b.target != 0 && b.ids.empty()) fail("a target other than all buildings needs at least one id");
        if (MultiplyBonusTypes.count(b.type) && b.calc != 2)
            fail("bonus type " + std::to_string(b.type) + " is a factor and must multiply (calculation 2)");
        if (AddBonusTypes.count(b.type) && b.calc != 1)
            fail("bonus type " + std::to_string(b.type) + " adds up and must add (calculation 1)");
        if (b.calc == 2 && b.value <= 0) fail("a multiplying bonus needs a value above 0");
        // The keys the effects read; a bonus stored under any other key changes nothing.
        switch (b.type) {
        case 2: case 9: case 15:
            if (b.target != 0 && b.target != 1) fail("building bonuses take target 0 or 1 (Building)");
            for (auto id : b.ids)
                if (b.target == 1 && !IsBuildingTypeValue(id)) fail("id " + std::to_string(id) + " is no building type");
            break;
        case 3: if (b.target != 5 || b.ids != std::vector<std::int64_t>{-1}) fail("ore coin bonuses are read as 3_5_-1"); break;
        case 12: case 17:
            if (b.target != 7 || b.ids != std::vector<std::int64_t>{-1}) fail("limit bonuses are read with target 7, id -1");
            break;
        case 14: case 19: case 16:
            if (b.target != 6 || b.ids != std::vector<std::int64_t>{-1}) fail("cannon bonuses are read with target 6, id -1");
            break;
        default: fail("no rule reads bonus type " + std::to_string(b.type) + ": it would have no effect");
        }
        if (!ok) return std::nullopt;
        return b;
    }

    // ---- constants ------------------------------------------------------------------------------------------
    void CheckConstants() {
        const json& rows = Rows("Config_TbDataConfig");
        if (rows.size() != 1 || !rows[0].is_object()) return;
        const json& c = rows[0];
        const std::string sheet = "Config_TbDataConfig", row = "row 1";
        auto rule = [&](bool ok, const char* field, const char* message) {
            if (!ok) Add("config", sheet, row, field, message);
        };
        rule(Int(c, "Zombie_Limit_Num") >= 1, "Zombie_Limit_Num", "the miner limit must be at least 1");
        rule(Int(c, "Ad_Double_Time") > 0, "Ad_Double_Time", "must be above 0");
        rule(Int(c, "Ad_Double_Time_Max") > 0, "Ad_Double_Time_Max", "must be above 0 (it divides the boost bar)");
        rule(Int(c, "Ad_Double_Time") <= Int(c, "Ad_Double_Time_Max"), "Ad_Double_Time",
             "must not exceed Ad_Double_Time_Max");
        rule(Int(c, "Ad_Double_Time_Min") <= Int(c, "Ad_Double_Time_Max"), "Ad_Double_Time_Min",
             "must not exceed Ad_Double_Time_Max");
        rule(Int(c, "Offline_Time_Min") <= Int(c, "Offline_Time_Limit"), "Offline_Time_Min",
             "must not exceed Offline_Time_Limit");
        rule(Int(c, "Store_Chest_Free_Cd") > 0, "Store_Chest_Free_Cd", "must be above 0 (0 stops the free chests)");
        rule(Int(c, "PiggyBank_Mid_Gem") <= Int(c, "PiggyBank_Final_Gem"), "PiggyBank_Mid_Gem",
             "must not exceed PiggyBank_Final_Gem");
        rule(Int(c, "PiggyBank_Final_Gem") > 0, "PiggyBank_Final_Gem", "must be above 0");
        rule(Num(c, "Ad_Production_Rate") >= 1, "Ad_Production_Rate", "the boost must not lower production");
        rule(Int(c, "Newbie_Gold_Num") >= 0, "Newbie_Gold_Num", "must not be negative");
        const json& summons = Rows("Zombie_TbZombieSummon");
        if (!summons.empty()) {
            const auto first = BigNumberValue(Str(summons[0], "NeedCoin"));
            rule(!first || Int(c, "Newbie_Gold_Num") >= *first, "Newbie_Gold_Num",
                 "a new level's gold must pay for the first summon");
        }
    }

    // ---- rows looked up by fixed id -------------------------------------------------------------------------
    void CheckRequiredRows() {
        for (const std::string& id : GoodsIds)
            if (FindText("GSystem_TbStoreGoods", "Id", id) == nullptr)
                Add("required", "GSystem_TbStoreGoods", "", "Id", "no goods row \"" + id + "\"");
        // Unlock widgets may name any feature id; the rules name 7, 9 and 16.
        for (std::int64_t id = 1; id <= 20; ++id)
            if (FindInt("GSystem_TbFunctionOpen", "Id", id) == nullptr)
                Add("required", "GSystem_TbFunctionOpen", "", "Id", "no feature row " + std::to_string(id));
        if (FindText("GSystem_TbFunctionPublicity", "id", "OffLineProfit") == nullptr)
            Add("required", "GSystem_TbFunctionPublicity", "", "Id", "no popup row \"OffLineProfit\"");
        for (std::int64_t id = 1; id <= 19; ++id)
            if (FindInt("Item_TbResourceType", "Id", id) == nullptr)
                Add("required", "Item_TbResourceType", "", "Id", "no resource kind row " + std::to_string(id));
        for (std::int64_t id : {101, 102, 201, 202, 203})
            if (FindInt("Item_TbPropMould", "Id", id) == nullptr)
                Add("required", "Item_TbPropMould", "", "Id", "no item row " + std::to_string(id));
        for (const char* sheet : {"Zombie_TbZombieMould", "Zombie_TbZombieSummon", "Level_TbChapter",
                                  "Building_TbMortar", "Level_TbLevelUnit"})
            if (Rows(sheet).empty()) Add("required", sheet, "", "", "the sheet needs at least one row");
    }

    // ---- items and reward definitions -----------------------------------------------------------------------
    void CheckItems() {
        ForRows("Item_TbResourceType", [&](const json& r, const std::string& row) {
            if (Str(r, "IconId").empty()) Add("keys", "Item_TbResourceType", row, "IconId", "no icon sprite");
            // Kinds that drop in the mine as themselves need a pick-up template.
            if ((Int(r, "Id") == 1 || Int(r, "Id") == 2) && Str(r, "Model").empty())
                Add("keys", "Item_TbResourceType", row, "Model", "coins and gems drop as pick-ups and need a template");
        });
        ForRows("Item_TbPropMould", [&](const json& r, const std::string& row) {
            const std::int64_t id = Int(r, "Id");
            CheckAtlas("Item_TbPropMould", row, "IconId", Obj(r, "IconId"), false);
            if (Str(r, "PropModel").empty()) Add("keys", "Item_TbPropMould", row, "PropModel", "no pick-up template");
            if (Int(r, "Quality") < 1 || Int(r, "Quality") > 6)
                Add("units", "Item_TbPropMould", row, "Quality", "quality icons exist for 1 to 6");
            if ((id >= 201 && id <= 203) || (id >= 301 && id <= 305)) {
                const auto seconds = WholeNumberValue(Str(r, "ItemParam"));
                if (!seconds || *seconds <= 0)
                    Add("amounts", "Item_TbPropMould", row, "ItemParam", "a duration item needs a whole number of seconds");
            }
        });
        ForRows("Item_TbChestMould", [&](const json& r, const std::string& row) {
            Ref("Item_TbChestMould", row, "DropId", "Item_TbSceneReward", "Id", Int(r, "DropId"));
            if (Str(r, "Icon").empty()) Add("keys", "Item_TbChestMould", row, "Icon", "no icon sprite");
            if (Str(r, "DropModel").empty()) Add("keys", "Item_TbChestMould", row, "DropModel", "no pick-up template");
            const json& guar = Arr(r, "RewardGuarante");
            for (std::size_t i = 0; i < guar.size(); ++i)
                CheckReward("Item_TbChestMould", row, Idx("RewardGuarante", i), guar[i], ShownContentKinds, false,
                            "a guaranteed content shown by the chest screens");
        });
        ForRows("Item_TbSceneReward", [&](const json& r, const std::string& row) {
            const std::int64_t type = Int(r, "RewardType");
            if (type != 1 && type != 2)
                Add("weights", "Item_TbSceneReward", row, "RewardType", "only 1 (every group) and 2 (one group) give rewards");
            const json& groups = Arr(r, "RewardGroup");
            if (groups.empty()) Add("weights", "Item_TbSceneReward", row, "RewardGroup", "no drop groups");
            else if (type == 2) CheckWeights("Item_TbSceneReward", row, "RewardGroup", groups);
            for (std::size_t i = 0; i < groups.size(); ++i)
                Ref("Item_TbSceneReward", row, Idx("RewardGroup", i) + ".DropId", "Item_TbSceneRewardDrop",
                    "DropGroupId", Int(groups[i], "DropId"));
            const json& items = Arr(r, "RewardItems");
            for (std::size_t i = 0; i < items.size(); ++i)
                CheckDrawn("Item_TbSceneReward", row, Idx("RewardItems", i), items[i], ShownContentKinds,
                           "a chest content shown by the chest screens");
        });
        ForRows("Item_TbSceneRewardDrop", [&](const json& r, const std::string& row) {
            const std::int64_t type = Int(r, "DropType");
            if (type != 1 && type != 2)
                Add("weights", "Item_TbSceneRewardDrop", row, "DropType", "only 1 (every entry) and 2 (one entry) give rewards");
            if (Int(r, "RandomTimes") < 1)
                Add("weights", "Item_TbSceneRewardDrop", row, "RandomTimes", "at least one repetition is needed");
            const json& items = Arr(r, "DropRewardItems");
            if (items.empty()) Add("weights", "Item_TbSceneRewardDrop", row, "DropRewardItems", "no entries");
            else if (type == 2) CheckWeights("Item_TbSceneRewardDrop", row, "DropRewardItems", items);
            for (std::size_t i = 0; i < items.size(); ++i)
                CheckDrawn("Item_TbSceneRewardDrop", row, Idx("DropRewardItems", i), items[i], ChestDropKinds,
                           "a chest drop (the reveal shows coins, gems, cards and items)");
        });
    }

    // Kind set each counted group must respect, from the rows that use it.
    void CheckRandomRewards() {
        std::map<std::int64_t, std::map<const KindSet*, std::string>> uses;
        ForRows("GSystem_TbWheelFortune", [&](const json& r, const std::string&) {
            uses[Int(r, "RandomRewardId")].emplace(&WheelKinds, "a wheel of fortune sector");
        });
        static const KindSet chestOnly = {4};
        ForRows("GSystem_TbStoreChest", [&](const json& r, const std::string&) {
            for (const json& slot : Arr(r, "ChestInfo"))
                uses[Int(slot, "DropId")].emplace(&chestOnly, "the chest of a shop slot");
        });
        ForRows("Building_TbMortar", [&](const json& r, const std::string&) {
            for (const json& step : Arr(r, "CapsuleRewardInfo"))
                uses[Int(step, "GroupId")].emplace(&CapsuleKinds, "the content of a delivered barrel");
        });
        std::map<std::string, std::string> uniqueIds;
        ForRows("Item_TbRandomReward", [&](const json& r, const std::string& row) {
            const json& group = Arr(r, "GroupReward");
            CheckWeights("Item_TbRandomReward", row, "GroupReward", group);
            bool drawable = false;
            for (std::size_t i = 0; i < group.size(); ++i) {
                const json& e = group[i];
                const std::string field = Idx("GroupReward", i);
                const std::int64_t times = Int(e, "TriggerTimes");
                if (times < -1) Add("weights", "Item_TbRandomReward", row, field + ".TriggerTimes", "must be -1 or above");
                if (times != 0 && Int(e, "Weight") > 0) drawable = true;
                const std::string uid = Str(e, "UniqueId");
                if (uid.empty()) Add("refs", "Item_TbRandomReward", row, field + ".UniqueId", "no draw-counter id");
                else if (!uniqueIds.emplace(uid, row).second)
                    Add("refs", "Item_TbRandomReward", row, field + ".UniqueId",
                        "\"" + uid + "\" is also used by " + uniqueIds[uid] + ": shared ids share a counter");
                for (const auto& [kinds, path] : uses[Int(r, "Id")])
                    CheckReward("Item_TbRandomReward", row, field + ".Reward", Obj(e, "Reward"), *kinds, false,
                                path.c_str());
                if (uses[Int(r, "Id")].empty())
                    CheckReward("Item_TbRandomReward", row, field + ".Reward", Obj(e, "Reward"), StoreKinds, false,
                                "a reward");
            }
            if (!group.empty() && !drawable)
                Add("weights", "Item_TbRandomReward", row, "GroupReward",
                    "no entry can ever be drawn (weight 0 or TriggerTimes 0 everywhere)");
        });
    }

    // ---- store ----------------------------------------------------------------------------------------------
    void CheckStore() {
        const std::string sheet = "GSystem_TbStoreGoods";
        ForRows(sheet, [&](const json& r, const std::string& row) {
            const std::string id = Str(r, "Id");
            const std::int64_t type = Int(r, "GoodsType");
            if (type < 1 || type > 7) Add("refs", sheet, row, "GoodsType", "unknown goods type " + std::to_string(type));
            const json& cost = Obj(r, "ExchangeCost");
            const std::int64_t costKind = Int(cost, "Type", -1);
            if (costKind != -1 && costKind != 2)
                Add("kinds", sheet, row, "ExchangeCost.Type", "goods are priced in gems (2) or in money (-1)");
            if (costKind == 2) {
                const auto price = BigNumberValue(Str(cost, "Num"));
                if (!price || *price <= 0) Add("amounts", sheet, row, "ExchangeCost.Num", "a gem price above 0 is needed");
            }
            const json& rewards = Arr(r, "RewardMould");
            const json& extra = Arr(r, "ExtraReward");
            for (std::size_t i = 0; i < rewards.size(); ++i)
                CheckReward(sheet, row, Idx("RewardMould", i), rewards[i], StoreKinds, false, "store goods");
            for (std::size_t i = 0; i < extra.size(); ++i)
                CheckReward(sheet, row, Idx("ExtraReward", i), extra[i], StoreKinds, false, "store goods");
            CheckAtlas(sheet, row, "IconId", Obj(r, "IconId"), true);
            if ((type == 2 || type == 3) && Str(r, "PrefabName").empty())
                Add("keys", sheet, row, "PrefabName", "a special offer without a cell template is never listed");
            if (type == 5) {
                const json first = rewards.empty() ? json::object() : rewards[0];
                if (Int(first, "Type") != 6 || Int(first, "Subtype") < 201 || Int(first, "Subtype") > 203)
                    Add("kinds", sheet, row, "RewardMould[0]", "a time-skip goods starts with a time-skip item (201-203)");
            }
            if ((type == 1 || type == 4) && rewards.empty())
                Add("kinds", sheet, row, "RewardMould", "the cell shows the first reward's amount");
            if (type == 1 && !rewards.empty() && !IsWholeNumber(Str(rewards[0], "Num")))
                Add("amounts", sheet, row, "RewardMould[0].Num", "gem packs show whole numbers");
            if (type == 1 && Int(r, "LimitTimes") > 0) {
                if (extra.empty()) Add("kinds", sheet, row, "ExtraReward", "a bonus pack shows its first extra reward");
                else if (!IsWholeNumber(Str(extra[0], "Num")))
                    Add("amounts", sheet, row, "ExtraReward[0].Num", "gem packs show whole numbers");
            }
            if (id == "LEVEL_PACK_5") {
                if (Int(r, "EndTime") <= 0) Add("config", sheet, row, "EndTime", "the level gift needs a duration");
                if (Int(r, "LimitTimes") < 1) Add("config", sheet, row, "LimitTimes", "the level gift needs a purchase");
                bool chest = false;
                for (const json& rw : rewards) chest = chest || Int(rw, "Type") == 4;
                if (!chest) Add("kinds", sheet, row, "RewardMould", "the level gift's chest button needs a chest reward");
            }
            if ((id == "TURN_OFF_ADS" || id == "DOUBLE_PROFIT_CARD" || id == "PIGGY_BANK") && Int(r, "LimitTimes") < 1)
                Add("config", sheet, row, "LimitTimes", "an offer cell with no purchase left is hidden");
        });

        // Shop chest bands, by chapter number.
        const std::string chests = "GSystem_TbStoreChest";
        std::size_t firstSlots = 0;
        bool first = true;
        ForRows(chests, [&](const json& r, const std::string& row) {
            if (Int(r, "LevelMin") > Int(r, "LevelMax")) Add("bands", chests, row, "LevelMax", "below LevelMin");
            const json& slots = Arr(r, "ChestInfo");
            if (first) firstSlots = slots.size();
            else if (slots.size() != firstSlots)
                Add("bands", chests, row, "ChestInfo", "every band lists the slots of the first band (the shop shows those)");
            first = false;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const std::string field = Idx("ChestInfo", i);
                if (Int(slots[i], "ChestField") != static_cast<std::int64_t>(i + 1))
                    Add("bands", chests, row, field + ".ChestField", "must be the slot's position, " + std::to_string(i + 1));
                Ref(chests, row, field + ".DropId", "Item_TbRandomReward", "Id", Int(slots[i], "DropId"));
                const json& price = Obj(slots[i], "ChestValue");
                const std::int64_t kind = Int(price, "Type", -1);
                if (kind != -1 && kind != 2)
                    Add("kinds", chests, row, field + ".ChestValue.Type", "a slot is free (-1) or priced in gems (2)");
                if (kind == 2) {
                    const auto v = BigNumberValue(Str(price, "Num"));
                    if (!v || *v <= 0) Add("amounts", chests, row, field + ".ChestValue.Num", "a gem price above 0 is needed");
                }
            }
        });
        if (Rows(chests).empty()) Add("bands", chests, "", "", "no shop chest band");
        for (std::int64_t chapter = 1; chapter <= ChapterCount(); ++chapter) {
            bool covered = false;
            for (const json& r : Rows(chests))
                covered = covered || (Int(r, "LevelMin") <= chapter && chapter <= Int(r, "LevelMax"));
            if (!covered)
                Add("bands", chests, "", "LevelMin", "no band holds chapter " + std::to_string(chapter));
        }

        // Wheel bands, by 1-based level.
        const std::string wheel = "GSystem_TbWheelFortune";
        ForRows(wheel, [&](const json& r, const std::string& row) {
            if (Int(r, "LevelMin") > Int(r, "LevelMax")) Add("bands", wheel, row, "LevelMax", "below LevelMin");
            const std::int64_t group = Int(r, "RandomRewardId");
            Ref(wheel, row, "RandomRewardId", "Item_TbRandomReward", "Id", group);
            const json* g = FindInt("Item_TbRandomReward", "Id", group);
            if (g != nullptr && Arr(*g, "GroupReward").size() > 8)
                Add("bands", wheel, row, "RandomRewardId", "the wheel has eight sectors; the group holds more entries");
            // The wheel stops on the first sector whose reward equals the drawn one.
            if (g != nullptr) {
                std::set<std::string> seen;
                const json& entries = Arr(*g, "GroupReward");
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    const json& rw = Obj(entries[i], "Reward");
                    const std::string triple = std::to_string(Int(rw, "Type")) + "/" + std::to_string(Int(rw, "Subtype")) +
                                               "/" + Str(rw, "Num");
                    if (!seen.insert(triple).second)
                        Add("bands", "Item_TbRandomReward", LabelOf("Item_TbRandomReward", g), Idx("GroupReward", i) + ".Reward",
                            "two wheel sectors hold the same reward: the wheel would stop on the first");
                }
            }
        });
        for (std::int64_t level = 1; level <= MaxLevels(); ++level) {
            bool covered = false;
            for (const json& r : Rows(wheel))
                covered = covered || (Int(r, "LevelMin") <= level && level <= Int(r, "LevelMax"));
            if (!covered) Add("bands", wheel, "", "LevelMin", "no band holds level " + std::to_string(level));
        }
    }

    // ---- features, popups, piggy bank -----------------------------------------------------------------------
    void CheckCall(const std::string& sheet, const std::string& row, const std::string& field,
                   const std::string& text, const std::map<std::string, std::size_t>& names, const char* what,
                   bool needsPosition) {
        const auto call = ParseCall(text);
        if (!call) {
            Add("calls", sheet, row, field, "\"" + text + "\" is not a call string Name(arguments)");
            return;
        }
        const auto it = names.find(call->name);
        if (it == names.end()) {
            Add("calls", sheet, row, field, "\"" + call->name + "\" is not " + what);
            return;
        }
        if (call->args.size() != it->second)
            Add("calls", sheet, row, field,
                "\"" + text + "\": " + call->name + " takes " + std::to_string(it->second) + " argument(s)");
        for (const std::string& arg : call->args)
            if ((call->name == "Main_Unlocked" || call->name == "EntryLevel" || call->name == "FinishMineshaft") &&
                (!IsWholeNumber(arg) || (arg.size() > 1 && arg[0] == '0')))
                Add("calls", sheet, row, field, "\"" + text + "\": the argument must be a plain number, as it is raised");
        if (needsPosition && !EventsWithPosition.count(call->name))
            Add("calls", sheet, row, field, "\"" + text + "\" is raised without a position for the grant to fly from");
    }

    void CheckFeatures() {
        ForRows("GSystem_TbFunctionOpen", [&](const json& r, const std::string& row) {
            CheckCall("GSystem_TbFunctionOpen", row, "UnlockedCond", Str(r, "Unlocked_Cond"), ValueFunctions,
                      "a condition function", false);
            const std::string trig = Str(r, "Trigger_Cond");
            if (!trig.empty())
                CheckCall("GSystem_TbFunctionOpen", row, "TriggerCond", trig, ProgressEvents, "a progress event", false);
            CheckAtlas("GSystem_TbFunctionOpen", row, "Icon", Obj(r, "Icon"), false);
        });
        ForRows("GSystem_TbFunctionPublicity", [&](const json& r, const std::string& row) {
            CheckCall("GSystem_TbFunctionPublicity", row, "ShowChance", Str(r, "ShowChance"), ProgressEvents,
                      "a progress event (a condition name would stop working once listened to)", false);
            if (Str(r, "Prefab").empty()) Add("keys", "GSystem_TbFunctionPublicity", row, "Prefab", "no panel name");
        });
        ForRows("GSystem_TbPiggyBank", [&](const json& r, const std::string& row) {
            CheckCall("GSystem_TbPiggyBank", row, "TriggerCond", Str(r, "TriggerCond"), ProgressEvents,
                      "a progress event", true);
            static const KindSet piggy = {17};
            CheckReward("GSystem_TbPiggyBank", row, "AddGem", Obj(r, "AddGem"), piggy, false, "piggy-bank gems");
            if (Int(r, "FunOpenId") > 0)
                Ref("GSystem_TbPiggyBank", row, "FunOpenId", "GSystem_TbFunctionOpen", "Id", Int(r, "FunOpenId"));
        });
    }

    // ---- miners ---------------------------------------------------------------------------------------------
    void CheckMiners() {
        const std::string sheet = "Zombie_TbZombieMould";
        const json& miners = Rows(sheet);
        for (std::size_t i = 0; i < miners.size(); ++i) {
            const json& m = miners[i];
            const std::string row = Label(sheet, i);
            const std::int64_t level = static_cast<std::int64_t>(i + 1);
            if (Int(m, "ZombieLevel") != level)
                Add("units", sheet, row, "ZombieLevel", "miners are listed one per level from 1: expected " + std::to_string(level));
            const std::int64_t merge = Int(m, "MergeId");
            if (i + 1 < miners.size()) {
                if (merge != Int(miners[i + 1], "Id"))
                    Add("units", sheet, row, "MergeId", "must name the miner of the next level (Id " +
                                                            std::to_string(Int(miners[i + 1], "Id")) + ")");
            } else if (FindInt(sheet, "Id", merge) != nullptr) {
                Add("units", sheet, row, "MergeId", "the top miner must not merge into another row");
            }
            if (Int(m, "ZombieAtk") <= 0) Add("units", sheet, row, "ZombieAtk", "a miner must mine");
            if (Num(m, "CritRate") < 0 || Num(m, "CritRate") > 1) Add("units", sheet, row, "CritRate", "a chance is 0 to 1");
            if (Str(m, "ZombieModel").empty()) Add("keys", sheet, row, "ZombieModel", "no miner template");
        }
        const std::string summon = "Zombie_TbZombieSummon";
        const json& steps = Rows(summon);
        std::int64_t previous = 1, top = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const json& s = steps[i];
            const std::string row = Label(summon, i);
            const std::int64_t level = Int(s, "ZombieLevel");
            if ((i == 0 && level != 1) || level < previous)
                Add("units", summon, row, "ZombieLevel", "summon levels start at 1 and never fall");
            previous = level;
            top = std::max(top, level);
            if (Int(s, "LevelProgress") < 0 || Int(s, "LevelProgress") > 8)
                Add("units", summon, row, "LevelProgress", "the bar counts eighths, 0 to 8");
            const auto price = BigNumberValue(Str(s, "NeedCoin"));
            if (price && *price <= 0) Add("amounts", summon, row, "NeedCoin", "a summon costs gold");
        }
        // Summoned barrels hold a miner of the summon level plus the cannon's bonus, without clamping.
        ForRows("Building_TbMortar", [&](const json& r, const std::string& row) {
            if (top + Int(r, "ZombieLv") > static_cast<std::int64_t>(miners.size()))
                Add("units", "Building_TbMortar", row, "ZombieLv",
                    "summons can reach miner level " + std::to_string(top + Int(r, "ZombieLv")) + " but only " +
                        std::to_string(miners.size()) + " miner rows exist");
            if (Int(r, "ZombieLv") < 0) Add("units", "Building_TbMortar", row, "ZombieLv", "must not be negative");
        });
    }

    // ---- buildings ------------------------------------------------------------------------------------------
    void CheckBuildings() {
        const std::string sheet = "Building_TbBuildingMould";
        ForRows(sheet, [&](const json& r, const std::string& row) {
            const std::int64_t type = Int(r, "Type");
            if (!IsBuildingTypeValue(type) || type == -1)
                Add("refs", sheet, row, "Type", "unknown building type " + std::to_string(type));
            CheckAtlas(sheet, row, "BuildingIcon", Obj(r, "BuildingIcon"), true);
            const auto points = Pairs(r, "LevelProgress");
            if (points.empty()) Add("units", sheet, row, "LevelProgress", "a building needs rank 0");
            std::int64_t lastLv = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto& [key, point] = points[i];
                const std::string field = "LevelProgress[" + std::to_string(key) + "]";
                if (key != static_cast<std::int64_t>(i))
                    Add("units", sheet, row, field, "ranks are keyed 0, 1, 2 ... in order");
                const std::int64_t lv = Int(*point, "ProgressLv");
                if (i == 0 && lv > 1) Add("units", sheet, row, field + ".ProgressLv", "rank 0 must hold from level 1");
                if (i > 0 && lv <= lastLv) Add("units", sheet, row, field + ".ProgressLv", "ranks must rise in level");
                lastLv = lv;
                const auto bonus = BigNumberValue(Str(*point, "BonusAll"));
                if (bonus && *bonus <= 0) Add("amounts", sheet, row, field + ".BonusAll", "a rank multiplier above 0 is needed");
                if (Has(*point, "ProgressReward"))
                    CheckReward(sheet, row, field + ".ProgressReward", Obj(*point, "ProgressReward"), RankRewardKinds,
                                true, "a rank reward");
            }
            if (type == 100) return;  // the cannon produces miners from the cannon table
            if (Int(r, "ProduceTime") <= 0) Add("units", sheet, row, "ProduceTime", "a coin building needs a round time");
            const auto base = BigNumberValue(Str(r, "BasicProduction"));
            if (base && *base <= 0) Add("amounts", sheet, row, "BasicProduction", "a coin building produces coins");
            const json* costs = FindInt("Building_TbBuildingLevelUp", "Type", type);
            if (costs == nullptr) {
                Add("refs", sheet, row, "Type", "no Building_TbBuildingLevelUp row for type " + std::to_string(type));
                return;
            }
            // The upgrade buttons stop one level below the top rank's level.
            if (static_cast<std::int64_t>(Arr(*costs, "LevelInfo").size()) < lastLv - 1)
                Add("units", "Building_TbBuildingLevelUp", LabelOf("Building_TbBuildingLevelUp", costs), "LevelInfo",
                    "prices end before the top rank (level " + std::to_string(lastLv) + ")");
        });
        ForRows("Building_TbBuildingLevelUp", [&](const json& r, const std::string& row) {
            const json& levels = Arr(r, "LevelInfo");
            if (levels.empty()) Add("units", "Building_TbBuildingLevelUp", row, "LevelInfo", "no prices");
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const auto cost = BigNumberValue(Str(levels[i], "CoinCost"));
                if (cost && *cost <= 0)
                    Add("amounts", "Building_TbBuildingLevelUp", row, Idx("LevelInfo", i) + ".CoinCost", "a level costs gold");
            }
        });
    }

    // ---- cards ----------------------------------------------------------------------------------------------
    void CheckCards() {
        ForRows("Card_TbCardMould", [&](const json& r, const std::string& row) {
            const std::int64_t id = Int(r, "Id");
            Ref("Card_TbCardMould", row, "Id", "Card_TbCardLevelUp", "CardId", id);
            const std::int64_t frame = Int(r, "QualityFrame");
            if (frame != 1 && frame != 2 && frame != 4 && frame != 5 && frame != 6)
                Add("units", "Card_TbCardMould", row, "QualityFrame", "the card frames are 1, 2, 4, 5 and 6");
            if (Int(r, "Quality") < 1 || Int(r, "Quality") > 6) Add("units", "Card_TbCardMould", row, "Quality", "1 to 6");
            const std::int64_t tag = Int(Obj(r, "Type"), "TypeText");
            if (tag < 1 || tag > 8) Add("units", "Card_TbCardMould", row, "Type.TypeText", "unknown card tag");
            if (Str(r, "Icon").empty()) Add("keys", "Card_TbCardMould", row, "Icon", "no card picture");
        });
        ForRows("Card_TbCardLevelUp", [&](const json& r, const std::string& row) {
            const std::string sheet = "Card_TbCardLevelUp";
            Ref(sheet, row, "CardId", "Card_TbCardMould", "Id", Int(r, "CardId"));
            const json& ladder = Arr(r, "LevelInfo");
            if (ladder.empty()) Add("units", sheet, row, "LevelInfo", "a card needs its level 1 entry");
            for (std::size_t i = 0; i < ladder.size(); ++i) {
                const json& e = ladder[i];
                const std::string field = Idx("LevelInfo", i);
                const json& cost = Obj(e, "ItemCost");
                if (Int(cost, "Type") != 6)
                    Add("kinds", sheet, row, field + ".ItemCost.Type", "a card upgrade is paid in items (6)");
                Ref(sheet, row, field + ".ItemCost.Subtype", "Item_TbPropMould", "Id", Int(cost, "Subtype"));
                const auto count = WholeNumberValue(Str(cost, "Num"));
                if (!count || *count <= 0)
                    Add("amounts", sheet, row, field + ".ItemCost.Num", "a whole item count above 0 is needed");
                if (Int(e, "CardCost") <= 0)
                    Add("amounts", sheet, row, field + ".CardCost", "must be above 0 (the card screens divide by it)");
                const std::string text = Str(e, "BonusEffect");
                if (text.empty()) continue;
                const auto bonus = ParseBonus(sheet, row, field + ".BonusEffect", text);
                if (!bonus) continue;
                if (DoorBonusTypes.count(bonus->type))
                    Add("bonus", sheet, row, field + ".BonusEffect", "a card bonus must not use a gate bonus type");
                if (std::fabs(bonus->value - Num(e, "BonusValue")) > 1e-6 * std::max(1.0, std::fabs(bonus->value)))
                    Add("bonus", sheet, row, field + ".BonusValue", "differs from the value of the bonus string");
            }
        });
    }

    // ---- chapters and levels --------------------------------------------------------------------------------
    std::map<std::int64_t, std::vector<const json*>> Chapters() const {
        std::map<std::int64_t, std::vector<const json*>> out;
        for (const json& r : Rows("Level_TbChapter"))
            if (r.is_object()) out[Int(r, "PlayType")].push_back(&r);
        return out;
    }
    std::int64_t ChapterCount() const { return static_cast<std::int64_t>(Chapters().size()); }
    std::int64_t MaxLevels() const {
        std::size_t n = 0;
        for (const auto& [type, rows] : Chapters()) n = std::max(n, rows.size());
        return static_cast<std::int64_t>(n);
    }

    // The sum of the largest value of a card bonus type over every card ladder: the most all cards can add.
    double CardBonusCap(std::int64_t type) {
        double sum = 0;
        for (const json& r : Rows("Card_TbCardLevelUp")) {
            double best = 0;
            for (const json& e : Arr(r, "LevelInfo")) {
                const auto call = ParseCall(Str(e, "BonusEffect"));
                if (!call || call->args.size() < 4 || WholeNumberValue(call->args[2]).value_or(0) != type) continue;
                best = std::max(best, BigNumberValue(call->args[0]).value_or(0));
            }
            sum += best;
        }
        return sum;
    }

    void CheckLevels() {
        const std::string sheet = "Level_TbChapter";
        const auto chapters = Chapters();
        std::int64_t expected = 1;
        for (const auto& [type, rows] : chapters) {
            if (type != expected)
                Add("levels", sheet, "", "PlayType", "chapters are play types 1, 2 ... without gaps; " +
                                                         std::to_string(expected) + " is missing");
            expected = type + 1;
            if (rows.size() < 2)
                Add("levels", sheet, "", "PlayType", "chapter of play type " + std::to_string(type) +
                                                         " needs at least two levels (a level index below 0 follows)");
            const json* preview = FindInt(sheet, "Id", type);
            if (preview == nullptr)
                Add("refs", sheet, "", "Id", "the level-chest preview of chapter " + std::to_string(type) + " reads row " +
                                                 std::to_string(type));
            else if (Arr(*preview, "NextLevelPreview").empty())
                Add("levels", sheet, LabelOf(sheet, preview), "NextLevelPreview", "the preview lists nothing");
        }
        if (chapters.empty() || !chapters.count(1)) Add("levels", sheet, "", "PlayType", "no chapter of play type 1");

        const double wsCap = CardBonusCap(15);
        if (wsCap >= 1) Add("bonus", "Card_TbCardLevelUp", "", "BonusEffect", "work speed bonuses reach 100%: rounds of no time");
        const double spawnCap = CardBonusCap(14);
        const double limitCap = CardBonusCap(12);

        const json& chapterRows = Rows(sheet);
        for (std::size_t i = 0; i < chapterRows.size(); ++i) {
            const json& ch = chapterRows[i];
            if (!ch.is_object()) continue;
            const std::string row = Label(sheet, i);
            // The level index inside its chapter picks the level rows.
            const auto& group = chapters.at(Int(ch, "PlayType"));
            const std::int64_t index = std::find(group.begin(), group.end(), &ch) - group.begin();
            const json* unit = FindInt("Level_TbLevelUnit", "GameLv", index + 1);
            const json* mortar = FindInt("Building_TbMortar", "Id", index + 1);
            if (unit == nullptr) Add("refs", sheet, row, "", "no Level_TbLevelUnit row GameLv " + std::to_string(index + 1));
            if (mortar == nullptr) Add("refs", sheet, row, "", "no Building_TbMortar row " + std::to_string(index + 1));
            const std::string location = Str(ch, "LevelAsset");
            const auto asset = m_Package.assets.find(location);
            if (asset == m_Package.assets.end()) {
                Add("refs", sheet, row, "LevelAsset", "no level asset at \"" + location + "\"");
                continue;
            }
            if (unit != nullptr)
                CheckLevel(location, asset->second, *unit, mortar, index == 0 && Int(ch, "PlayType") == 1, spawnCap,
                           limitCap);
        }
        ForRows("Building_TbMortar", [&](const json& r, const std::string& row) { CheckCapsules(r, row); });
        ForRows("Level_TbLevelUnit", [&](const json& r, const std::string& row) { CheckLevelUnit(r, row); });
    }

    void CheckCapsules(const json& r, const std::string& row) {
        const std::string sheet = "Building_TbMortar";
        if (Int(r, "ZombieCd") == 0) Add("units", sheet, row, "ZombieCd", "0 fires every frame; use a negative value to stop");
        const json& steps = Arr(r, "CapsuleRewardInfo");
        std::int64_t next = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const json& range = Obj(steps[i], "CollectTimes");
            const std::string field = Idx("CapsuleRewardInfo", i);
            if (Int(range, "NumMin") != next)
                Add("bands", sheet, row, field + ".CollectTimes.NumMin",
                    "delivery counts must follow on from " + std::to_string(next));
            if (Int(range, "NumMax") < Int(range, "NumMin"))
                Add("bands", sheet, row, field + ".CollectTimes.NumMax", "below NumMin");
            next = Int(range, "NumMax") + 1;
            if (Int(steps[i], "CollectCd") < 0) Add("bands", sheet, row, field + ".CollectCd", "must not be negative");
            Ref(sheet, row, field + ".GroupId", "Item_TbRandomReward", "Id", Int(steps[i], "GroupId"));
        }
        if (steps.empty() || Int(Obj(steps.back(), "CollectTimes"), "NumMax") != INT_MAX)
            Add("bands", sheet, row, "CapsuleRewardInfo", "the steps must cover every delivery count up to 2147483647");
    }

    void CheckLevelUnit(const json& r, const std::string& row) {
        const std::string sheet = "Level_TbLevelUnit";
        std::set<std::int64_t> stones, buildingSubIds, shaftSubIds;
        std::map<std::int64_t, std::int64_t> stoneSubIds;  // stone unit id -> building id
        std::int64_t cannons = 0;
        for (const auto& [key, info] : Pairs(r, "Info")) {
            const std::string field = "Info[" + std::to_string(key) + "]";
            if (Int(*info, "UnitId") != key) Add("refs", sheet, row, field + ".UnitId", "must equal the entry's key");
            const std::int64_t type = Int(*info, "UnitType");
            const std::int64_t sub = Int(*info, "UnitSubId");
            const json& reward = Obj(*info, "Reward");
            if ((type >= 101 && type <= 103) || type == 204) {
                const json* b = FindInt("Building_TbBuildingMould", "Id", sub);
                if (b == nullptr) {
                    Add("refs", sheet, row, field + ".UnitSubId", "no Building_TbBuildingMould row " + std::to_string(sub));
                } else {
                    const std::int64_t bt = Int(*b, "Type");
                    if (type == 101 && bt != 100) Add("refs", sheet, row, field + ".UnitSubId", "a cannon names a building of type 100");
                    if (type == 102 && bt != 0) Add("refs", sheet, row, field + ".UnitSubId", "a forge names a building of type 0");
                    if ((type == 103 || type == 204) && (bt < 1 || bt > 40))
                        Add("refs", sheet, row, field + ".UnitSubId", "a mineshaft names a building of a mineral type (1-40)");
                }
                // Buildings (100-200) set up the level's building states, one per building id.
                if (type != 204 && !buildingSubIds.insert(sub).second)
                    Add("levels", sheet, row, field + ".UnitSubId", "building " + std::to_string(sub) + " is used twice in the level");
            }
            if (type == 101) ++cannons;
            if (type == 204) {
                stones.insert(key);
                stoneSubIds[key] = sub;
            }
            if (type == 103) shaftSubIds.insert(sub);
            if (type >= 201 && type <= 204 && Int(*info, "HP") <= 0)
                Add("levels", sheet, row, field + ".HP", "a minable unit needs hit points");
            if (type == 201) CheckReward(sheet, row, field + ".Reward", reward, OreLootKinds, true, "ore loot");
            if (type >= 202 && type <= 204) {
                static const KindSet chestOnly = {4};
                CheckReward(sheet, row, field + ".Reward", reward, chestOnly, false,
                            type == 204 ? "a mineshaft's launch reward" : "a chest or gate reward");
            }
        }
        if (cannons != 1) Add("levels", sheet, row, "Info", "a level needs exactly one cannon (101)");
        for (const auto& [stone, sub] : stoneSubIds)
            if (!shaftSubIds.count(sub))
                Add("levels", sheet, row, "Info[" + std::to_string(stone) + "].UnitSubId",
                    "the mineshaft this stone becomes needs a mineshaft entry (103) of building " + std::to_string(sub) +
                        " for its building state");
        std::set<std::int64_t> automated;
        for (const auto& [key, card] : Pairs(r, "Automation")) {
            const std::string field = "Automation[" + std::to_string(key) + "]";
            automated.insert(key);
            if (!stones.count(key)) Add("refs", sheet, row, field, "unit " + std::to_string(key) + " is no mineshaft stone of the level");
            const std::int64_t id = Int(*card, "CardId");
            Ref(sheet, row, field + ".CardId", "Card_TbCardMould", "Id", id);
            const json* ladder = FindInt("Card_TbCardLevelUp", "CardId", id);
            if (ladder == nullptr) {
                Add("refs", sheet, row, field + ".CardId", "no Card_TbCardLevelUp row " + std::to_string(id));
            } else {
                const std::int64_t lv = Int(*card, "CardLv");
                if (lv < 1 || lv > static_cast<std::int64_t>(Arr(*ladder, "LevelInfo").size()))
                    Add("refs", sheet, row, field + ".CardLv", "beyond the card's levels");
            }
        }
        for (std::int64_t stone : stones)
            if (!automated.count(stone))
                Add("refs", sheet, row, "Automation", "mineshaft stone " + std::to_string(stone) + " has no automation card");
        const json& effects = Arr(r, "Effect");
        std::int64_t last = INT64_MIN;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const std::string field = Idx("Effect", i);
            const std::int64_t seg = Int(effects[i], "Segment");
            if (seg < last) Add("levels", sheet, row, field + ".Segment", "gate bonuses are listed by ascending segment");
            last = seg;
            CheckAtlas(sheet, row, field + ".BonusIcon", Obj(effects[i], "BonusIcon"), false);
            const auto bonus = ParseBonus(sheet, row, field + ".BonusEffect", Str(effects[i], "BonusEffect"));
            if (!bonus) continue;
            if (!DoorBonusTypes.count(bonus->type))
                Add("bonus", sheet, row, field + ".BonusEffect", "a gate bonus uses a gate bonus type (9, 16-19)");
            if (std::fabs(bonus->value - Num(effects[i], "BonusValue")) > 1e-6 * std::max(1.0, std::fabs(bonus->value)))
                Add("bonus", sheet, row, field + ".BonusValue", "differs from the value of the bonus string");
        }
    }

    // Gate bonuses of a type applied in a segment: the entries up to it, times the segment number.
    static double DoorBonusAt(const json& unit, std::int64_t type, std::int64_t segment) {
        double sum = 0;
        for (const json& e : Arr(unit, "Effect")) {
            if (Int(e, "Segment") > segment) break;
            const auto call = ParseCall(Str(e, "BonusEffect"));
            if (call && call->args.size() >= 4 && WholeNumberValue(call->args[2]).value_or(0) == type)
                sum += BigNumberValue(call->args[0]).value_or(0);
        }
        return segment >= 1 ? sum * static_cast<double>(segment) : 0;
    }

    void CheckLevel(const std::string& location, const json& asset, const json& unit, const json* mortar,
                    bool firstLevel, double spawnCap, double limitCap) {
        if (!asset.is_object() || Str(asset, "$type") != "LevelData") {
            Add("levels", location, "", "$type", "not a LevelData asset");
            return;
        }
        const json& segments = Arr(asset, "Segments");
        if (segments.empty()) {
            Add("levels", location, "", "Segments", "a level needs at least one segment");
            return;
        }
        if (Has(asset, "HasCustomBounds") && asset["HasCustomBounds"].is_boolean() && asset["HasCustomBounds"].get<bool>()) {
            const json& b = Obj(asset, "Bounds");
            if (Num(b, "x") > Num(b, "y")) Add("levels", location, "", "Bounds", "the minimum z is above the maximum");
        }
        std::map<std::int64_t, const json*> info;
        for (const auto& [key, value] : Pairs(unit, "Info")) info[key] = value;
        const std::string unitRow = LabelOf("Level_TbLevelUnit", &unit);

        std::vector<std::vector<std::vector<std::string>>> grids;
        std::set<std::int64_t> placed;
        std::vector<std::pair<std::int64_t, std::int64_t>> carried;  // cells of the cannon and the forge
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const json& seg = segments[s];
            const std::string segRow = "segment " + std::to_string(s);
            const json& dist = Obj(seg, "m_Dist");
            if (Num(dist, "x") <= 0 || Num(dist, "y") <= 0)
                Add("levels", location, segRow, "m_Dist", "cell spacings must be above 0");
            const std::string tmpl = Str(seg, "m_Template");
            if (!tmpl.empty() && !IsAssetKey(tmpl)) Add("keys", location, segRow, "m_Template", "not a plain asset key");
            std::vector<std::vector<std::string>> grid;
            try {
                const json cells = json::parse(Str(seg, "s_Values"));
                bool ok = cells.is_array();
                for (const json& line : cells) {
                    ok = ok && line.is_array();
                    std::vector<std::string> out;
                    for (const json& c : line) {
                        ok = ok && c.is_string();
                        out.push_back(c.is_string() ? c.get<std::string>() : "");
                    }
                    grid.push_back(std::move(out));
                }
                if (!ok) Add("levels", location, segRow, "s_Values", "the cells must be an array of rows of texts");
            } catch (const json::exception& e) {
                Add("levels", location, segRow, "s_Values", std::string("not valid JSON: ") + e.what());
            }
            bool wayOut = false;
            for (std::size_t r = 0; r < grid.size(); ++r) {
                for (std::size_t c = 0; c < grid[r].size(); ++c) {
                    const std::string& text = grid[r][c];
                    if (text.empty()) continue;
                    const std::string where = segRow + " row " + std::to_string(r) + " col " + std::to_string(c);
                    const auto comma = text.find(',');
                    const std::string key = text.substr(0, comma);
                    const auto id = comma == std::string::npos ? std::nullopt
                                                               : WholeNumberValue(std::string_view(text).substr(comma + 1));
                    if (!id) {
                        Add("levels", location, where, "s_Values", "\"" + text + "\" is not \"key,unitId\"");
                        continue;
                    }
                    if (key == "-1" || key == "0") continue;
                    if (!IsAssetKey(key)) Add("keys", location, where, "s_Values", "\"" + key + "\" is not a plain template key");
                    if (*id < 1) {
                        Add("levels", location, where, "s_Values", "\"" + text + "\" names no unit (unit ids start at 1)");
                        continue;
                    }
                    const auto it = info.find(*id);
                    if (it == info.end()) {
                        Add("levels", location, where, "s_Values",
                            "unit " + std::to_string(*id) + " has no entry in Level_TbLevelUnit " + unitRow);
                        continue;
                    }
                    const std::int64_t type = Int(*it->second, "UnitType");
                    static const std::set<std::int64_t> placeable = {3, 7, 8, 9, 10, 11, 101, 102, 103, 201, 202, 203, 204};
                    if (!placeable.count(type))
                        Add("levels", location, where, "s_Values", "unit type " + std::to_string(type) + " cannot stand in a layout");
                    if (type != 201 && !placed.insert(*id).second)
                        Add("levels", location, where, "s_Values", "unit " + std::to_string(*id) + " is placed twice");
                    if (type == 202 || type == 203) wayOut = true;
                    if (type == 101 || type == 102) {
                        if (s != 0) Add("levels", location, where, "s_Values", "the cannon and the forge start in segment 0");
                        carried.emplace_back(static_cast<std::int64_t>(r), static_cast<std::int64_t>(c));
                    }
                }
            }
            if (!wayOut) Add("levels", location, segRow, "s_Values", "the segment has no gate or level chest to leave it by");
            // The camera reset watches cell (segment, 4, 0).
            if (grid.size() <= 4 || grid[4].empty() || grid[4][0].empty())
                Add("levels", location, segRow, "s_Values", "cell row 4 col 0 must exist (the camera watches it)");
            grids.push_back(std::move(grid));
        }
        auto freeCell = [&](std::size_t s, std::size_t r, std::size_t c) {
            if (r >= grids[s].size() || c >= grids[s][r].size()) return false;
            return grids[s][r][c].rfind("0,", 0) == 0;
        };
        if (firstLevel)
            for (std::size_t c : {2u, 3u})
                if (!freeCell(0, 5, c))
                    Add("levels", location, "segment 0 row 5 col " + std::to_string(c), "s_Values",
                        "the tutorial drops miners here: it must be an empty cell");
        // A segment switch carries the cannon and the forge to their cells, and packs miners and barrels from
        // row 3, column 0, seven to a row, over whatever those cells held.
        const std::int64_t limit = Rows("Config_TbDataConfig").empty() ? 0 : Int(Rows("Config_TbDataConfig")[0], "Zombie_Limit_Num");
        for (std::size_t s = 1; s < grids.size(); ++s) {
            const std::string segRow = "segment " + std::to_string(s);
            for (const auto& [r, c] : carried)
                if (!freeCell(s, static_cast<std::size_t>(r), static_cast<std::size_t>(c)))
                    Add("levels", location, segRow + " row " + std::to_string(r) + " col " + std::to_string(c), "s_Values",
                        "the carried cannon or forge lands here: it must be an empty cell");
            const auto units = static_cast<std::int64_t>(
                std::floor(static_cast<double>(limit) + limitCap + DoorBonusAt(unit, 17, static_cast<std::int64_t>(s) - 1))) + 1;
            for (std::int64_t k = 0; k < units; ++k) {
                const std::size_t r = static_cast<std::size_t>(3 + k / 7), c = static_cast<std::size_t>(k % 7);
                if (!freeCell(s, r, c)) {
                    Add("levels", location, segRow + " row " + std::to_string(r) + " col " + std::to_string(c), "s_Values",
                        "up to " + std::to_string(units) + " carried miners and barrels are packed from row 3: "
                        "this must be an empty cell");
                    break;
                }
            }
        }
        // Gate bonuses must name segments of the level.
        const json& effects = Arr(unit, "Effect");
        for (std::size_t i = 0; i < effects.size(); ++i)
            if (Int(effects[i], "Segment") < 0 || Int(effects[i], "Segment") >= static_cast<std::int64_t>(segments.size()))
                Add("levels", "Level_TbLevelUnit", unitRow, Idx("Effect", i) + ".Segment",
                    "the level has " + std::to_string(segments.size()) + " segments");
        // The cannon's cycle stays positive with every bonus at its height.
        if (mortar != nullptr && Int(*mortar, "ZombieCd") > 0) {
            const double cycle = static_cast<double>(Int(*mortar, "ZombieCd")) - spawnCap -
                                 DoorBonusAt(unit, 19, static_cast<std::int64_t>(segments.size()) - 1);
            if (cycle <= 0)
                Add("bonus", "Building_TbMortar", LabelOf("Building_TbMortar", mortar), "ZombieCd",
                    "card and gate spawn-time bonuses bring the cannon's cycle to " +
                        std::to_string(static_cast<long long>(std::floor(cycle))) + " s or less");
        }
    }

    const ContentPackage& m_Package;
    IssueList& m_Issues;
    std::map<std::string, const SheetSpec*> m_Specs;
};

}  // namespace

IssueList Check(const ContentPackage& package) {
    IssueList issues;
    Checker(package, issues).Run();
    return issues;
}

IssueList CheckDirectory(const std::filesystem::path& packageDir) {
    return Check(ContentPackage::LoadDirectory(packageDir));
}

}  // namespace ore::contentcheck

/*
 * Gathers the template keys a package uses, decides what kind of unit each one is, and checks each
 * key's template once against the rules of that kind. Run fills m_Named from the sheets and fixed
 * names first and from the level layouts second, then passes every entry to CheckOne. The order
 * matters because the first known kind of a key stands, and later mentions are compared with it.
 * The JSON helpers return empty values or null for absent or wrongly typed data, so malformed
 * input is mostly passed over here.
 */
#include "tools/contentcheck/TemplateRules.hpp"

#include "platform/assets/AssetKey.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <map>
#include <string>
#include <vector>

namespace ore::contentcheck {
namespace {

using json = nlohmann::json;

// Unknown means a key was named without telling what it is. Such a template is still tested for a
// plain key, its existence and a root collider.
enum class Kind { Unknown, Miner, Ore, Stone, Chest, Gate, Cannon, Forge, Mineshaft, Barrel, Item, Obstacle };

// What one kind demands of its template. Child paths start below the root and use slashes. A relay
// path is also listed in children, because a missing node is reported from that list alone.
struct KindRules {
    const char* name;
    const char* layer;  // nullptr: any
    int ticks;          // the Updatable's UpdateLmt; 0: not ticked (no Updatable needed)
    std::vector<std::string> children;
    std::vector<std::string> relays;  // children that carry the animator's event relay
};

// The table is built once and the returned reference stays valid. A new Kind needs an entry here,
// otherwise at() throws std::out_of_range.
const KindRules& RulesOf(Kind kind) {
    static const std::map<Kind, KindRules> rules = {
        {Kind::Unknown, {"unit", nullptr, 0, {}, {}}},
        {Kind::Miner, {"miner", "Characters", 1, {"Avatar", "Avatar/Animator"}, {"Avatar/Animator"}}},
        {Kind::Ore, {"ore", "Minerals", 5, {"Avatar"}, {}}},
        {Kind::Stone, {"mineshaft stone", "Minerals", 5, {"Avatar"}, {}}},
        {Kind::Chest, {"level chest", "Minerals", 5, {"Avatar", "Avatar/Animator"}, {"Avatar/Animator"}}},
        {Kind::Gate, {"mine gate", "Minerals", 1, {"Avatar", "Avatar/Animator"}, {"Avatar/Animator"}}},
        {Kind::Cannon,
         {"cannon",
          "Buildings",
          1,
          {"CannonBase", "CannonBase/Animator", "CannonBase/ShootPoint"},
          {"CannonBase/Animator"}}},
        {Kind::Forge, {"coin forge", "Buildings", 1, {"Avatar", "Avatar/Animator"}, {"Avatar/Animator"}}},
        {Kind::Mineshaft, {"mineshaft", "Buildings", 1, {"Avatar", "NoAutoState", "AutoState"}, {}}},
        {Kind::Barrel, {"barrel", "PickUps", 0, {"Body", "Body/Animator"}, {"Body/Animator"}}},
        {Kind::Item, {"item", "PickUps", 0, {"Animator"}, {"Animator"}}},
        {Kind::Obstacle, {"obstacle", "Obstacles", 0, {}, {}}},
    };
    return rules.at(kind);
}

// Maps the UnitType of a level-unit entry. These numbers differ from the building sheet's Type: a
// cannon is 101 here but 100 there.
Kind KindOfUnitType(std::int64_t type) {
    switch (type) {
        case 3:
            return Kind::Obstacle;
        case 5:
            return Kind::Miner;
        case 7:
            return Kind::Barrel;
        case 8:
        case 9:
        case 10:
        case 11:
            return Kind::Item;
        case 101:
            return Kind::Cannon;
        case 102:
            return Kind::Forge;
        case 103:
            return Kind::Mineshaft;
        case 201:
            return Kind::Ore;
        case 202:
            return Kind::Chest;
        case 203:
            return Kind::Gate;
        case 204:
            return Kind::Stone;
        default:
            return Kind::Unknown;
    }
}

// The kind of a key and the place that named it first, which is where CheckOne reports template
// problems.
struct Named {
    Kind kind;
    std::string sheet;  // who names it
    std::string row;
    std::string field;
};

// Returns a shared empty array when the sheet is absent or not an array, so callers can loop over
// the reference without a test.
const json& Rows(const ContentPackage& p, const std::string& sheet) {
    static const json empty = json::array();
    auto it = p.sheets.find(sheet);
    return it != p.sheets.end() && it->second.is_array() ? it->second : empty;
}
std::string Text(const json& row, const char* field) {
    auto it = row.find(field);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Accepts JSON integers alone; text, null or a number written as 5.0 gives the fallback.
std::int64_t Number(const json& row, const char* field, std::int64_t fallback = 0) {
    auto it = row.find(field);
    return it != row.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

// Looks at direct children and returns the first with that name. The pointer leads into the
// package, so it lasts as long as the package does.
const json* Child(const json& node, const std::string& name) {
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return nullptr;
    for (const json& c : *it) {
        if (c.is_object() && Text(c, "name") == name) return &c;
    }
    return nullptr;
}
// Follows a path one name at a time and gives null as soon as a step is missing. For
// "Avatar/Animator" it finds Avatar, moves start to 7 and looks for Animator below it. At the last
// name slash is npos, so the length passed to substr is huge and is cut at the end of the text.
const json* AtPath(const json& root, const std::string& path) {
    const json* node = &root;
    size_t start = 0;
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        node = Child(*node, path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}
const json* Component(const json& node, const std::string& type) {
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return nullptr;
    for (const json& c : *it) {
        if (c.is_object() && Text(c, "$type") == type) return &c;
    }
    return nullptr;
}
// A node without a layer counts as "Default". A layer stored as a number, say 8, becomes "layer
// 8", which matches no name in the rules and is therefore reported with its value.
std::string LayerName(const json& node) {
    auto it = node.find("layer");
    if (it == node.end()) return "Default";
    return it->is_string() ? it->get<std::string>() : "layer " + it->dump();
}

class TemplateChecker {
public:
    TemplateChecker(const ContentPackage& package, IssueList& issues)
        : m_Package(package), m_Issues(issues) {}

    // Nothing is checked until all names are collected, since a later mention can still settle an
    // unknown kind. The map is sorted, so issues come out in key order.
    void Run() {
        CollectFromSheets();
        CollectFromLevels();
        for (const auto& [key, named] : m_Named) CheckOne(key, named);
    }

private:
    // Records a mention of a key; an empty key means that no template is named. A second mention
    // with another known kind is reported at its own place, and the first kind stays in force for
    // CheckOne. If a sheet makes a key an item and a level cell calls it an ore, the cell gets the
    // issue and the template is checked as an item.
    void Name(const std::string& key, Named named) {
        if (key.empty()) return;
        auto it = m_Named.find(key);
        if (it == m_Named.end()) {
            m_Named.emplace(key, std::move(named));
        } else if (it->second.kind == Kind::Unknown) {
            // Only the kind is replaced, so the sheet, row and field still point to the first
            // mention.
            it->second.kind = named.kind;  // a later, more precise mention decides the kind
        } else if (named.kind != Kind::Unknown && named.kind != it->second.kind) {
            m_Issues.Add("templates", named.sheet, named.row, named.field,
                         "\"" + key + "\" is a " + RulesOf(named.kind).name + " here but a " +
                             RulesOf(it->second.kind).name + " in " + it->second.sheet);
        }
    }

    void CollectFromSheets() {
        // Names the text in one column of a sheet for every row object, with the kind worked out
        // from the row by kindOf.
        auto each = [&](const char* sheet, const char* field, auto kindOf) {
            const json& rows = Rows(m_Package, sheet);
            for (size_t i = 0; i < rows.size(); ++i) {
                if (!rows[i].is_object()) continue;
                Name(Text(rows[i], field), {kindOf(rows[i]), sheet, "row " + std::to_string(i), field});
            }
        };
        each("Zombie_TbZombieMould", "ZombieModel", [](const json&) { return Kind::Miner; });
        each("Item_TbChestMould", "DropModel", [](const json&) { return Kind::Item; });
        each("Item_TbPropMould", "PropModel", [](const json&) { return Kind::Item; });
        each("Item_TbResourceType", "Model", [](const json&) { return Kind::Item; });
        each("Building_TbBuildingMould", "BuildingModel", [](const json& r) {
            // The fallback is -1 because 0 is the coin forge; a row without a Type must not be
            // taken for one.
            switch (Number(r, "Type", -1)) {
                case 100:
                    return Kind::Cannon;
                case 0:
                    return Kind::Forge;
                default:
                    return Kind::Mineshaft;
            }
        });
        // These keys come from the rules and not from a data row, so their row and field are left
        // empty in messages.
        for (const char* barrel : {"Barrel_Green_1x1", "Barrel_Normal_1x1"})
            Name(barrel, {Kind::Barrel, "rules", "", ""});
        for (const char* shaft : {"MineshaftR_3x3", "MineshaftL_3x3"})
            Name(shaft, {Kind::Mineshaft, "rules", "", ""});
    }

    // Level index + 1 (the level-unit row the game reads) of each level asset the chapters name.
    std::map<std::string, std::int64_t> LevelRows() const {
        std::map<std::int64_t, std::int64_t> seen;  // play type -> levels so far
        std::map<std::string, std::int64_t> out;
        for (const json& row : Rows(m_Package, "Level_TbChapter")) {
            if (!row.is_object()) continue;
            // Counts separately for each play type. Chapters with play types 1, 1, 2 get levels 1,
            // 2 and 1, so the order of the chapter rows decides the result. An asset named twice
            // keeps its first number, as emplace does not overwrite.
            const std::int64_t level = ++seen[Number(row, "PlayType")];
            out.emplace(Text(row, "LevelAsset"), level);
        }
        return out;
    }

    // Finds the entry of a unit id in the [id, object] pairs of the level's row. Null covers a
    // missing level, an Info that is not an array and an unknown id, and the caller treats them
    // alike.
    const json* LevelUnitInfo(std::int64_t gameLv, std::int64_t unitId) const {
        for (const json& row : Rows(m_Package, "Level_TbLevelUnit")) {
            if (!row.is_object() || Number(row, "GameLv", -1) != gameLv) continue;
            auto info = row.find("Info");
            if (info == row.end() || !info->is_array()) return nullptr;
            for (const json& pair : *info) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
                    pair[0].get<std::int64_t>() == unitId && pair[1].is_object())
                    return &pair[1];
            }
        }
        return nullptr;
    }

    void CollectFromLevels() {
        const auto levelRows = LevelRows();
        for (const auto& [location, asset] : m_Package.assets) {
            if (!asset.is_object() || Text(asset, "$type") != "LevelData") continue;
            auto lv = levelRows.find(location);
            // A level asset that no chapter names has no level number. Its cells are still read,
            // so the templates they name are checked too.
            const std::int64_t gameLv = lv == levelRows.end() ? -1 : lv->second;
            auto segments = asset.find("Segments");
            if (segments == asset.end() || !segments->is_array()) continue;
            for (size_t s = 0; s < segments->size(); ++s) {
                // The matrix is JSON stored inside a text. With exceptions turned off, a failed
                // parse gives a discarded value, which is not an array and is skipped on the next
                // line.
                const json rows = json::parse(Text((*segments)[s], "s_Values"), nullptr, false);
                if (!rows.is_array()) continue;  // the level rules report the matrix
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (!rows[r].is_array()) continue;
                    for (size_t c = 0; c < rows[r].size(); ++c) {
                        if (!rows[r][c].is_string()) continue;
                        const std::string cell = rows[r][c].get<std::string>();
                        // A cell reads "key,id": "Rock_2x2,14" names the template Rock_2x2 and
                        // unit id 14. Cells with the key "-1" or "0", or without a comma, name no
                        // template.
                        const size_t comma = cell.find(',');
                        const std::string key = cell.substr(0, comma);
                        if (key.empty() || key == "-1" || key == "0" || comma == std::string::npos) continue;
                        const auto id = WholeNumberValue(cell.substr(comma + 1));
                        const json* entry = id ? LevelUnitInfo(gameLv, *id) : nullptr;
                        // A missing entry or an unlisted unit type gives Unknown, which does not
                        // conflict with a kind already known from the sheets.
                        const Kind kind =
                            entry ? KindOfUnitType(Number(*entry, "UnitType", -1)) : Kind::Unknown;
                        Name(key, {kind, location,
                                   "segment " + std::to_string(s) + " row " + std::to_string(r) + " col " +
                                       std::to_string(c),
                                   "s_Values"});
                    }
                }
            }
        }
    }

    // The first three tests return early, since nothing further can be read without a usable key,
    // a template and an object root. After them, each problem is reported on its own, so one
    // template can give several issues.
    void CheckOne(const std::string& key, const Named& named) {
        const KindRules& rules = RulesOf(named.kind);
        auto issue = [&](const std::string& message) {
            m_Issues.Add("templates", named.sheet, named.row, named.field, "\"" + key + "\": " + message);
        };
        if (!plat::IsValidAssetKey(key)) {
            issue("not a plain package key");
            return;
        }
        // The kind chooses the folder: a miner is looked up under CharacterTemplates and any other
        // kind, Unknown included, under EnvironmentTemplates.
        const std::string location =
            std::string(named.kind == Kind::Miner ? CharacterTemplates : EnvironmentTemplates) + key +
            ".template";
        auto it = m_Package.templates.find(location);
        if (it == m_Package.templates.end()) {
            issue(std::string("no ") + rules.name + " template at " + location);
            return;
        }
        const json& root = it->second;
        if (!root.is_object()) {
            issue(location + " is not an object tree");
            return;
        }
        // Any one of the three shapes is enough, but it must sit on the root itself; colliders on
        // children are not searched.
        const bool collider = Component(root, "BoxCollider") || Component(root, "SphereCollider") ||
                              Component(root, "CapsuleCollider");
        if (!collider) issue(location + ": the root has no collider, so no probe finds the unit");
        if (rules.layer && LayerName(root) != rules.layer) {
            issue(location + ": the root is on layer " + LayerName(root) + " instead of " + rules.layer);
        }
        if (rules.ticks > 0) {
            const json* updatable = Component(root, "Updatable");
            if (!updatable) {
                // A missing UpdateLmt counts as 1. That suits a miner, which ticks every frame,
                // but is reported for an ore, which needs 5.
                issue(location + ": no Updatable on the root to tick the " + std::string(rules.name));
            } else if (Number(*updatable, "UpdateLmt", 1) != rules.ticks) {
                issue(location + ": the " + std::string(rules.name) + " ticks every " +
                      std::to_string(rules.ticks) + " frames (UpdateLmt)");
            }
        }
        for (const std::string& path : rules.children) {
            if (!AtPath(root, path))
                issue(location + ": no child \"" + path + "\", which the " + rules.name + " reads");
        }
        for (const std::string& path : rules.relays) {
            const json* node = AtPath(root, path);
            // A null node was already reported by the loop over children, so it is passed over
            // here.
            if (node && !Component(*node, "UnitAnimEvent"))
                issue(location + ": \"" + path + "\" carries no UnitAnimEvent for its clip events");
        }
        // The children list above accepts Body at any position, so the order needs its own test.
        // The list must be known to be a filled array before element 0 is read.
        if (named.kind == Kind::Barrel) {
            auto children = root.find("children");
            if (children == root.end() || !children->is_array() || children->empty() ||
                Text((*children)[0], "name") != "Body")
                issue(location + ": the barrel's body must be its first child");
        }
    }

    const ContentPackage& m_Package;
    IssueList& m_Issues;
    std::map<std::string, Named> m_Named;
};

}  // namespace

// The checker keeps references to both arguments and lives for this one call.
void CheckTemplates(const ContentPackage& package, IssueList& issues) {
    TemplateChecker(package, issues).Run();
}

}  // namespace ore::contentcheck

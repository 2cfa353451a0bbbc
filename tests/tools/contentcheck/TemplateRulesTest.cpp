// The template rules over the shipped package and over breakages of a copy of it: each case removes or edits
// one template and expects an issue naming who names the key and what the template lacks.
#include "tools/contentcheck/ContentCheck.hpp"
#include "tools/contentcheck/TemplateRules.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Runs the template rules alone, first over the untouched shipped package, where the report must
// be empty, and then over one edited copy per case. The package is loaded once and shared, so
// edits are made on copies. Templates are held under their path, built from a folder prefix, the
// key and an extension, which lets a case remove, move or alter one by key. The issues are
// flattened to text with one line each, and a case passes when a single line holds all its
// expected pieces.
const ContentPackage& Shipped() {
    static const ContentPackage package = ContentPackage::LoadDirectory(
        std::filesystem::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage");
    return package;
}

std::string Env(const std::string& key) {
    return std::string(EnvironmentTemplates) + key + ".template";
}
std::string Chr(const std::string& key) {
    return std::string(CharacterTemplates) + key + ".template";
}

// Returns a reference into the given node, so changes made through it reach the package being
// edited. A missing child throws, which fails the case instead of leaving the package unbroken.
json& ChildOf(json& node, const std::string& name) {
    for (json& c : node.at("children"))
        if (c.at("name") == name) return c;
    throw std::runtime_error("no child " + name);
}

// Calls the template rules directly, so issues from other checks cannot appear in the report. No
// issues gives an empty string.
std::string Templates(const ContentPackage& p) {
    IssueList issues;
    CheckTemplates(p, issues);
    std::string text;
    for (const Issue& i : issues.All()) text += i.ToString() + "\n";
    return text;
}

TEST(TemplateRules, EveryNamedTemplateOfTheShippedPackageIsThere) {
    EXPECT_EQ(Templates(Shipped()), "");
    // The minimum count shows that the clean report was earned over a loaded set of templates.
    EXPECT_GE(Shipped().templates.size(), 39u);
}

TEST(TemplateRules, BreakagesAreNamedWithWhoNamesTheKey) {
    struct Case {
        const char* what;
        std::function<void(ContentPackage&)> edit;
        // The pieces may stand in any order within the line.
        std::vector<std::string> expected;  // pieces of one reported line
    };
    const std::vector<Case> cases = {
        {"a miner template missing",
         [](auto& p) { p.templates.erase(Chr("Miner_Lv03")); },
         {"Zombie_TbZombieMould row 2, ZombieModel", "no miner template at " + Chr("Miner_Lv03")}},
        {"a miner in the environment folder",
         [](auto& p) {
             // The copy is made before the erase because at() needs the original entry. Afterwards
             // the key exists only under the environment folder, so a lookup that ignored the
             // folder would wrongly accept it.
             p.templates[Env("Miner_Lv03")] = p.templates.at(Chr("Miner_Lv03"));
             p.templates.erase(Chr("Miner_Lv03"));
         },
         {"no miner template at " + Chr("Miner_Lv03")}},
        {"a layout ore missing",
         [](auto& p) { p.templates.erase(Env("Ore_Ruby_1x1")); },
         {"Main_Level_0", "s_Values", "no ore template"}},
        {"a drop item missing",
         [](auto& p) { p.templates.erase(Env("ItemChest_Gold_1x1")); },
         {"Item_TbChestMould", "DropModel", "no item template"}},
        {"a barrel the rules name missing",
         [](auto& p) { p.templates.erase(Env("Barrel_Normal_1x1")); },
         {"rules", "no barrel template"}},
        {"no collider",
         [](auto& p) { p.templates.at(Env("Cannon_3x3")).at("components").erase(0); },
         {"Cannon_3x3", "the root has no collider"}},
        {"wrong layer",
         [](auto& p) { p.templates.at(Env("Ore_Gold_1x1"))["layer"] = "PickUps"; },
         {"Ore_Gold_1x1", "on layer PickUps instead of Minerals"}},
        {"wrong tick rate",
         [](auto& p) { p.templates.at(Env("LevelChest_3x3")).at("components")[1]["UpdateLmt"] = 1; },
         {"LevelChest_3x3", "ticks every 5 frames"}},
        {"no muzzle",
         [](auto& p) { ChildOf(p.templates.at(Env("Cannon_3x3")), "CannonBase").at("children").erase(1); },
         {"Cannon_3x3", "no child \"CannonBase/ShootPoint\""}},
        {"no event relay",
         [](auto& p) {
             // Only the components of the first child are removed; the node itself stays, so the
             // issue concerns the missing relay and not a missing child.
             ChildOf(p.templates.at(Env("MineGate_5x1")), "Avatar").at("children")[0].erase("components");
         },
         {"MineGate_5x1", "\"Avatar/Animator\" carries no UnitAnimEvent"}},
        {"a barrel's body not first",
         [](auto& p) {
             auto& children = p.templates.at(Env("Barrel_Green_1x1")).at("children");
             // The former first child moves to index 1 but remains in the template, so this case
             // tests position and not presence.
             children.insert(children.begin(), json{{"name", "Shadow"}});
         },
         {"Barrel_Green_1x1", "body must be its first child"}},
        {"a key that is not a package key",
         [](auto& p) { p.sheets.at("Item_TbResourceType")[0]["Model"] = "../DropCoin_1x1"; },
         {"Item_TbResourceType row 0, Model", "not a plain package key"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so breakages never add up.
        ContentPackage p = Shipped();
        c.edit(p);
        const std::string report = Templates(p);
        bool found = false;
        std::istringstream lines(report);
        // An empty report yields no lines, so a breakage that goes unnoticed leaves found false
        // and fails the case.
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            // Pieces spread over different issues do not count: "Cannon_3x3" on one line and "the
            // root has no collider" on another would not match.
            for (const auto& piece : c.expected) all = all && line.find(piece) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << c.what << ":\n" << report;
    }
}

}  // namespace
}  // namespace ore::contentcheck

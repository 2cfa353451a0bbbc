// The validator over the shipped package (which must pass) and over small breakages of it: each case edits
// one value of a copy of the shipped content and expects one rule to report it with its message, naming the
// sheet, the row and the field. Every rule of the check has at least one case, so a rule switched off fails a
// test.
#include "config/Tables.hpp"
#include "tools/contentcheck/ContentCheck.hpp"
#include "tools/contentcheck/SheetSchema.hpp"
#include "tools/contentcheck/TemplateRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path ShippedDir = fs::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage";
// Objects at namespace scope in one file are initialised from top to bottom. Cases copies these
// paths into its sheet fields, so both must stay above it.
const std::string Level1 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_01.asset";
const std::string Level3 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_03.asset";

// The package is read from disk once, on the first call, and shared as const by the tests. A test
// that wants to break something takes its own copy, so no breakage reaches another case.
const ContentPackage& Shipped() {
    static const ContentPackage package = ContentPackage::LoadDirectory(ShippedDir);
    return package;
}

// Gives one indented line per issue. Tests append it to their failure text, so a mismatch shows
// what the check did report.
std::string Describe(const IssueList& issues) {
    std::string text;
    for (const Issue& issue : issues.All()) text += "  " + issue.ToString() + "\n";
    return text;
}

// The row of a sheet whose key field holds `key`.
json& RowOf(ContentPackage& p, const std::string& sheet, const char* keyField, const json& key) {
    // The reference points into the package passed in, so an edit through it changes that package.
    // It stops being valid once rows are added to or erased from the sheet.
    for (json& row : p.sheets.at(sheet))
        if (row.at(keyField) == key) return row;
    // Throwing makes a case fail loudly when the shipped row it edits has been renamed or removed,
    // instead of breaking nothing.
    throw std::runtime_error("no row " + key.dump() + " in " + sheet);
}
// The Info entry of a unit in a level row.
json& UnitOf(json& levelUnit, int unitId) {
    // Info is stored as a list of [unit id, entry] pairs, not as a JSON object, so the id is
    // compared with element 0 and element 1 is returned for editing.
    for (json& pair : levelUnit.at("Info"))
        if (pair.at(0) == unitId) return pair.at(1);
    throw std::runtime_error("no unit " + std::to_string(unitId));
}
// Rewrites one cell of a level asset.
void SetCell(ContentPackage& p, const std::string& location, int segment, int row, int col,
             const std::string& text) {
    // A segment keeps its grid as JSON text inside a JSON string. The text is therefore parsed,
    // changed and dumped back; writing to seg directly would not reach a cell. Segment, row and
    // column all count from 0, and at() throws if one lies outside the shipped layout.
    json& seg = p.assets.at(location).at("Segments").at(segment);
    json cells = json::parse(seg.at("s_Values").get<std::string>());
    cells.at(row).at(col) = text;
    seg["s_Values"] = cells.dump();
}

TEST(ContentCheck, ShippedPackagePasses) {
    // ASSERT stops here with the path when the folder is absent, so a wrong source directory is
    // not mistaken for a long list of content issues.
    ASSERT_TRUE(fs::is_directory(ShippedDir)) << ShippedDir;
    // This goes through the files on disk, while the broken cases below call Check on a package
    // already in memory.
    const IssueList issues = CheckDirectory(ShippedDir);
    EXPECT_TRUE(issues.Empty()) << Describe(issues);
    // The sheet count is exact: adding or removing a shipped sheet means changing this number. The
    // asset count is only a lower limit, so new levels can be added freely.
    EXPECT_EQ(Shipped().sheets.size(), 27u);
    EXPECT_GE(Shipped().assets.size(), 6u);
}

// One breakage and the report it must cause. Cases fills the fields by position, so their order
// matters. The sheet is compared as a whole and holds the asset's path when a level file is at
// fault. Row, field and message need only occur inside the reported text, and an empty string
// there matches anything.
struct BrokenCase {
    const char* name;
    const char* rule;  // the rule that must find it
    // The label the issue carries, which can differ from the rule that found it: PathEscapingKey
    // is found by the "shape" rule but reported under "keys".
    const char* family;
    std::string sheet;
    const char* row;      // expected inside the row label
    const char* field;    // expected inside the field path
    const char* message;  // expected inside the message
    // Edits the package in place. Before the edit the package equals the shipped one, so the case
    // may rely on shipped rows and positions.
    std::function<void(ContentPackage&)> breakIt;
};

// Holds no state of its own; each entry of Cases becomes a separate test with its own package
// copy.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRejectedByItsRuleNamingSheetRowAndField) {
    const BrokenCase& c = GetParam();
    // A full copy, since Shipped() is shared by the other tests of the program.
    ContentPackage package = Shipped();
    c.breakIt(package);
    const IssueList issues = Check(package);
    // One single issue has to match on all six points. A right message on the wrong row does not
    // count, nor do two issues that each match half. Further issues are allowed, because one edit
    // can upset several rules.
    bool found = false;
    for (const Issue& issue : issues.All())
        found = found || (issue.rule == c.rule && issue.family == c.family && issue.sheet == c.sheet &&
                          issue.row.find(c.row) != std::string::npos &&
                          issue.field.find(c.field) != std::string::npos &&
                          issue.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "expected the " << c.rule << " rule to report [" << c.family << "] in " << c.sheet
                       << " \"" << c.row << "\" \"" << c.field << "\": \"" << c.message << "\"; got:\n"
                       << Describe(issues);
}

// Row labels count from 1 while the edits index from 0: MinerLevelsOutOfOrder changes element 3
// and expects "row 4 (Id 4)". Segment, row and column in level files count from 0 on both sides,
// so "segment 0 row 7 col 0" goes with SetCell(p, Level1, 0, 7, 0, ...). The number in "Info[100]"
// is the unit's id, not its position. A new case needs a unique name, as the name becomes part of
// the test's name.
const BrokenCase Cases[] = {
    // shape
    {"MissingIntField", "shape", "shape", "Item_TbChestMould", "row 1 (Id 1)", "DropId", "missing (a number is required)",
     [](ContentPackage& p) { p.sheets.at("Item_TbChestMould")[0].erase("DropId"); }},
    {"FractionInIntField", "shape", "shape", "Zombie_TbZombieMould", "row 1 (Id 1)", "ZombieAtk", "not a whole number",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[0]["ZombieAtk"] = 1.5; }},
    {"RepeatedKey", "shape", "shape", "Item_TbPropMould", "row 2 (Id 101)", "Id", "repeated key 101",
     [](ContentPackage& p) { p.sheets.at("Item_TbPropMould")[1]["Id"] = 101; }},
    {"UnsortedRows", "shape", "shape", "Card_TbCardMould", "row 2", "Id", "rows are not sorted by their key",
     [](ContentPackage& p) { std::swap(p.sheets.at("Card_TbCardMould")[0], p.sheets.at("Card_TbCardMould")[1]); }},
    {"TwoConstantRows", "shape", "shape", "Config_TbDataConfig", "", "", "the constants sheet must hold exactly one row (table mode=one)",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig").push_back(p.sheets.at("Config_TbDataConfig")[0]); }},
    {"RepeatedMapKey", "shape", "shape", "Level_TbLevelUnit", "row 1 (GameLv 1)", "Info[", "repeated key 1",
     [](ContentPackage& p) {
         json& info = p.sheets.at("Level_TbLevelUnit")[0]["Info"];
         // The copied pair brings its key along, so key 1 now occurs twice. A list of pairs can
         // hold that where a JSON object would have merged the two.
         info.push_back(info[0]);
     }},
    {"NullOptionalRecord", "shape", "shape", "Building_TbBuildingMould", "(Id 2)", "LevelProgress[1].ProgressReward", "present but not an object",
     [](ContentPackage& p) {
         // The entries of LevelProgress are pairs as well: the first [1] picks the second pair,
         // the next [1] its record. A null counts as present and is refused, although leaving the
         // field out is allowed.
         RowOf(p, "Building_TbBuildingMould", "Id", 2)["LevelProgress"][1][1]["ProgressReward"] = nullptr;
     }},
    {"NumberInTextField", "shape", "shape", "Level_TbChapter", "row 1 (Id 1)", "LevelAsset", "not a text (write it as a JSON string)",
     [](ContentPackage& p) { p.sheets.at("Level_TbChapter")[0]["LevelAsset"] = 7; }},
    // keys
    {"PathEscapingKey", "shape", "keys", "Zombie_TbZombieMould", "row 3 (Id 3)", "ZombieModel", "is not a plain asset key",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[2]["ZombieModel"] = "../../etc/passwd"; }},
    {"GoodsIconWithFullAtlasPath", "store", "keys", "GSystem_TbStoreGoods", "(Id GEM_1)", "IconId.IconAtlas", "must be a bare atlas name",
     [](ContentPackage& p) {
         // The path may well be a good asset key in itself; what is refused is its form, since
         // this field wants the atlas name alone.
         RowOf(p, "GSystem_TbStoreGoods", "Id", "GEM_1")["IconId"]["IconAtlas"] =
             "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
     }},
    {"LayoutKeyWithBackslash", "levels", "keys", Level1, "segment 0 row 7 col 0", "s_Values", "is not a plain template key",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 7, 0, "Ore\\Copper,100"); }},
    // refs
    {"ChestNamesNoSceneReward", "rewards", "refs", "Item_TbChestMould", "(Id 2)", "DropId", "no Item_TbSceneReward row with Id 999",
     [](ContentPackage& p) { RowOf(p, "Item_TbChestMould", "Id", 2)["DropId"] = 999; }},
    {"DropGroupNamesNoCard", "rewards", "refs", "Item_TbSceneRewardDrop", "(DropGroupId 14)", "DropRewardItems[0].SubType", "no Card_TbCardMould row with Id 99",
     [](ContentPackage& p) {
         // The item keeps its kind and only its SubType changes, so the reference is what breaks:
         // the message looks for card 99.
         RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 14)["DropRewardItems"][0]["SubType"] = 99;
     }},
    {"LevelAssetMissing", "levels", "refs", "Level_TbChapter", "row 2 (Id 2)", "LevelAsset", "no level asset at",
     [](ContentPackage& p) { p.assets.erase("Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_02.asset"); }},
    {"SharedDrawCounter", "rewards", "refs", "Item_TbRandomReward", "(Id 102)", "GroupReward[0].UniqueId", "shared ids share a counter",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 102)["GroupReward"][0]["UniqueId"] = "cap1_miner"; }},
    {"StoneWithoutAutomation", "levels", "refs", "Level_TbLevelUnit", "(GameLv 3)", "Automation", "mineshaft stone 11 has no automation card",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 3)["Automation"] = json::array(); }},
    // required
    {"PiggyBankGoodsMissing", "required", "required", "GSystem_TbStoreGoods", "", "Id", "no goods row \"PIGGY_BANK\"",
     [](ContentPackage& p) {
         json& rows = p.sheets.at("GSystem_TbStoreGoods");
         // Erasing invalidates the iterator, so the loop has to leave right after it. RowOf cannot
         // serve here, as it gives the row itself and not its place in the list.
         for (auto it = rows.begin(); it != rows.end(); ++it)
             if ((*it)["Id"] == "PIGGY_BANK") {
                 rows.erase(it);
                 break;
             }
     }},
    {"OfflinePopupMissing", "required", "required", "GSystem_TbFunctionPublicity", "", "Id", "no popup row \"OffLineProfit\"",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "OffLineProfit")["id"] = "Offline"; }},
    {"FeatureRowMissing", "required", "required", "GSystem_TbFunctionOpen", "", "Id", "no feature row 5",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbFunctionOpen").erase(4); }},
    // bands
    {"WheelSectorsAlike", "bands", "bands", "Item_TbRandomReward", "(Id 202)", "GroupReward[1].Reward", "two wheel sectors hold the same reward: the wheel would stop on the first",
     [](ContentPackage& p) {
         json& g = RowOf(p, "Item_TbRandomReward", "Id", 202)["GroupReward"];
         // Only the reward is made equal; the other fields of the two sectors stay as shipped. The
         // issue is expected on the later sector, index 1, which repeats the reward of index 0.
         g[1]["Reward"] = g[0]["Reward"];
     }},
    {"WheelBandGap", "bands", "bands", "GSystem_TbWheelFortune", "", "LevelMin", "no band holds level 3",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbWheelFortune")[1]["LevelMin"] = 4; }},
    {"CapsuleStepGap", "bands", "bands", "Building_TbMortar", "row 1 (Id 1)", "CapsuleRewardInfo[1].CollectTimes.NumMin", "delivery counts must follow on from 3",
     [](ContentPackage& p) { p.sheets.at("Building_TbMortar")[0]["CapsuleRewardInfo"][1]["CollectTimes"]["NumMin"] = 4; }},
    {"ShopSlotOutOfPosition", "bands", "bands", "GSystem_TbStoreChest", "row 1 (LevelMin 1)", "ChestInfo[1].ChestField", "must be the slot's position, 2",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["ChestInfo"][1]["ChestField"] = 5; }},
    {"ShopBandsMissChapter", "bands", "bands", "GSystem_TbStoreChest", "", "LevelMin", "no band holds chapter 1",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["LevelMin"] = 2; }},
    // weights
    {"ExclusionWeightsZero", "rewards", "weights", "Item_TbSceneRewardDrop", "(DropGroupId 13)", "DropRewardItems", "the weights add up to 0: nothing can be drawn",
     [](ContentPackage& p) {
         // Every entry has to be zeroed, since one positive weight would keep the sum above 0 and
         // the group could still draw.
         for (json& e : RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 13)["DropRewardItems"]) e["Weight"] = 0;
     }},
    {"CountedGroupNeverDraws", "rewards", "weights", "Item_TbRandomReward", "(Id 303)", "GroupReward", "no entry can ever be drawn (weight 0 or TriggerTimes 0 everywhere)",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 303)["GroupReward"][0]["TriggerTimes"] = 0; }},
    {"SelectRewardTypeGivesNothing", "rewards", "weights", "Item_TbSceneReward", "(Id 1)", "RewardType", "only 1 (every group) and 2 (one group) give rewards",
     [](ContentPackage& p) { RowOf(p, "Item_TbSceneReward", "Id", 1)["RewardType"] = 3; }},
    // kinds
    {"ChestDropOfChest", "rewards", "kinds", "Item_TbSceneRewardDrop", "(DropGroupId 11)", "DropRewardItems[0].ResourceType", "kind 4 cannot be given as a chest drop",
     [](ContentPackage& p) {
         // SubType 1 is an existing chest row and "1" a plain amount, so the kind is what remains
         // to object to. The amount is set as well because the shipped one was written for another
         // kind.
         json& item = RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 11)["DropRewardItems"][0];
         item["ResourceType"] = 4;
         item["SubType"] = 1;
         item["NRange"]["NumUnit"] = "1";
     }},
    {"OreDropsCard", "levels", "kinds", "Level_TbLevelUnit", "(GameLv 1)", "Info[100].Reward.Type", "kind 5 cannot be given as ore loot",
     [](ContentPackage& p) {
         // The reward is replaced as a whole and keeps all three fields, so the shape stays right
         // and the kind is at fault. Rewards spell the key Subtype, whereas drop items spell it
         // SubType; a wrong spelling here would test a missing field instead.
         UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 100)["Reward"] = {{"Type", 5}, {"Subtype", 1}, {"Num", "2"}};
     }},
    {"WheelSectorChest", "rewards", "kinds", "Item_TbRandomReward", "(Id 201)", "GroupReward[0].Reward.Type", "kind 4 cannot be given as a wheel of fortune sector",
     [](ContentPackage& p) {
         // Here too the record is complete and chest 1 exists, which leaves the kind as the fault.
         // The label ends in Reward.Type, so the report must point at the kind and not at the
         // sector as a whole.
         RowOf(p, "Item_TbRandomReward", "Id", 201)["GroupReward"][0]["Reward"] = {{"Type", 4}, {"Subtype", 1}, {"Num", "1"}};
     }},
    {"StoreSellsMinerWithoutTemplate", "store", "kinds", "GSystem_TbStoreGoods", "(Id LEVEL_PACK_5)", "RewardMould[1].Type", "kind 3 cannot be given as store goods",
     [](ContentPackage& p) {
         // "1#2" has the count#level form that miner amounts need, one miner of level 2, so the
         // amount gives no cause for complaint and the kind is what gets refused.
         RowOf(p, "GSystem_TbStoreGoods", "Id", "LEVEL_PACK_5")["RewardMould"][1] = {{"Type", 3}, {"Subtype", 0},
                                                                                    {"Num", "1#2"}};
     }},
    {"ShopChestPricedInCoins", "bands", "kinds", "GSystem_TbStoreChest", "row 1", "ChestInfo[1].ChestValue.Type", "a slot is free (-1) or priced in gems (2)",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["ChestInfo"][1]["ChestValue"]["Type"] = 1; }},
    // amounts
    {"CoinAmountInExponentForm", "levels", "amounts", "Level_TbLevelUnit", "(GameLv 1)", "Info[100].Reward.Num", "the exponent form",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 100)["Reward"]["Num"] = "1e5"; }},
    {"MinerAmountWithoutLevel", "rewards", "amounts", "Item_TbRandomReward", "(Id 101)", "GroupReward[1].Reward.Num", "\"1\" is not a count#level amount",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 101)["GroupReward"][1]["Reward"]["Num"] = "1"; }},
    {"RangeUpsideDown", "rewards", "amounts", "Item_TbSceneRewardDrop", "(DropGroupId 12)", "DropRewardItems[0].NRange", "NumMin is above NumMax (the draw gives NumMin)",
     [](ContentPackage& p) {
         json& range = RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 12)["DropRewardItems"][0]["NRange"];
         // Both ends are set, so the range is upside down whatever the shipped values are: 30 is
         // above 10.
         range["NumMin"] = 30;
         range["NumMax"] = 10;
     }},
    {"PriceWithSeparator", "shape", "amounts", "Zombie_TbZombieSummon", "row 1 (Id 1)", "NeedCoin", "\"1,000\" is not a big-number text",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieSummon")[0]["NeedCoin"] = "1,000"; }},
    {"UnknownUnitSuffix", "shape", "amounts", "Building_TbBuildingLevelUp", "(Type 0)", "LevelInfo[3].CoinCost", "\"5Q\" is not a big-number text",
     [](ContentPackage& p) { RowOf(p, "Building_TbBuildingLevelUp", "Type", 0)["LevelInfo"][3]["CoinCost"] = "5Q"; }},
    // bonus
    {"CoinBonusAdds", "bonus", "bonus", "Card_TbCardLevelUp", "(CardId 4)", "LevelInfo[0].BonusEffect", "is a factor and must multiply",
     [](ContentPackage& p) {
         // Five arguments are given, which satisfies the minimum of four that BonusTooFewArguments
         // tests. The case thus gets as far as the way the bonus combines.
         RowOf(p, "Card_TbCardLevelUp", "CardId", 4)["LevelInfo"][0]["BonusEffect"] = "CardBonus(1.25,1,2,1,0)";
     }},
    {"BonusTooFewArguments", "bonus", "bonus", "Card_TbCardLevelUp", "(CardId 5)", "LevelInfo[2].BonusEffect", "\"CardBonus(0.07,1,15)\" needs at least four arguments",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 5)["LevelInfo"][2]["BonusEffect"] = "CardBonus(0.07,1,15)"; }},
    {"BonusUnderUnreadKey", "bonus", "bonus", "Card_TbCardLevelUp", "(CardId 6)", "LevelInfo[0].BonusEffect", "limit bonuses are read with target 7, id -1",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 6)["LevelInfo"][0]["BonusEffect"] = "CardBonus(1,1,12,6,-1)"; }},
    {"GateBonusOfCardType", "bonus", "bonus", "Level_TbLevelUnit", "(GameLv 1)", "Effect[0].BonusEffect", "a gate bonus uses a gate bonus type (9, 16-19)",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 1)["Effect"][0]["BonusEffect"] = "DoorBonus(2,1,12,7,-1)"; }},
    {"GateBonusShownValueDiffers", "bonus", "bonus", "Level_TbLevelUnit", "(GameLv 2)", "Effect[0].BonusValue", "differs from the value of the bonus string",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 2)["Effect"][0]["BonusValue"] = 3.0; }},
    {"CannonCycleReachesZero", "bonus", "bonus", "Building_TbMortar", "row 6 (Id 6)", "ZombieCd", "bring the cannon's cycle to",
     [](ContentPackage& p) { RowOf(p, "Building_TbMortar", "Id", 6)["ZombieCd"] = 3; }},
    // calls
    {"ConditionWithoutParentheses", "features", "calls", "GSystem_TbFunctionOpen", "(Id 7)", "UnlockedCond", "is not a call string",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 7)["Unlocked_Cond"] = "Main_Unlocked 3"; }},
    {"ConditionUnknownName", "features", "calls", "GSystem_TbFunctionOpen", "(Id 9)", "UnlockedCond", "\"Level_Unlocked(2)\": no function named Level_Unlocked",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 9)["Unlocked_Cond"] = "Level_Unlocked(2)"; }},
    {"ConditionMissingArgument", "features", "calls", "GSystem_TbFunctionOpen", "(Id 16)", "UnlockedCond", "\"Main_Unlocked()\": Main_Unlocked takes 1 argument(s), given 0",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 16)["Unlocked_Cond"] = "Main_Unlocked()"; }},
    {"PopupOnConditionName", "features", "calls", "GSystem_TbFunctionPublicity", "(id PiggyBank)", "ShowChance", "\"PiggyGemsNotClaimed()\": PiggyGemsNotClaimed is a condition, expected a progress event",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "PiggyBank")["ShowChance"] = "PiggyGemsNotClaimed()"; }},
    {"PiggyGrantWithoutPosition", "features", "calls", "GSystem_TbPiggyBank", "(id 2)", "TriggerCond", "\"Launch()\" is raised without a position for the grant to fly from",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbPiggyBank", "id", 2)["TriggerCond"] = "Launch()"; }},
    {"EventArgumentNotAsRaised", "features", "calls", "GSystem_TbFunctionPublicity", "(id LevelGift)", "ShowChance", "\"EntryLevel(02)\": the argument must be a plain number, as it is raised",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "LevelGift")["ShowChance"] = "EntryLevel(02)"; }},
    // levels
    {"ChapterOfOneLevel", "levels", "levels", "Level_TbChapter", "", "PlayType", "needs at least two levels",
     [](ContentPackage& p) { p.sheets.at("Level_TbChapter")[5]["PlayType"] = 2; }},
    {"CellNamesNoUnit", "levels", "levels", Level1, "segment 0 row 7 col 0", "s_Values", "unit 999 has no entry in Level_TbLevelUnit row 1 (GameLv 1)",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 7, 0, "Ore_Copper_1x1,999"); }},
    {"CellWithoutUnitId", "levels", "levels", Level1, "segment 0 row 8 col 1", "s_Values", "\"Ore_Copper_1x1\" is not \"key,unitId\"",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 8, 1, "Ore_Copper_1x1"); }},
    {"CarriedMinersOverwriteOre", "levels", "levels", Level3, "segment 1 row 4 col 2", "s_Values", "carried miners and barrels are packed from row 3",
     [](ContentPackage& p) { SetCell(p, Level3, 1, 4, 2, "Ore_Copper_1x1,100"); }},
    {"CarriedCannonLandsOnUnit", "levels", "levels", Level3, "segment 2 row 1 col 1", "s_Values", "the carried cannon or forge lands here: it must be an empty cell",
     [](ContentPackage& p) { SetCell(p, Level3, 2, 1, 1, "Ore_Copper_1x1,100"); }},
    {"SegmentWithoutWayOut", "levels", "levels", Level1, "segment 0", "s_Values", "the segment has no gate or level chest to leave it by",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 14, 3, "-1,0"); }},
    {"TutorialCellTaken", "levels", "levels", Level1, "segment 0 row 5 col 2", "s_Values", "the tutorial drops miners here: it must be an empty cell",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 5, 2, "Ore_Copper_1x1,100"); }},
    {"SecondCannon", "levels", "levels", "Level_TbLevelUnit", "(GameLv 2)", "Info", "a level needs exactly one cannon (101)",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 2), 2)["UnitType"] = 101; }},
    {"StoneWithoutMineshaftEntry", "levels", "levels", "Level_TbLevelUnit", "(GameLv 3)", "Info[11].UnitSubId", "needs a mineshaft entry (103) of building 11",
     [](ContentPackage& p) {
         json& info = RowOf(p, "Level_TbLevelUnit", "GameLv", 3)["Info"];
         // Unit 41 is removed, but the issue is expected on Info[11]: the stone is the one that
         // needs the entry, so the report names the stone. The break must follow the erase, which
         // invalidates the iterator.
         for (auto it = info.begin(); it != info.end(); ++it)
             if ((*it)[0] == 41) {
                 info.erase(it);
                 break;
             }
     }},
    {"GateWithoutHitPoints", "levels", "levels", "Level_TbLevelUnit", "(GameLv 1)", "Info[20].HP", "a minable unit needs hit points",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 20)["HP"] = 0; }},
    {"NotALevelAsset", "levels", "levels", Level1, "", "$type", "not a LevelData asset",
     [](ContentPackage& p) { p.assets.at(Level1)["$type"] = "SegmentData"; }},
    // units
    {"MergeSkipsALevel", "units", "units", "Zombie_TbZombieMould", "row 2 (Id 2)", "MergeId", "must name the miner of the next level (Id 3)",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[1]["MergeId"] = 4; }},
    {"MinerLevelsOutOfOrder", "units", "units", "Zombie_TbZombieMould", "row 4 (Id 4)", "ZombieLevel", "miners are listed one per level from 1: expected 4",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[3]["ZombieLevel"] = 7; }},
    {"SummonsBeyondMiners", "units", "units", "Building_TbMortar", "(Id 4)", "ZombieLv", "but only 12 miner rows exist",
     [](ContentPackage& p) { RowOf(p, "Building_TbMortar", "Id", 4)["ZombieLv"] = 20; }},
    {"RanksOutOfOrder", "units", "units", "Building_TbBuildingMould", "(Id 11)", "LevelProgress[2].ProgressLv", "ranks must rise in level",
     [](ContentPackage& p) { RowOf(p, "Building_TbBuildingMould", "Id", 11)["LevelProgress"][2][1]["ProgressLv"] = 5; }},
    {"CardCostZero", "units", "amounts", "Card_TbCardLevelUp", "(CardId 2)", "LevelInfo[1].CardCost", "must be above 0 (the card screens divide by it)",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 2)["LevelInfo"][1]["CardCost"] = 0; }},
    {"CardFrameWithoutArt", "units", "units", "Card_TbCardMould", "(Id 3)", "QualityFrame", "the card frames are 1, 2, 4, 5 and 6",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardMould", "Id", 3)["QualityFrame"] = 3; }},
    // config
    {"PiggyMarkAboveCapacity", "config", "config", "Config_TbDataConfig", "row 1", "PiggyBank_Mid_Gem", "must not exceed PiggyBank_Final_Gem",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0]["PiggyBank_Mid_Gem"] = 900; }},
    {"FreeChestsNeverRefill", "config", "config", "Config_TbDataConfig", "row 1", "Store_Chest_Free_Cd", "must be above 0 (0 stops the free chests)",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0]["Store_Chest_Free_Cd"] = 0; }},
    {"MinerLimitZero", "config", "config", "Config_TbDataConfig", "row 1", "Zombie_Limit_Num",
     "the miner limit must be at least 1",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0]["Zombie_Limit_Num"] = 0; }},
    // shape, through the records' own field lists: nested records and keys spelled apart from their labels
    {"NestedRecordMissing", "shape", "shape", "Item_TbPropMould", "row 1", "IconId", "missing or not an object",
     [](ContentPackage& p) { p.sheets.at("Item_TbPropMould")[0].erase("IconId"); }},
    {"ConstantMissing", "shape", "shape", "Config_TbDataConfig", "row 1", "ZombieLimitNum",
     "missing (a number is required)",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0].erase("Zombie_Limit_Num"); }},
    {"AmountTextMissing", "shape", "shape", "Zombie_TbZombieSummon", "row 1 (Id 1)", "NeedCoin",
     "a big-number text is required", [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieSummon")[0].erase("NeedCoin"); }},
    // level files
    {"RowShorterThanTheLevel", "level files", "levels", Level1, "segment 0 row 3", "s_Values", "has 6 cells",
     [](ContentPackage& p) {
         // SetCell can only replace a cell, so the grid text is unpacked by hand here to drop one.
         // The expected "has 6 cells" means the shipped row has 7; a level with another width
         // needs another number in the message.
         json& seg = p.assets.at(Level1).at("Segments").at(0);
         json cells = json::parse(seg.at("s_Values").get<std::string>());
         cells.at(3).erase(cells.at(3).size() - 1);
         // Until the changed grid is dumped back, the package still holds the old text and the
         // case would break nothing.
         seg["s_Values"] = cells.dump();
     }},
    // templates
    {"MinerTemplateMissing", "templates", "templates", "Zombie_TbZombieMould", "row", "ZombieModel",
     "no miner template at",
     [](ContentPackage& p) { p.templates.erase(std::string(CharacterTemplates) + "Miner_Lv03.template"); }},
};

INSTANTIATE_TEST_SUITE_P(Rules, BrokenContent, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BrokenCase>& c) {
                             // The last part of the test's name comes from the case, for example
                             // Rules/BrokenContent.IsRejectedByItsRuleNamingSheetRowAndField/RepeatedKey.
                             // GoogleTest accepts only letters, digits and underscores here,
                             // without repeats.
                             return std::string(c.param.name);
                         });

TEST(ContentCheck, EveryRuleHasABrokenContentCase) {
    // Goes from the rules to the cases, so a rule newly added to AllRules() fails here until a
    // case names it. It compares names only; that the rule really reports the breakage is shown by
    // the parameterised test.
    for (const Rule& rule : AllRules()) {
        bool covered = false;
        for (const BrokenCase& c : Cases) covered = covered || rule.name == c.rule;
        EXPECT_TRUE(covered) << "no broken-content case for the " << rule.name << " rule";
    }
}

// Whether the game's table of `Table` loads the rows.
template <class Table>
bool GameLoads(const json& rows) {
    // The parser owns the parsed document and the elements only refer to it, so it has to outlive
    // the table's construction.
    simdjson::dom::parser parser;
    // The test edits rows as nlohmann values, but the game's tables read simdjson elements.
    // Dumping to text and parsing again carries the rows from one to the other.
    const std::string text = rows.dump();
    simdjson::dom::element doc = parser.parse(text);
    try {
        Table table(doc.get_array().value());
        return true;
    } catch (const ConfigError&) {
        return false;
    }
}

// The table list expands into one if per table, each comparing the sheet's name with kSheetName
// and loading the rows with that table's type. A name that no table carries throws, as returning
// false would look like a refusal by the loader.
bool GameLoadsSheet(const std::string& sheet, const json& rows) {
#define ORE_LOAD_SHEET(T) \
    if (sheet == ::ore::T::kSheetName) return GameLoads<::ore::T>(rows);
    ORE_CONFIG_TABLES(ORE_LOAD_SHEET)
#undef ORE_LOAD_SHEET
    throw std::runtime_error("no table for " + sheet);
}

// Taking any field out of a row, or giving it a value of another JSON kind, is refused by the shape rule
// whenever the game's loader refuses it: the two read one field list.
TEST(SheetSchema, RefusesWhatTheGameLoaderRefuses) {
    // Counts the breakages the loader refused, to show at the end that the loops really tested
    // something.
    int refusedByGame = 0;
    for (const SheetSpec& spec : AllSheets()) {
        const json& rows = Shipped().sheets.at(spec.sheet);
        // The untouched rows have to load first. Otherwise a later refusal could come from the
        // shipped data and not from the edit.
        ASSERT_TRUE(GameLoadsSheet(spec.sheet, rows)) << spec.sheet;
        if (rows.empty()) continue;  // a sheet the package leaves empty has no row to break
        // Only the fields present in the first row are tried, so an optional field that this row
        // leaves out is not covered here.
        for (const auto& item : rows.at(0).items()) {
            const std::string key = item.key();
            // The null entry is a marker for taking the field out; null itself is never written.
            // The other three put in a text, a fraction and a list, so each field is tried four
            // times. The 1.5 hits whole-number fields, while a field that takes fractions may load
            // it.
            for (const json& replacement : {json(), json("text"), json(1.5), json::array({json::object()})}) {
                // Each try starts from the shipped rows again, so exactly one field is wrong at a
                // time.
                json broken = rows;
                if (replacement.is_null())
                    broken[0].erase(key);
                else
                    broken[0][key] = replacement;
                // The comparison goes one way: when the loader accepts the value nothing is asked
                // of the shape rule, which is free to be stricter.
                if (GameLoadsSheet(spec.sheet, broken)) continue;
                ++refusedByGame;
                ContentPackage package = Shipped();
                package.sheets[spec.sheet] = broken;
                IssueList issues;
                // Only the shape rule runs. With the full Check, another rule's issue on the same
                // sheet could hide that the shape rule missed the breakage.
                CheckShape(package, issues);
                bool reported = false;
                // An issue anywhere in the sheet is enough; its row, field and message are left to
                // the cases above.
                for (const Issue& issue : issues.All()) reported = reported || issue.sheet == spec.sheet;
                EXPECT_TRUE(reported) << spec.sheet << " row 1 field " << key << " = " << replacement.dump()
                                      << " is refused by the game but passes the shape rule";
            }
        }
    }
    EXPECT_GT(refusedByGame, 200);  // the breakages reach every sheet with rows
}

// Breakages of the files themselves, through a copy of the package on disk.
class BrokenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("contentcheck-" + std::to_string(rd()));
        // The whole package is copied for each test, so these tests can delete and overwrite files
        // without touching the source tree.
        fs::copy(ShippedDir, m_Dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    // A sheet's file is named after the sheet, so the name used in the issues also leads to the
    // file.
    fs::path Sheet(const std::string& name) const {
        return m_Dir / "Assets/MorvaneAssets/Packages/Sheets" / (name + ".json");
    }
    // The sheet has to match exactly and the text may occur anywhere in the message. Rule, family,
    // row and field are not compared, as a file that cannot be read has no row to name.
    static bool HasIssue(const IssueList& issues, const std::string& sheet, const std::string& text) {
        for (const Issue& issue : issues.All())
            if (issue.sheet == sheet && issue.message.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path m_Dir;
};

TEST_F(BrokenFiles, MissingAndUnparsableSheetsAreNamed) {
    // Two files are broken in one run, so the test also shows that the first bad sheet does not
    // end the check before the second is reported.
    fs::remove(Sheet("Item_TbRandomReward"));
    // Opening the stream empties the file, and the temporary closes it at the end of the
    // statement. The broken text is therefore on disk before CheckDirectory reads it.
    std::ofstream(Sheet("GSystem_TbPiggyBank")) << "[ {\"id\": 1, ";
    const IssueList issues = CheckDirectory(m_Dir);
    EXPECT_TRUE(HasIssue(issues, "Item_TbRandomReward", "sheet file missing")) << Describe(issues);
    EXPECT_TRUE(HasIssue(issues, "GSystem_TbPiggyBank", "not valid JSON")) << Describe(issues);
}

TEST_F(BrokenFiles, UnparsableLevelAssetIsNamed) {
    // Level3 is a relative path and so lands inside the copy; with an absolute one the / operator
    // would drop m_Dir.
    std::ofstream(m_Dir / Level3) << "{ \"$type\": \"LevelData\", ";
    const IssueList issues = CheckDirectory(m_Dir);
    EXPECT_TRUE(HasIssue(issues, Level3, "not valid JSON")) << Describe(issues);
    // One broken file gives two reports: one on the file itself, and one on the chapter sheet,
    // whose row now names an asset that did not load.
    EXPECT_TRUE(HasIssue(issues, "Level_TbChapter", "no level asset")) << Describe(issues);
}

TEST(TextRules, AmountsAreBigNumbersWrittenInUnits) {
    // The suffix may be one or two letters and in either case, and a leading minus is allowed.
    for (const char* ok : {"0", "15", "1.5K", "2aa", "3AB", "-4.25M", "7ZZ", "1T"})
        EXPECT_TRUE(ParseAmount(ok)) << ok;
    // The texts fail in different ways: empty, exponent forms, a separator, a plus sign, no digits
    // after or before the point, a space before the unit, an unknown unit, three letters, and a
    // unit without a number.
    for (const char* bad : {"", "1e5", "2.5E-3", "1,000", "+5", "1.", ".5", "5 K", "5Q", "5KKK", "K"})
        EXPECT_FALSE(ParseAmount(bad)) << bad;
    std::string why;
    // The optional second argument receives the reason for the refusal, which the content check
    // can show to whoever edits the sheet.
    EXPECT_FALSE(ParseAmount("1e5", &why));
    EXPECT_NE(why.find("exponent form"), std::string::npos) << why;
    // The unit scales the number: 1.5K is 1.5 times 1000, and AA stands for 1e15.
    EXPECT_DOUBLE_EQ(AmountValue(*ParseAmount("1.5K")), 1500.0);
    EXPECT_DOUBLE_EQ(AmountValue(*ParseAmount("1AA")), 1e15);
}

TEST(TextRules, CountsAndMinerAmounts) {
    // Both sides of the # are required, but the level may be 0 or negative.
    EXPECT_TRUE(IsMinerAmount("1#0"));
    EXPECT_TRUE(IsMinerAmount("2#-1"));
    EXPECT_FALSE(IsMinerAmount("1"));
    EXPECT_FALSE(IsMinerAmount("#2"));
    // The limit is that of a signed 64-bit integer: 9223372036854775807 still fits, and one more
    // is refused instead of wrapping round.
    EXPECT_TRUE(IsWholeNumber("9223372036854775807"));
    EXPECT_FALSE(IsWholeNumber("9223372036854775808"));
    // A minus sign is refused unless the second argument allows it, so a count cannot turn
    // negative unnoticed.
    EXPECT_FALSE(IsWholeNumber("-3"));
    EXPECT_TRUE(IsWholeNumber("-3", true));
    // The whole text has to be digits: a plus sign, a space at either end, a hexadecimal prefix or
    // a decimal point is refused, even where a lenient parser would read a number.
    for (const char* bad : {"", "+3", " 3", "3 ", "0x10", "1.0"}) EXPECT_FALSE(IsWholeNumber(bad)) << bad;
}

}  // namespace
}  // namespace ore::contentcheck

// The validator over the shipped package (which must pass) and over small breakages of it: each case edits one
// value of a copy of the shipped content and expects the rule family to name the sheet, the row and the field.
#include "tools/contentcheck/ContentCheck.hpp"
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
const std::string Level1 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_01.asset";
const std::string Level3 = "Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_03.asset";

const ContentPackage& Shipped() {
    static const ContentPackage package = ContentPackage::LoadDirectory(ShippedDir);
    return package;
}

std::string Describe(const IssueList& issues) {
    std::string text;
    for (const Issue& issue : issues.All()) text += "  " + issue.ToString() + "\n";
    return text;
}

// The row of a sheet whose key field holds `key`.
json& RowOf(ContentPackage& p, const std::string& sheet, const char* keyField, const json& key) {
    for (json& row : p.sheets.at(sheet))
        if (row.at(keyField) == key) return row;
    throw std::runtime_error("no row " + key.dump() + " in " + sheet);
}
// The Info entry of a unit in a level row.
json& UnitOf(json& levelUnit, int unitId) {
    for (json& pair : levelUnit.at("Info"))
        if (pair.at(0) == unitId) return pair.at(1);
    throw std::runtime_error("no unit " + std::to_string(unitId));
}
// Rewrites one cell of a level asset.
void SetCell(ContentPackage& p, const std::string& location, int segment, int row, int col, const std::string& text) {
    json& seg = p.assets.at(location).at("Segments").at(segment);
    json cells = json::parse(seg.at("s_Values").get<std::string>());
    cells.at(row).at(col) = text;
    seg["s_Values"] = cells.dump();
}

TEST(ContentCheck, ShippedPackagePasses) {
    ASSERT_TRUE(fs::is_directory(ShippedDir)) << ShippedDir;
    const IssueList issues = CheckDirectory(ShippedDir);
    EXPECT_TRUE(issues.Empty()) << Describe(issues);
    EXPECT_EQ(Shipped().sheets.size(), 27u);
    EXPECT_GE(Shipped().assets.size(), 6u);
}

struct BrokenCase {
    const char* name;
    const char* family;
    std::string sheet;
    const char* row;    // expected inside the row label
    const char* field;  // expected inside the field path
    std::function<void(ContentPackage&)> breakIt;
};

class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsRejectedNamingSheetRowAndField) {
    const BrokenCase& c = GetParam();
    ContentPackage package = Shipped();
    c.breakIt(package);
    const IssueList issues = Check(package);
    bool found = false;
    for (const Issue& issue : issues.All())
        found = found || (issue.family == c.family && issue.sheet == c.sheet &&
                          issue.row.find(c.row) != std::string::npos && issue.field.find(c.field) != std::string::npos);
    EXPECT_TRUE(found) << "expected a [" << c.family << "] issue in " << c.sheet << " \"" << c.row << "\" \"" << c.field
                       << "\"; got:\n"
                       << Describe(issues);
}

const BrokenCase Cases[] = {
    // shape
    {"MissingIntField", "shape", "Item_TbChestMould", "row 1 (Id 1)", "DropId",
     [](ContentPackage& p) { p.sheets.at("Item_TbChestMould")[0].erase("DropId"); }},
    {"FractionInIntField", "shape", "Zombie_TbZombieMould", "row 1 (Id 1)", "ZombieAtk",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[0]["ZombieAtk"] = 1.5; }},
    {"RepeatedKey", "shape", "Item_TbPropMould", "row 2 (Id 101)", "Id",
     [](ContentPackage& p) { p.sheets.at("Item_TbPropMould")[1]["Id"] = 101; }},
    {"UnsortedRows", "shape", "Card_TbCardMould", "row 2", "Id",
     [](ContentPackage& p) { std::swap(p.sheets.at("Card_TbCardMould")[0], p.sheets.at("Card_TbCardMould")[1]); }},
    {"TwoConstantRows", "shape", "Config_TbDataConfig", "", "",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig").push_back(p.sheets.at("Config_TbDataConfig")[0]); }},
    {"RepeatedMapKey", "shape", "Level_TbLevelUnit", "row 1 (GameLv 1)", "Info[",
     [](ContentPackage& p) {
         json& info = p.sheets.at("Level_TbLevelUnit")[0]["Info"];
         info.push_back(info[0]);
     }},
    {"NullOptionalRecord", "shape", "Building_TbBuildingMould", "(Id 2)", "LevelProgress[1].ProgressReward",
     [](ContentPackage& p) {
         RowOf(p, "Building_TbBuildingMould", "Id", 2)["LevelProgress"][1][1]["ProgressReward"] = nullptr;
     }},
    {"NumberInTextField", "shape", "Level_TbChapter", "row 1 (Id 1)", "LevelAsset",
     [](ContentPackage& p) { p.sheets.at("Level_TbChapter")[0]["LevelAsset"] = 7; }},
    // keys
    {"PathEscapingKey", "keys", "Zombie_TbZombieMould", "row 3 (Id 3)", "ZombieModel",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[2]["ZombieModel"] = "../../etc/passwd"; }},
    {"GoodsIconWithFullAtlasPath", "keys", "GSystem_TbStoreGoods", "(Id GEM_1)", "IconId.IconAtlas",
     [](ContentPackage& p) {
         RowOf(p, "GSystem_TbStoreGoods", "Id", "GEM_1")["IconId"]["IconAtlas"] =
             "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
     }},
    {"LayoutKeyWithBackslash", "keys", Level1, "segment 0 row 7 col 0", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 7, 0, "Ore\\Copper,100"); }},
    // refs
    {"ChestNamesNoSceneReward", "refs", "Item_TbChestMould", "(Id 2)", "DropId",
     [](ContentPackage& p) { RowOf(p, "Item_TbChestMould", "Id", 2)["DropId"] = 999; }},
    {"DropGroupNamesNoCard", "refs", "Item_TbSceneRewardDrop", "(DropGroupId 14)", "DropRewardItems[0].SubType",
     [](ContentPackage& p) {
         RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 14)["DropRewardItems"][0]["SubType"] = 99;
     }},
    {"LevelAssetMissing", "refs", "Level_TbChapter", "row 2 (Id 2)", "LevelAsset",
     [](ContentPackage& p) { p.assets.erase("Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_02.asset"); }},
    {"SharedDrawCounter", "refs", "Item_TbRandomReward", "(Id 102)", "GroupReward[0].UniqueId",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 102)["GroupReward"][0]["UniqueId"] = "cap1_miner"; }},
    {"StoneWithoutAutomation", "refs", "Level_TbLevelUnit", "(GameLv 3)", "Automation",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 3)["Automation"] = json::array(); }},
    // required
    {"PiggyBankGoodsMissing", "required", "GSystem_TbStoreGoods", "", "Id",
     [](ContentPackage& p) {
         json& rows = p.sheets.at("GSystem_TbStoreGoods");
         for (auto it = rows.begin(); it != rows.end(); ++it)
             if ((*it)["Id"] == "PIGGY_BANK") {
                 rows.erase(it);
                 break;
             }
     }},
    {"OfflinePopupMissing", "required", "GSystem_TbFunctionPublicity", "", "Id",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "OffLineProfit")["id"] = "Offline"; }},
    {"FeatureRowMissing", "required", "GSystem_TbFunctionOpen", "", "Id",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbFunctionOpen").erase(4); }},
    // bands
    {"WheelSectorsAlike", "bands", "Item_TbRandomReward", "(Id 202)", "GroupReward[1].Reward",
     [](ContentPackage& p) {
         json& g = RowOf(p, "Item_TbRandomReward", "Id", 202)["GroupReward"];
         g[1]["Reward"] = g[0]["Reward"];
     }},
    {"WheelBandGap", "bands", "GSystem_TbWheelFortune", "", "LevelMin",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbWheelFortune")[1]["LevelMin"] = 4; }},
    {"CapsuleStepGap", "bands", "Building_TbMortar", "row 1 (Id 1)", "CapsuleRewardInfo[1].CollectTimes.NumMin",
     [](ContentPackage& p) { p.sheets.at("Building_TbMortar")[0]["CapsuleRewardInfo"][1]["CollectTimes"]["NumMin"] = 4; }},
    {"ShopSlotOutOfPosition", "bands", "GSystem_TbStoreChest", "row 1 (LevelMin 1)", "ChestInfo[1].ChestField",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["ChestInfo"][1]["ChestField"] = 5; }},
    {"ShopBandsMissChapter", "bands", "GSystem_TbStoreChest", "", "LevelMin",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["LevelMin"] = 2; }},
    // weights
    {"ExclusionWeightsZero", "weights", "Item_TbSceneRewardDrop", "(DropGroupId 13)", "DropRewardItems",
     [](ContentPackage& p) {
         for (json& e : RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 13)["DropRewardItems"]) e["Weight"] = 0;
     }},
    {"CountedGroupNeverDraws", "weights", "Item_TbRandomReward", "(Id 303)", "GroupReward",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 303)["GroupReward"][0]["TriggerTimes"] = 0; }},
    {"SelectRewardTypeGivesNothing", "weights", "Item_TbSceneReward", "(Id 1)", "RewardType",
     [](ContentPackage& p) { RowOf(p, "Item_TbSceneReward", "Id", 1)["RewardType"] = 3; }},
    // kinds
    {"ChestDropOfChest", "kinds", "Item_TbSceneRewardDrop", "(DropGroupId 11)", "DropRewardItems[0].ResourceType",
     [](ContentPackage& p) {
         json& item = RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 11)["DropRewardItems"][0];
         item["ResourceType"] = 4;
         item["SubType"] = 1;
         item["NRange"]["NumUnit"] = "1";
     }},
    {"OreDropsCard", "kinds", "Level_TbLevelUnit", "(GameLv 1)", "Info[100].Reward.Type",
     [](ContentPackage& p) {
         UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 100)["Reward"] = {{"Type", 5}, {"Subtype", 1}, {"Num", "2"}};
     }},
    {"WheelSectorChest", "kinds", "Item_TbRandomReward", "(Id 201)", "GroupReward[0].Reward.Type",
     [](ContentPackage& p) {
         RowOf(p, "Item_TbRandomReward", "Id", 201)["GroupReward"][0]["Reward"] = {{"Type", 4}, {"Subtype", 1}, {"Num", "1"}};
     }},
    {"StoreSellsMinerWithoutTemplate", "kinds", "GSystem_TbStoreGoods", "(Id LEVEL_PACK_5)", "RewardMould[1].Type",
     [](ContentPackage& p) {
         RowOf(p, "GSystem_TbStoreGoods", "Id", "LEVEL_PACK_5")["RewardMould"][1] = {{"Type", 3}, {"Subtype", 0},
                                                                                    {"Num", "1#2"}};
     }},
    {"ShopChestPricedInCoins", "kinds", "GSystem_TbStoreChest", "row 1", "ChestInfo[1].ChestValue.Type",
     [](ContentPackage& p) { p.sheets.at("GSystem_TbStoreChest")[0]["ChestInfo"][1]["ChestValue"]["Type"] = 1; }},
    // amounts
    {"CoinAmountInExponentForm", "amounts", "Level_TbLevelUnit", "(GameLv 1)", "Info[100].Reward.Num",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 100)["Reward"]["Num"] = "1e5"; }},
    {"MinerAmountWithoutLevel", "amounts", "Item_TbRandomReward", "(Id 101)", "GroupReward[1].Reward.Num",
     [](ContentPackage& p) { RowOf(p, "Item_TbRandomReward", "Id", 101)["GroupReward"][1]["Reward"]["Num"] = "1"; }},
    {"RangeUpsideDown", "amounts", "Item_TbSceneRewardDrop", "(DropGroupId 12)", "DropRewardItems[0].NRange",
     [](ContentPackage& p) {
         json& range = RowOf(p, "Item_TbSceneRewardDrop", "DropGroupId", 12)["DropRewardItems"][0]["NRange"];
         range["NumMin"] = 30;
         range["NumMax"] = 10;
     }},
    {"PriceWithSeparator", "amounts", "Zombie_TbZombieSummon", "row 1 (Id 1)", "NeedCoin",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieSummon")[0]["NeedCoin"] = "1,000"; }},
    {"UnknownUnitSuffix", "amounts", "Building_TbBuildingLevelUp", "(Type 0)", "LevelInfo[3].CoinCost",
     [](ContentPackage& p) { RowOf(p, "Building_TbBuildingLevelUp", "Type", 0)["LevelInfo"][3]["CoinCost"] = "5Q"; }},
    // bonus
    {"CoinBonusAdds", "bonus", "Card_TbCardLevelUp", "(CardId 4)", "LevelInfo[0].BonusEffect",
     [](ContentPackage& p) {
         RowOf(p, "Card_TbCardLevelUp", "CardId", 4)["LevelInfo"][0]["BonusEffect"] = "CardBonus(1.25,1,2,1,0)";
     }},
    {"BonusTooFewArguments", "bonus", "Card_TbCardLevelUp", "(CardId 5)", "LevelInfo[2].BonusEffect",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 5)["LevelInfo"][2]["BonusEffect"] = "CardBonus(0.07,1,15)"; }},
    {"BonusUnderUnreadKey", "bonus", "Card_TbCardLevelUp", "(CardId 6)", "LevelInfo[0].BonusEffect",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 6)["LevelInfo"][0]["BonusEffect"] = "CardBonus(1,1,12,6,-1)"; }},
    {"GateBonusOfCardType", "bonus", "Level_TbLevelUnit", "(GameLv 1)", "Effect[0].BonusEffect",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 1)["Effect"][0]["BonusEffect"] = "DoorBonus(2,1,12,7,-1)"; }},
    {"GateBonusShownValueDiffers", "bonus", "Level_TbLevelUnit", "(GameLv 2)", "Effect[0].BonusValue",
     [](ContentPackage& p) { RowOf(p, "Level_TbLevelUnit", "GameLv", 2)["Effect"][0]["BonusValue"] = 3.0; }},
    {"CannonCycleReachesZero", "bonus", "Building_TbMortar", "row 6 (Id 6)", "ZombieCd",
     [](ContentPackage& p) { RowOf(p, "Building_TbMortar", "Id", 6)["ZombieCd"] = 3; }},
    // calls
    {"ConditionWithoutParentheses", "calls", "GSystem_TbFunctionOpen", "(Id 7)", "UnlockedCond",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 7)["Unlocked_Cond"] = "Main_Unlocked 3"; }},
    {"ConditionUnknownName", "calls", "GSystem_TbFunctionOpen", "(Id 9)", "UnlockedCond",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 9)["Unlocked_Cond"] = "Level_Unlocked(2)"; }},
    {"ConditionMissingArgument", "calls", "GSystem_TbFunctionOpen", "(Id 16)", "UnlockedCond",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionOpen", "Id", 16)["Unlocked_Cond"] = "Main_Unlocked()"; }},
    {"PopupOnConditionName", "calls", "GSystem_TbFunctionPublicity", "(Id PiggyBank)", "ShowChance",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "PiggyBank")["ShowChance"] = "PiggyGemsNotClaimed()"; }},
    {"PiggyGrantWithoutPosition", "calls", "GSystem_TbPiggyBank", "(Id 2)", "TriggerCond",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbPiggyBank", "id", 2)["TriggerCond"] = "Launch()"; }},
    {"EventArgumentNotAsRaised", "calls", "GSystem_TbFunctionPublicity", "(Id LevelGift)", "ShowChance",
     [](ContentPackage& p) { RowOf(p, "GSystem_TbFunctionPublicity", "id", "LevelGift")["ShowChance"] = "EntryLevel(02)"; }},
    // levels
    {"ChapterOfOneLevel", "levels", "Level_TbChapter", "", "PlayType",
     [](ContentPackage& p) { p.sheets.at("Level_TbChapter")[5]["PlayType"] = 2; }},
    {"CellNamesNoUnit", "levels", Level1, "segment 0 row 7 col 0", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 7, 0, "Ore_Copper_1x1,999"); }},
    {"CellWithoutUnitId", "levels", Level1, "segment 0 row 8 col 1", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 8, 1, "Ore_Copper_1x1"); }},
    {"CarriedMinersOverwriteOre", "levels", Level3, "segment 1 row 4 col 2", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level3, 1, 4, 2, "Ore_Copper_1x1,100"); }},
    {"CarriedCannonLandsOnUnit", "levels", Level3, "segment 2 row 1 col 1", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level3, 2, 1, 1, "Ore_Copper_1x1,100"); }},
    {"SegmentWithoutWayOut", "levels", Level1, "segment 0", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 14, 3, "-1,0"); }},
    {"TutorialCellTaken", "levels", Level1, "segment 0 row 5 col 2", "s_Values",
     [](ContentPackage& p) { SetCell(p, Level1, 0, 5, 2, "Ore_Copper_1x1,100"); }},
    {"SecondCannon", "levels", "Level_TbLevelUnit", "(GameLv 2)", "Info",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 2), 2)["UnitType"] = 101; }},
    {"StoneWithoutMineshaftEntry", "levels", "Level_TbLevelUnit", "(GameLv 3)", "Info[11].UnitSubId",
     [](ContentPackage& p) {
         json& info = RowOf(p, "Level_TbLevelUnit", "GameLv", 3)["Info"];
         for (auto it = info.begin(); it != info.end(); ++it)
             if ((*it)[0] == 41) {
                 info.erase(it);
                 break;
             }
     }},
    {"GateWithoutHitPoints", "levels", "Level_TbLevelUnit", "(GameLv 1)", "Info[20].HP",
     [](ContentPackage& p) { UnitOf(RowOf(p, "Level_TbLevelUnit", "GameLv", 1), 20)["HP"] = 0; }},
    {"NotALevelAsset", "levels", Level1, "", "$type",
     [](ContentPackage& p) { p.assets.at(Level1)["$type"] = "SegmentData"; }},
    // units
    {"MergeSkipsALevel", "units", "Zombie_TbZombieMould", "row 2 (Id 2)", "MergeId",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[1]["MergeId"] = 4; }},
    {"MinerLevelsOutOfOrder", "units", "Zombie_TbZombieMould", "row 4 (Id 4)", "ZombieLevel",
     [](ContentPackage& p) { p.sheets.at("Zombie_TbZombieMould")[3]["ZombieLevel"] = 7; }},
    {"SummonsBeyondMiners", "units", "Building_TbMortar", "(Id 4)", "ZombieLv",
     [](ContentPackage& p) { RowOf(p, "Building_TbMortar", "Id", 4)["ZombieLv"] = 20; }},
    {"RanksOutOfOrder", "units", "Building_TbBuildingMould", "(Id 11)", "LevelProgress[2].ProgressLv",
     [](ContentPackage& p) { RowOf(p, "Building_TbBuildingMould", "Id", 11)["LevelProgress"][2][1]["ProgressLv"] = 5; }},
    {"CardCostZero", "amounts", "Card_TbCardLevelUp", "(CardId 2)", "LevelInfo[1].CardCost",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardLevelUp", "CardId", 2)["LevelInfo"][1]["CardCost"] = 0; }},
    {"CardFrameWithoutArt", "units", "Card_TbCardMould", "(Id 3)", "QualityFrame",
     [](ContentPackage& p) { RowOf(p, "Card_TbCardMould", "Id", 3)["QualityFrame"] = 3; }},
    // config
    {"PiggyMarkAboveCapacity", "config", "Config_TbDataConfig", "row 1", "PiggyBank_Mid_Gem",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0]["PiggyBank_Mid_Gem"] = 900; }},
    {"FreeChestsNeverRefill", "config", "Config_TbDataConfig", "row 1", "Store_Chest_Free_Cd",
     [](ContentPackage& p) { p.sheets.at("Config_TbDataConfig")[0]["Store_Chest_Free_Cd"] = 0; }},
};

INSTANTIATE_TEST_SUITE_P(Rules, BrokenContent, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Breakages of the files themselves, through a copy of the package on disk.
class BrokenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        m_Dir = fs::temp_directory_path() / ("contentcheck-" + std::to_string(rd()));
        fs::copy(ShippedDir, m_Dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path Sheet(const std::string& name) const {
        return m_Dir / "Assets/MorvaneAssets/Packages/Sheets" / (name + ".json");
    }
    static bool HasIssue(const IssueList& issues, const std::string& sheet, const std::string& text) {
        for (const Issue& issue : issues.All())
            if (issue.sheet == sheet && issue.message.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path m_Dir;
};

TEST_F(BrokenFiles, MissingAndUnparsableSheetsAreNamed) {
    fs::remove(Sheet("Item_TbRandomReward"));
    std::ofstream(Sheet("GSystem_TbPiggyBank")) << "[ {\"id\": 1, ";
    const IssueList issues = CheckDirectory(m_Dir);
    EXPECT_TRUE(HasIssue(issues, "Item_TbRandomReward", "sheet file missing")) << Describe(issues);
    EXPECT_TRUE(HasIssue(issues, "GSystem_TbPiggyBank", "not valid JSON")) << Describe(issues);
}

TEST_F(BrokenFiles, UnparsableLevelAssetIsNamed) {
    std::ofstream(m_Dir / Level3) << "{ \"$type\": \"LevelData\", ";
    const IssueList issues = CheckDirectory(m_Dir);
    EXPECT_TRUE(HasIssue(issues, Level3, "not valid JSON")) << Describe(issues);
    EXPECT_TRUE(HasIssue(issues, "Level_TbChapter", "no level asset")) << Describe(issues);
}

TEST(TextRules, BigNumberGrammar) {
    for (const char* ok : {"0", "15", "1.5K", "2aa", "3AB", "-4.25M", "7ZZ", "1T"}) EXPECT_TRUE(IsBigNumberText(ok)) << ok;
    for (const char* bad : {"", "1e5", "1,000", "+5", "1.", ".5", "5 K", "5Q", "5KKK", "K"})
        EXPECT_FALSE(IsBigNumberText(bad)) << bad;
    EXPECT_DOUBLE_EQ(*BigNumberValue("1.5K"), 1500.0);
    EXPECT_DOUBLE_EQ(*BigNumberValue("1AA"), 1e15);
}

TEST(TextRules, CallStringsParseAsTheGameParsesThem) {
    const auto call = ParseCall("F( a , b )");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "F");
    EXPECT_EQ(call->args, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(call->argsRaw, "a,b");
    EXPECT_TRUE(ParseCall("F()")->args.empty());
    EXPECT_EQ(ParseCall("F(a,,b)")->args.size(), 2u);
    EXPECT_EQ(ParseCall("F(a, ,b)")->args.size(), 3u);
    for (const char* bad : {" F()", "F", "F(", "(a)", "F(a"}) EXPECT_FALSE(ParseCall(bad)) << bad;
}

TEST(TextRules, AssetKeysAndAmounts) {
    EXPECT_TRUE(IsAssetKey("Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png"));
    for (const char* bad : {"", "../x", "/abs", "a\\b", "a b", "a..b"}) EXPECT_FALSE(IsAssetKey(bad)) << bad;
    EXPECT_TRUE(IsMinerAmount("1#0"));
    EXPECT_TRUE(IsMinerAmount("2#-1"));
    EXPECT_FALSE(IsMinerAmount("1"));
    EXPECT_FALSE(IsMinerAmount("#2"));
    EXPECT_TRUE(IsWholeNumber("9223372036854775807"));
    EXPECT_FALSE(IsWholeNumber("9223372036854775808"));
    EXPECT_FALSE(IsWholeNumber("-3"));
    EXPECT_TRUE(IsWholeNumber("-3", true));
}

}  // namespace
}  // namespace ore::contentcheck

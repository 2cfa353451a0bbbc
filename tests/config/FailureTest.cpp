// Every way a sheet can break the build of the tables: the error kind, where it points and what it says, and
// the
// "[Config] sheet {name}: ..." line logged before the error leaves the holder.
#include "SheetFixtures.hpp"
#include "config/ConfigError.hpp"
#include "config/Tables.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ore {
namespace {

// Breaks one sheet at a time in an otherwise valid set, builds the tables, and compares the
// ConfigError that comes out, and the logged line, with what the case expects. The row builders
// paste a JSON fragment into a valid row, or cut one member out of it, so that the row has a
// single known fault. One loop swaps the text of each FailureCase into a fresh set. A second test
// covers lookups of absent keys in tables that did build. The card members here leave out Type, so
// that a case can omit it or supply a bad one.
constexpr const char* kCard =
    R"("Id":1,"Play":1,"Icon":"c","Quality":1,"QualityFrame":1,"CardName":"n","UnlockMine":0)";
constexpr const char* kTag = R"("Type":{"TypeText":1,"TypeIconAtlas":"a","TypeIcon":"t"})";
// A valid unit record for use as a map value. With it in place, a failing pair can only be blamed
// on its key. The line break inside the raw string is plain JSON whitespace.
constexpr const char* kInfo = R"({"UnitId":1,"UnitType":201,"UnitSubId":0,"UnitLevel":1,"HP":10,
    "Reward":{"Type":1,"Subtype":0,"Num":"5"}})";

// The extra text must hold at least one member: a comma is always put before it, and an empty
// string would leave a trailing comma, which is a JSON error instead of the fault under test. That
// is why the case with no Type still passes a CardDesc.
std::string Card(const std::string& extra) {
    return std::string("[{") + kCard + "," + extra + "}]";
}
// The argument becomes the whole value of Info, brackets included: "[5]" gives "Info":[5], a map
// whose entry 0 is not a pair. Automation and Effect are present and empty, so neither can fail
// first.
std::string LevelUnit(const std::string& info) {
    return R"([{"GameLv":1,"Info":)" + info + R"(,"Automation":[],"Effect":[]}])";
}
// A miner row whose id and crit rate are given as JSON text.
std::string Mould(const std::string& id, const std::string& critRate) {
    // Both arguments are pasted without quotes, so the caller picks the JSON type: null becomes a
    // JSON null, 0.1 a number, and "\"0.5\"" a string.
    return R"([{"Id":)" + id + R"(,"ZombieLevel":1,"ZombieModel":"m","MergeId":2,"ZombieAtk":5,"CritRate":)" +
           critRate + R"(,"CritDamage":2,"ZombieIcon":{"IconAtlas":"a","IconName":"b"}}])";
}
// The argument is the whole LevelProgress map, a list of [key, value] pairs. It comes last in the
// row, so the members before it have to be valid for a fault inside it to be the one reported.
std::string Building(const std::string& progress) {
    return R"([{"Id":1,"Type":0,"BuildingName":"Forge","BuildingIcon":{"IconAtlas":"a","IconName":"b"},)"
           R"("ProduceTime":10,"BasicProduction":"10","LevelProgress":)" +
           progress + "}]";
}
// Cuts one member, with the comma after it, out of the valid constants row and wraps the rest as a
// one-row sheet. The key must be present, must not be the last member, and its value must hold no
// comma.
std::string DataConfigWithout(const std::string& key) {
    std::string row = test::kDataConfigRow;
    // The quotes are part of the search, so a key cannot match inside a longer one:
    // "Ad_Double_Time" with both quotes does not match "Ad_Double_Time_Max". An absent key gives
    // npos, and erase then throws std::out_of_range.
    auto at = row.find("\"" + key + "\"");
    auto end = row.find(',', at);
    // The + 1 takes the comma too, so the remaining members stay correctly separated. For
    // {"A":1,"B":2} and key A, at is 1 and end is 6; six characters go and {"B":2} remains.
    row.erase(at, end - at + 1);
    return "[" + row + "]";
}

// One broken sheet and the error it must cause. The sheet name serves both as the key of the text
// to replace and as the name expected in the error and in the log line.
struct FailureCase {
    const char* title;
    const char* sheet;
    std::optional<std::string> text;  // nullopt: the asset does not exist
    ConfigErrorKind kind;
    const char* where;    // exact location text
    const char* message;  // part of the message
};

// Building stops at the first fault, so a row may lack several members and still have one expected
// place: {"ZombieLevel":1} lacks more than Id, yet the error names Id.
TEST(SheetFailures, EachBrokenSheetFailsWithItsKindAndPlace) {
    using K = ConfigErrorKind;
    // The kind follows what was being read. A row that is not an object is InvalidCast, except in
    // the constants sheet, where it is NullReference. A missing or wrongly typed record or list is
    // NullReference, a bad number, boolean or text is Conversion, and a map entry that is not a
    // pair is JsonReader. Rows and elements count from 0, and a duplicate is reported at the later
    // one: with keys "", "x", "" the error is at row 2 and names row 0. This also shows that an
    // empty text is a valid key, while an absent or null one is not.
    const std::vector<FailureCase> cases = {
        {"missing asset", "Level_TbChapter", std::nullopt, K::NullReference, "",
         "asset not found: Assets/MorvaneAssets/Packages/Sheets/Level_TbChapter.json"},
        {"empty text", "Item_TbPropMould", "", K::NullReference, "", "the sheet text is empty"},
        {"blank text", "Item_TbPropMould", " \n", K::NullReference, "", "the sheet text is empty"},
        {"not JSON", "Item_TbPropMould", "[{\"Id\":", K::JsonReader, "", ""},
        {"root is an object", "Item_TbPropMould", "{}", K::JsonReader, "", "the root is not an array"},
        {"row is a number", "Item_TbPropMould", "[1]", K::InvalidCast, "row 0", "a row must be an object"},
        {"row is null", "Item_TbChestMould", R"([{"Id":1,"DropId":1,"RewardGuarante":[]},null])",
         K::InvalidCast, "row 1", "a row must be an object"},
        {"constants row is not an object", "Config_TbDataConfig", "[5]", K::NullReference, "row 0",
         "expected an object"},
        {"constants sheet empty", "Config_TbDataConfig", "[]", K::ConfigFormat, "",
         "table mode=one, but size != 1"},
        {"constants sheet with two rows", "Config_TbDataConfig",
         std::string("[") + test::kDataConfigRow + "," + test::kDataConfigRow + "]", K::ConfigFormat, "",
         "table mode=one, but size != 1"},
        {"constants key no rule reads is missing", "Config_TbDataConfig", DataConfigWithout("Game_Time_Zone"),
         K::Conversion, "row 0, field Game_Time_Zone", "missing an int"},
        {"nested record missing", "Card_TbCardMould", Card(R"("CardDesc":"d")"), K::NullReference,
         "row 0, field Type", "missing object"},
        {"nested record of another kind", "Card_TbCardMould", Card(R"("Type":"PROFIT")"), K::NullReference,
         "row 0, field Type", "expected an object, got a string"},
        {"nested record null", "Card_TbCardMould", Card(R"("Type":null)"), K::NullReference,
         "row 0, field Type", "expected an object, got null"},
        {"list missing", "Item_TbChestMould", R"([{"Id":1,"DropId":1}])", K::NullReference,
         "row 0, field RewardGuarante", "missing array"},
        {"list is an object", "Item_TbChestMould", R"([{"Id":1,"DropId":1,"RewardGuarante":{}}])",
         K::NullReference, "row 0, field RewardGuarante", "expected an array"},
        {"list element not an object", "Item_TbChestMould", R"([{"Id":1,"DropId":1,"RewardGuarante":[7]}])",
         K::NullReference, "row 0, field RewardGuarante[0]", "expected an object, got an integer"},
        {"map value not an object", "Level_TbLevelUnit", LevelUnit("[[1,2]]"), K::NullReference,
         "row 0, field Info[0]", "expected an object"},
        {"map missing", "Level_TbLevelUnit", R"([{"GameLv":1,"Automation":[],"Effect":[]}])",
         K::NullReference, "row 0, field Info", "missing array"},
        {"map pair not an array", "Level_TbLevelUnit", LevelUnit("[5]"), K::JsonReader,
         "row 0, field Info[0]", "a map entry must be a [key, value] array"},
        {"map pair of one element", "Level_TbLevelUnit", LevelUnit("[[1]]"), K::JsonReader,
         "row 0, field Info[0]", "a map entry needs a key and a value"},
        {"map key not an integer", "Level_TbLevelUnit", LevelUnit(std::string(R"([["1",)") + kInfo + "]]"),
         K::Conversion, "row 0, field Info[0]", "expected an int, got a string"},
        {"map key repeated", "Level_TbLevelUnit",
         LevelUnit(std::string("[[3,") + kInfo + "],[3," + kInfo + "]]"), K::DuplicateKey,
         "row 0, field Info[1]", "key 3 is already used by entry 0"},
        {"int missing", "Zombie_TbZombieMould", R"([{"ZombieLevel":1}])", K::Conversion, "row 0, field Id",
         "missing an int"},
        {"int null", "Zombie_TbZombieMould", Mould("null", "0.1"), K::Conversion, "row 0, field Id",
         "null is not an int"},
        {"int as text", "Zombie_TbZombieSummon",
         R"([{"Id":"1","ZombieLevel":1,"LevelProgress":1,"NeedCoin":"1","ProduceZombieId":1}])",
         K::Conversion, "row 0, field Id", "expected an int, got a string"},
        {"int with a fraction", "Zombie_TbZombieSummon",
         R"([{"Id":1,"ZombieLevel":1.5,"LevelProgress":1,"NeedCoin":"1","ProduceZombieId":1}])",
         K::Conversion, "row 0, field ZombieLevel", "expected int (a whole number), got 1.5"},
        {"int out of range", "Zombie_TbZombieSummon",
         R"([{"Id":1,"ZombieLevel":3000000000,"LevelProgress":1,"NeedCoin":"1","ProduceZombieId":1}])",
         K::Conversion, "row 0, field ZombieLevel", "3000000000 is out of range of int"},
        {"long out of range", "Building_TbMortar",
         R"([{"Id":1,"ZombieCd":10000000000000000000,"ZombieLv":0,"ResetCd":0,"CapsuleRewardInfo":[],)"
         R"("ExpressRate":0,"GuaranteCd":0,"ExpressDuration":0}])",
         K::Conversion, "row 0, field ZombieCd", "10000000000000000000 is out of range of long"},
        {"long as a big real", "Building_TbMortar",
         R"([{"Id":1,"ZombieCd":1e19,"ZombieLv":0,"ResetCd":0,"CapsuleRewardInfo":[],)"
         R"("ExpressRate":0,"GuaranteCd":0,"ExpressDuration":0}])",
         K::Conversion, "row 0, field ZombieCd", "out of range of long"},
        {"float as text", "Zombie_TbZombieMould", Mould("1", "\"0.5\""), K::Conversion,
         "row 0, field CritRate", "expected a float, got a string"},
        {"bool as a number", "GSystem_TbStoreGoods", R"([{"Id":"GEM_1","GoodsType":1,"EventPageShow":1}])",
         K::Conversion, "row 0, field EventPageShow", "expected a boolean, got an integer"},
        {"enumeration as text", "Building_TbBuildingLevelUp", R"([{"Type":"Foundry","LevelInfo":[]}])",
         K::Conversion, "row 0, field Type", "expected an int, got a string"},
        {"text as an object", "TbTextInfo", R"([{"id":"a","desc":{}}])", K::Conversion, "row 0, field desc",
         "expected a text, got an object"},
        {"fault deep in a nested list", "Building_TbMortar",
         R"([{"Id":1,"ZombieCd":5,"ZombieLv":0,"ResetCd":0,"ExpressRate":0,"GuaranteCd":0,"ExpressDuration":0,)"
         R"("CapsuleRewardInfo":[{"CollectTimes":{"NumMin":0,"NumMax":2},"CollectCd":5,"GroupId":1},)"
         R"({"CollectTimes":{"NumMin":3.25,"NumMax":9},"CollectCd":5,"GroupId":1}]}])",
         K::Conversion, "row 0, field CapsuleRewardInfo[1].CollectTimes.NumMin", "3.25"},
        {"member named twice in a row", "Zombie_TbZombieSummon",
         R"([{"Id":1,"ZombieLevel":1,"LevelProgress":1,"NeedCoin":"1","ProduceZombieId":1,"ZombieLevel":7}])",
         K::DuplicateKey, "row 0", "the member \"ZombieLevel\" appears twice"},
        {"member named twice in a nested record", "Building_TbMortar",
         R"([{"Id":1,"ZombieCd":5,"ZombieLv":0,"ResetCd":0,"ExpressRate":0,"GuaranteCd":0,"ExpressDuration":0,)"
         R"("CapsuleRewardInfo":[{"CollectTimes":{"NumMin":0,"NumMax":2,"NumMin":1},"CollectCd":5,"GroupId":1}]}])",
         K::DuplicateKey, "row 0, field CapsuleRewardInfo[0].CollectTimes",
         "the member \"NumMin\" appears twice"},
        {"rows with one key", "GSystem_TbWheelFortune",
         R"([{"LevelMin":1,"LevelMax":5,"RandomRewardId":1},{"LevelMin":1,"LevelMax":5,"RandomRewardId":1}])",
         K::DuplicateKey, "row 1", "key 1 is already used by row 0"},
        {"rows with one text key", "TbTextInfo", R"([{"id":""},{"id":"x"},{"id":""}])", K::DuplicateKey,
         "row 2", "key \"\" is already used by row 0"},
        {"rows with one enumeration key", "Building_TbBuildingLevelUp",
         R"([{"Type":0,"LevelInfo":[]},{"Type":0,"LevelInfo":[]}])", K::DuplicateKey, "row 1",
         "key 0 is already used by row 0"},
        {"text key absent", "TbTextInfo", R"([{"id":"a"},{"desc":"no id"}])", K::NullReference,
         "row 1, field id", "the key text is absent"},
        {"text key null", "GSystem_TbFunctionPublicity", R"([{"id":null,"RankFirst":1}])", K::NullReference,
         "row 0, field id", "the key text is absent"},
        {"optional record null", "Building_TbBuildingMould",
         Building(R"([[0,{"ProgressLv":1,"ProductionBonus":0,"BonusAll":"1","ProgressReward":null}]])"),
         K::NullReference, "row 0, field LevelProgress[0].ProgressReward", "expected an object, got null"},
    };

    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new set for each case, so the sheet broken by the previous case is valid again.
        test::SheetSet sheets = test::MinimalSheets();
        // Only this entry changes, so the error has to come from it. Assigning nullopt means there
        // is no asset, which gives a different message from an asset with empty text.
        sheets[c.sheet] = c.text;
        // Created before the build, because the line is logged while the error is still on its way
        // out of the holder.
        plat::LogCapture log;
        // Only ConfigError is caught. An exception of another type leaves the loop and fails the
        // whole test, so the later cases would not run.
        try {
            test::BuildTables(sheets);
            // Reached only if nothing was thrown. It records a failure without throwing, so the
            // loop goes on with the next case.
            ADD_FAILURE() << "the build succeeded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << e.what();
            EXPECT_EQ(e.Sheet(), c.sheet);
            // Compared in full, unlike the message. An empty location is therefore a real
            // expectation: the fault belongs to the sheet as a whole, as with a constants sheet
            // that does not have exactly one row.
            EXPECT_EQ(e.Where(), c.where);
            // An empty expected message is found at position 0 of any text, so the "not JSON" case
            // checks the kind and place but leaves the parser's wording open.
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
            EXPECT_NE(std::string(e.what()).find(std::string("sheet ") + c.sheet + ": "), std::string::npos);
            // The expected line is built from the description of the caught error, so the log and
            // the exception have to tell the same story.
            EXPECT_TRUE(log.Contains(plat::LogLevel::Error,
                                     std::string("[Config] sheet ") + c.sheet + ": " + e.Description()))
                << e.Description();
        }
    }
}

// Shows the two ways to look up a key: Get and operator[] throw for an absent key, while
// GetOrDefault returns null. Unlike std::map, operator[] adds no entry.
TEST(SheetFailures, GetOfAnAbsentKeyIsAMissingKeyError) {
    auto chapters =
        test::BuildTable<TbChapter>(R"([{"Id":4,"PlayType":1,"LevelId":1,"LevelNumber":1,)"
                                    R"("NextLevelId":2,"NextLevelPreview":[],"LevelAsset":"a"}])");
    // Proves that the table holds its row, so the error below is about key 5 and not about an
    // empty table.
    EXPECT_EQ(chapters->Get(4)->Id, 4);
    try {
        (void)(*chapters)[5];
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.Kind(), ConfigErrorKind::MissingKey);
        // The caller passed only the JSON text, so the table itself has to supply its sheet name.
        EXPECT_EQ(e.Sheet(), "Level_TbChapter");
        EXPECT_EQ(e.Message(), "no record with key 5");
    }
    EXPECT_EQ(chapters->GetOrDefault(5), nullptr);

    // An empty list is a valid sheet for a keyed table, unlike the constants sheet, so the error
    // must come from the lookup, here with a text key.
    auto goods = test::BuildTable<TbStoreGoods>("[]");
    EXPECT_THROW(goods->Get("PIGGY_BANK"), ConfigError);
}

}  // namespace
}  // namespace ore

// What a sheet that loads turns into: conversions at the edges of the field kinds, text that is absent versus
// empty, map fields and tables in sheet order, keys of every kind.
#include "SheetFixtures.hpp"
#include "config/Tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ore {
namespace {

// Each JSON literal is spliced unquoted into Num, so the reader meets a real number token; only
// the last case carries its own quotes and is a string.
TEST(TableReading, NumbersIntoTextFieldsBecomeTheirPlainDigits) {
    struct Case {
        const char* json;
        const char* text;
    };
    // 12345678901234567890 still fits an unsigned 64-bit integer, so no digit may be lost to a
    // double. The exponent forms must come out written in full: 1e21 as a 1 with 21 zeros, 1e-7
    // with its leading zeros, and 100.0 without its fraction.
    const std::vector<Case> cases = {
        {"100", "100"},
        {"-7", "-7"},
        {"12345678901234567890", "12345678901234567890"},  // beyond int64
        {"2.5", "2.5"},
        {"100.0", "100"},
        {"1e21", "1000000000000000000000"},
        {"1.5e3", "1500"},
        {"0.1", "0.1"},
        {"1e-7", "0.0000001"},
        {"\"1.5K\"", "1.5K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto reward =
            test::ReadRecord<CommonReward>(std::string(R"({"Type":1,"Subtype":0,"Num":)") + c.json + "}");
        EXPECT_EQ(reward.Num.Str(), c.text);
        // The same text has to come back by all three routes: Str(), comparison with a C string,
        // and implicit conversion to std::string.
        EXPECT_TRUE(reward.Num == c.text);
        const std::string& asString = reward.Num;
        EXPECT_EQ(asString, c.text);
        EXPECT_FALSE(reward.Num.IsNull());
    }
}

TEST(TableReading, IntegerAndFloatFieldsAcceptWholeNumbersInAnyForm) {
    // 3.0 has a fraction part in the sheet but a whole value, so an integer field takes it.
    // 9007199254740992 is 2^53, far beyond 32 bits, so NumMax must be read as a wider integer.
    auto range = test::ReadRecord<NumberRange>(R"({"NumMin":3.0,"NumMax":9007199254740992,"NumUnit":"1"})");
    EXPECT_EQ(range.NumMin, 3);
    EXPECT_EQ(range.NumMax, 9007199254740992);
    auto limits = test::ReadRecord<IntRange>(R"({"NumMin":-2147483648,"NumMax":2147483647})");
    EXPECT_EQ(limits.NumMin, -2147483648);
    EXPECT_EQ(limits.NumMax, 2147483647);
    // One below the 32-bit minimum must throw; a plain narrowing would wrap it to 2147483647 and
    // load a wrong range silently.
    EXPECT_THROW(test::ReadRecord<IntRange>(R"({"NumMin":-2147483649,"NumMax":0})"), ConfigError);
    // ResetCd and GuaranteCd sit at the two ends of int64, which a detour through double could not
    // hold exactly. ExpressRate is a float field written as the integer 2.
    auto mortar = test::ReadRecord<Mortar>(
        R"({"Id":1,"ZombieCd":-1,"ZombieLv":0,"ResetCd":9223372036854775807,)"
        R"("CapsuleRewardInfo":[],"ExpressRate":2,"GuaranteCd":-9223372036854775808,)"
        R"("ExpressDuration":0})");
    EXPECT_EQ(mortar.ZombieCd, -1);
    EXPECT_EQ(mortar.ResetCd, INT64_MAX);
    EXPECT_EQ(mortar.GuaranteCd, INT64_MIN);
    EXPECT_FLOAT_EQ(mortar.ExpressRate, 2.0f);
}

TEST(TableReading, AbsentTextIsNoTextAndEmptyTextIsAKey) {
    // The first row covers both ways to have no text, a field left out (desc) and an explicit null
    // (zh); the second row has desc present but empty.
    auto texts = test::BuildTable<TbTextInfo>(R"([{"id":"","module":"m","zh":null},{"id":"b","desc":""}])");
    ASSERT_EQ(texts->DataList().size(), 2u);
    const auto& first = texts->Get("");
    EXPECT_EQ(first->Module.Str(), "m");
    EXPECT_TRUE(first->Desc.IsNull());
    EXPECT_TRUE(first->Zh.IsNull());
    // Str() flattens absent text to "", so it cannot tell the two apart; IsNull() and the
    // comparison can. ToString() flattens it in the same way.
    EXPECT_EQ(first->Desc.Str(), "");
    EXPECT_FALSE(first->Desc == "");  // no text differs from the empty text
    EXPECT_TRUE(first->Id == "");
    EXPECT_FALSE(texts->Get("b")->Desc.IsNull());
    EXPECT_EQ(first->ToString(), "{ id:,module:m,desc:,zh:,en:,}");
}

TEST(TableReading, TablesAndMapFieldsKeepSheetOrder) {
    // Keys run against numeric order on both levels: rows 2 then 1, Info entries 3 then 1. A
    // container sorted by key would therefore fail here. Entry 3 also has a third element after
    // its key and value, which the reader skips, and a Reward without Num.
    auto levels = test::BuildTable<TbLevelUnit>(R"([
      {"GameLv":2,"Effect":[],"Automation":[[6,{"Id":1,"CardId":3,"CardLv":2,"Extra":0}]],
       "Info":[[3,{"UnitId":3,"UnitType":201,"UnitSubId":0,"UnitLevel":1,"HP":10,"Reward":{"Type":-1,"Subtype":0}}, "ignored"],
               [1,{"UnitId":1,"UnitType":999,"UnitSubId":0,"UnitLevel":1,"HP":20,"Reward":{"Type":1,"Subtype":0,"Num":"5"}}]]},
      {"GameLv":1,"Info":[],"Automation":[],"Effect":[]}])");
    ASSERT_EQ(levels->DataList().size(), 2u);
    EXPECT_EQ(levels->DataList()[0]->GameLv, 2);  // file order, not key order
    std::vector<int> mapOrder;
    for (const auto& [key, level] : levels->DataMap()) mapOrder.push_back(key);
    EXPECT_EQ(mapOrder, (std::vector<int>{2, 1}));

    const LevelUnit& level = *levels->Get(2);
    std::vector<int> infoOrder;
    for (const auto& [id, info] : level.Info) infoOrder.push_back(id);
    EXPECT_EQ(infoOrder, (std::vector<int>{3, 1}));
    EXPECT_EQ(level.Info.Find(1)->HP, 20);
    // Find answers an unknown key with nullptr, so callers must check before dereferencing unless
    // the key is known to exist.
    EXPECT_EQ(level.Info.Find(7), nullptr);
    // A number that names no enumeration value is kept.
    EXPECT_EQ(static_cast<int>(level.Info.Find(1)->UnitType), 999);
    EXPECT_EQ(level.Automation.Find(6)->CardId, 3);
    // A Num left out of the sheet reads as null text and does not fail the load.
    EXPECT_TRUE(level.Info.Find(3)->Reward.Num.IsNull());
}

TEST(TableReading, ProgressRewardMayBeAbsentAndArraysTakeTheSheetLength) {
    // Progress entry 0 has no ProgressReward and entry 1 has one, so the optional must be empty
    // for the first and filled for the second.
    auto buildings = test::BuildTable<TbBuildingMould>(
        R"([{"Id":1,"Type":5,"BuildingName":"Beryl shaft",)"
        R"("BuildingIcon":{"IconAtlas":"a","IconName":"b"},"ProduceTime":10,"BasicProduction":"1.5K",)"
        R"("LevelProgress":[[0,{"ProgressLv":1,"ProductionBonus":0,"BonusAll":"1"}],)"
        R"([1,{"ProgressLv":10,"ProductionBonus":0,"BonusAll":"2","ProgressReward":{"Type":2,"Subtype":0,"Num":"5"}}]]}])");
    const BuildingMould& shaft = *buildings->Get(1);
    EXPECT_EQ(shaft.Type, BuildingType::Beryl);
    EXPECT_FALSE(shaft.LevelProgress.Find(0)->ProgressReward.has_value());
    ASSERT_TRUE(shaft.LevelProgress.Find(1)->ProgressReward.has_value());
    EXPECT_EQ(shaft.LevelProgress.Find(1)->ProgressReward->Num.Str(), "5");

    // The raw string needs the j delimiter because "A()" contains a parenthesis followed by a
    // quote, which would end a plain one early. The outer TaskInfo holds one stage, whose own
    // TaskInfo lists two weighted entries.
    auto tasks = test::BuildTable<TbDailyTask>(R"j([{"LevelMin":1,"LevelMax":9,"ProgressInfo":[],"TaskInfo":[
        {"TaskStage":1,"TaskOrder":1,"TaskReward":{"Type":1,"Subtype":0,"Num":"1"},"TaskPoint":1,
         "TaskInfo":[{"TaskParam":"A()","Weight":1},{"TaskParam":"B()","Weight":2}],"TaskEventReward":[]}]}])j");
    const DailyTaskInfo& stage = tasks->Get(1)->TaskInfo.at(0);
    EXPECT_EQ(stage.TaskInfo.size(), 2u);
    EXPECT_EQ(stage.TaskInfo[1].TaskParam.Str(), "B()");
    EXPECT_TRUE(stage.TaskEventReward.empty());
}

TEST(TableReading, KeysOfEveryKind) {
    // Rows are keyed by enumeration here: 100 is found as Mortar and 0 as Foundry, so a zero key
    // counts as present. GetOrDefault returns nullptr for Amber, which has no row.
    auto costs = test::BuildTable<TbBuildingLevelUp>(
        R"([{"Type":100,"LevelInfo":[{"Level":0,"CoinCost":"10"}]},{"Type":0,"LevelInfo":[]}])");
    EXPECT_EQ(costs->Get(BuildingType::Mortar)->LevelInfo.at(0).CoinCost.Str(), "10");
    EXPECT_NE(costs->GetOrDefault(BuildingType::Foundry), nullptr);
    EXPECT_EQ(costs->GetOrDefault(BuildingType::Amber), nullptr);

    // This table is keyed by text, so the enumeration value is turned into its name for the
    // lookup.
    auto goods = test::BuildTable<TbStoreGoods>(
        R"([{"Id":"PIGGY_BANK","GoodsType":3,"EventPageShow":false,)"
        R"("HomePageShow":false,"Mount":4.99,"ExchangeCost":{"Type":-1,"Subtype":0,"Num":"0"},"RewardMould":[],)"
        R"("ExtraReward":[],"IconId":{"IconAtlas":"Icons","IconName":"pig"},"LimitTimes":1,"EndTime":0,"RechargeId":0}])");
    EXPECT_EQ(goods->Get(EnumName(StoreGoodsId::PIGGY_BANK))->GoodsType, TopUpGoodsType::EventPack);

    // Here the key is a plain int, so the enumeration value is cast: FunPiggyBank finds the row
    // with Id 16.
    auto opens =
        test::BuildTable<TbFunctionOpen>(R"j([{"Id":16,"Name":"Piggy","Unlocked_Cond":"Main_Unlocked(3)",)j"
                                         R"("Trigger_Cond":"x","Icon":{"IconAtlas":"a","IconName":"b"}}])");
    EXPECT_EQ(opens->Get(static_cast<int>(FunOpenItem::FunPiggyBank))->UnlockedCond.Str(),
              "Main_Unlocked(3)");
}

TEST(TableReading, ConstantsTableOffersEveryFieldAsAProperty) {
    auto tables = test::BuildTables(test::MinimalSheets());
    const TbDataConfig& constants = *tables->TbDataConfig();
    EXPECT_EQ(constants.NewbieGoldNum(), 100);
    EXPECT_EQ(constants.ZombieLimitNum(), 20);
    EXPECT_FLOAT_EQ(constants.AdProductionRate(), 2.0f);  // written as the integer 2
    EXPECT_EQ(constants.OfflineTimeLimit(), 7200);
    EXPECT_EQ(constants.PiggyBankFinalGem(), 500);
    EXPECT_EQ(constants.OfflineReloginCd(), 600);
    const std::string text = constants.Data()->ToString();
    // rfind with position 0 only matches at the start, so this is a prefix test. Together with the
    // ending it pins the first two fields and the last one to sheet order, under the names without
    // underscores.
    EXPECT_EQ(text.rfind("{ NewbieGoldNum:100,MortarCapsuleNum:0,", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(",OfflineReloginCd:600,}")) << text;
}

TEST(TableReading, ByteOrderMarkIsSkipped) {
    test::SheetSet sheets = test::MinimalSheets();
    // The three bytes EF BB BF come before the opening bracket, where a JSON parser expects a
    // value. The other sheets stay minimal, so a failure points at this one.
    sheets["GSystem_TbWheelFortune"] = "\xEF\xBB\xBF[{\"LevelMin\":1,\"LevelMax\":5,\"RandomRewardId\":7}]";
    auto tables = test::BuildTables(sheets);
    EXPECT_EQ(tables->TbWheelFortune()->Get(1)->RandomRewardId, 7);
}

}  // namespace
}  // namespace ore

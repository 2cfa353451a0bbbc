// The twelve repositories of the save: first-start seeds, the exact stored JSON of each, a restart reading
// every record back, and a corrupt stored text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyRepo.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// Pins down the saved form of the game: which repositories are seeded and written on a first
// start, the exact JSON text of their records, and what a restart reads back from it. Stored text
// is mostly compared as a whole string, so a renamed, reordered or added member fails a test, just
// as it would alter existing saves. CommonRepo stores its seed on the first read, while others
// seed in memory and leave the store alone. The last tests start from damaged or incomplete text
// and check what is kept and what is seeded.
constexpr const char* kCommonSeed =
    R"({"LastServerTime":1700000000,"IsAdsFree":false,"IsPiggyGemsBuy":false,"InstallVersion":"1.2.0",)"
    R"("Version":"1.2.0","TotalGameLength":0.0,"TotalLoginTimes":0,)"
    R"("PlayerUuid":"0f8fad5b-d9cb-469f-a165-70867728950e","RegistrationTime":1700000000,"LastOnlineDays":0,)"
    R"("OnlineLength":0.0,"OnlineLengthMinutes":0,"SettingsSoundOn":true,"SettingsVibrationOn":true})";

TEST_F(StateTest, FirstStartSeedsCommonRepoOnceAndLeavesTheRestAbsent) {
    EXPECT_FALSE(plat::Prefs::HasKey("CommonRepo"));
    EXPECT_FALSE(CommonRepo::IsLevelGiftBuy());  // the first read seeds and saves
    EXPECT_EQ(Stored("CommonRepo"), kCommonSeed);
    // StoreUrl and the gift flag are not in the seed. Their reads answer with an empty text and
    // false, and the comparison below shows that they add no member.
    EXPECT_EQ(CommonRepo::StoreUrl(), "");
    EXPECT_TRUE(CommonRepo::SettingsSoundOn());
    EXPECT_EQ(CommonRepo::PackageName(), "orefall.test");
    EXPECT_EQ(Stored("CommonRepo"), kCommonSeed);

    // Other repositories seed in memory without writing.
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStart);
    // -1 stands for no chapter, since 0 is a valid one.
    EXPECT_EQ(ShopRepo::Main().ChestChapter, -1);
    EXPECT_EQ(CurrencyRepo::Instance().GetCurrencyText(CurrencyRepo::GoldCoins), "120");
    EXPECT_FALSE(plat::Prefs::HasKey("InGameRepo"));
    EXPECT_FALSE(plat::Prefs::HasKey("ShopRepo"));
    EXPECT_FALSE(plat::Prefs::HasKey("CurrencyRepo"));
}

TEST_F(StateTest, RegistrationDaysAndVersionsAcrossAnUpdate) {
    // This read fixes the registration time at kStart. Without it the seeding would happen after
    // the clock had moved, and the day count would start there.
    CommonRepo::Version();
    clock->AdvanceSeconds(86399);
    // Days are whole periods of 86400 s since registration: 86399 s still give 0, one second more
    // gives 1.
    EXPECT_EQ(CommonRepo::DaySinceRegistration(), 0);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(CommonRepo::DaySinceRegistration(), 1);
    EXPECT_EQ(CommonRepo::TimeSinceRegistration(), 86400);

    version = "1.3.0";
    Restart();
    EXPECT_EQ(CommonRepo::Version(), "1.3.0");
    // The new version replaces Version, but InstallVersion keeps the value seeded on the first
    // start.
    EXPECT_EQ(CommonRepo::InstallVersion(), "1.2.0");
    EXPECT_EQ(nlohmann::json::parse(Stored("CommonRepo"))["Version"], "1.3.0");  // stored at start
}

TEST_F(StateTest, PaidFlagsAreStoredAtOnce) {
    CommonRepo::Version();
    now = 2;  // within the interval: ordinary keys wait
    CommonRepo::Instance().SetValue(CommonRepo::Keys::TotalLoginTimes, int32_t{4});
    // The change is held in memory only, so the store still shows the seeded 0. This is the
    // contrast for the flags below, which reach the store at the same clock reading without a call
    // to Save.
    EXPECT_EQ(nlohmann::json::parse(Stored("CommonRepo"))["TotalLoginTimes"], 0);
    for (const char* key : {CommonRepo::Keys::IsAdsFree, CommonRepo::Keys::IsPiggyGemsBuy,
                            CommonRepo::Keys::IsLevelGiftBuy, CommonRepo::Keys::IsDoubleProfitCard}) {
        CommonRepo::Instance().SetValue(key, true);
        EXPECT_EQ(nlohmann::json::parse(Stored("CommonRepo"))[key], true) << key;
    }
}

// Every repository filled with representative records: the exact stored text, and the same content after a
// restart.
TEST_F(StateTest, GoldenTextOfEveryRepositoryAndRestart) {
    CommonRepo::Version();
    auto& common = CommonRepo::Instance();
    common.SetValue(CommonRepo::Keys::StoreUrl, std::string("https://example.org/s"));
    // StoreUrl is an ordinary key, so it needs an explicit save to be in the store for certain.
    common.Save();
    auto& currency = CurrencyRepo::Instance();
    currency.SetValue(CurrencyRepo::GoldCoins, std::string("1.234567M"));
    currency.SetValue(CurrencyRepo::Gems, std::string("1200"));
    currency.SetValue(CurrencyRepo::PiggyGems, std::string("0"));
    currency.Save();

    InGameData main;
    main.CurrentLv = 3;
    // The largest 32-bit value, to show that the counter is stored and read back without loss.
    main.SummonCnt = 2147483647;
    main.OfflineTs = 1700000123;
    main.CannonDelta = 0.5f;
    // The repository keeps a negative as it is; raising it to zero is left to the store model.
    main.RemainFreeChestTimes = -3;
    InGameRepo::Instance().SetAndSave("Main", main);
    ShopRepo::Instance().SetAndSave("Main", ShopData{2});
    // Level 0 with experience 3 is the mixed case: the golden text shows DisplayLv 1 and IsFound
    // true, so experience alone is enough to be found.
    CardRepo::Instance().SetAndSave(101, CardData{101, 0, 3, false, false});
    PropRepo::Instance().SetAndSave(201, std::make_shared<PropData>(PropData{201, 3}));
    GoodsRepo::Instance().SetAndSave("TURN_OFF_ADS", GoodsData{"TURN_OFF_ADS", 0, -1, 0, 0});
    GoodsRepo::Instance().SetAndSave("chest_1", GoodsData{"chest_1", 2, 2, 0, 1700086400});
    StorePackageRepo::Instance().SetAndSave("LEVEL_PACK_5", StorePackageData{"LEVEL_PACK_5", 1700086400, 1});
    AccuDrawRepo::Instance().SetAndSave("r1", AccuDrawData{"r1", 2});
    GuideRepo::Instance().SetAndSave("1001", GuideData{"1001", 3});
    SceneBuildingRepo::Instance().SetAndSave(
        7, SceneBuildingInfo{true, true, 12, 7, LevelUnitType::Foundry, 0, 0, false});
    auto cell = std::make_shared<SceneGridInfo>();
    cell->RawInfo = "0,-1";
    cell->Id = 3;
    cell->UType = LevelUnitType::Zombie;
    cell->SKey = "Zombie_3";
    // Does not fit in 32 bits, so HP has to stay a 64-bit value on the way to the text and back.
    cell->HP = 9'000'000'000;
    // The coordinates are stored in the record as CX, CY and CZ and have to agree with the key it
    // is saved under, here 0_3,2.
    cell->SetCoords({0, 3, 2});
    SceneGridRepo::Instance().Set("0_3,2", cell);
    // This one save writes both cells, as the first was set without saving. The null is a real
    // entry and appears as null in the text.
    SceneGridRepo::Instance().SetAndSave("0_4,1", nullptr);

    // Enumerators are stored as numbers, for example 102 for Foundry and 5 for Zombie, so
    // renumbering one breaks existing saves as well as this table. Unset texts such as OKey appear
    // as null and are not left out.
    const std::pair<const char*, const char*> golden[] = {
        {"CurrencyRepo", R"({"GoldCoins":"1.234567M","Gems":"1200","PiggyGems":"0"})"},
        {"InGameRepo",
         R"({"Main":{"CurrentChapter":0,"CurrentLv":3,"CurrentSegment":0,"SummonCnt":2147483647,)"
         R"("CannonDeliveryCnt":0,"OfflineTs":1700000123,"CannonDeliveryClaimTs":0,"CannonDeliveryResetTs":0,)"
         R"("IncomeAdvertiseTs":0,"WheelFreeCnt":0,"WheelFreeTs":0,"WheelAdsCnt":0,"WheelAdsTs":0,)"
         R"("FreeChestTimeTs":0,"RemainFreeChestTimes":-3,"CannonDelta":0.5}})"},
        {"ShopRepo", R"({"Main":{"ChestChapter":2}})"},
        {"CardRepo",
         R"({"101":{"Id":101,"Lv":0,"Exp":3,"IsShow":false,"CanLvUp":false,"DisplayLv":1,"IsFound":true}})"},
        {"PropRepo", R"({"201":{"Id":201,"Num":3}})"},
        {"GoodsRepo",
         R"({"TURN_OFF_ADS":{"Id":"TURN_OFF_ADS","LimitTimes":0,"ChestId":-1,"ChestGoodsId":0,"EndTime":0},)"
         R"("chest_1":{"Id":"chest_1","LimitTimes":2,"ChestId":2,"ChestGoodsId":0,"EndTime":1700086400}})"},
        {"StorePackageRepo",
         R"({"LEVEL_PACK_5":{"GoodsId":"LEVEL_PACK_5","EndTs":1700086400,"RemainingBuyCnt":1}})"},
        {"AccuDrawRepo", R"({"r1":{"Id":"r1","Count":2}})"},
        {"GuideRepo", R"({"1001":{"GroupId":"1001","StepIndex":3}})"},
        {"SceneBuildingRepo",
         R"({"7":{"IsInitialized":true,"IsUnlocked":true,"Id":12,"SubId":7,"UnitType":102,"UnitLv":0,)"
         R"("UnitRank":0,"IsAuto":false}})"},
        {"SceneGridRepo",
         R"({"0_3,2":{"RawInfo":"0,-1","Id":3,"SId":0,"UType":5,"RType":0,"RSType":0,"RNum":null,)"
         R"("SKey":"Zombie_3","OKey":null,"TId":0,"HP":9000000000,"IsDestroyed":false,"IsExpress":false,)"
         R"("CX":0,"CY":3,"CZ":2},"0_4,1":null})"},
    };
    for (const auto& [key, text] : golden) EXPECT_EQ(Stored(key), text) << key;
    // CommonRepo is checked for one member instead of its full text, because its seed is compared
    // whole in the first-start test.
    const std::string commonText = Stored("CommonRepo");
    EXPECT_NE(commonText.find(R"("StoreUrl":"https://example.org/s")"), std::string::npos);

    Restart();
    EXPECT_EQ(CommonRepo::StoreUrl(), "https://example.org/s");
    EXPECT_EQ(CommonRepo::RegistrationTime(), kStart);
    // The local copies of the records outlive the restart and serve as the reference for what is
    // loaded.
    EXPECT_TRUE(RecordEquals(InGameRepo::Main(), main));
    EXPECT_EQ(ShopRepo::Main().ChestChapter, 2);
    EXPECT_TRUE(RecordEquals(CardRepo::Instance().Get(101), CardData{101, 0, 3, false, false}));
    EXPECT_EQ(PropRepo::Instance().Get(201)->Num, 3);
    EXPECT_EQ(GoodsRepo::Instance().Get("chest_1").EndTime, 1700086400);
    EXPECT_EQ(StorePackageRepo::Instance().Get("LEVEL_PACK_5").RemainingBuyCnt, 1);
    EXPECT_EQ(AccuDrawRepo::Instance().Get("r1").Count, 2);
    EXPECT_EQ(GuideRepo::Instance().Get("1001").StepIndex, 3);
    EXPECT_EQ(SceneBuildingRepo::Instance().Get(7).UnitType, LevelUnitType::Foundry);
    auto& grid = SceneGridRepo::Instance();
    EXPECT_TRUE(RecordEquals(*grid.Get("0_3,2"), *cell));
    // The null cell must come back as present but empty, which differs from the cell that was
    // never saved.
    EXPECT_TRUE(grid.Contains("0_4,1"));
    EXPECT_EQ(grid.Get("0_4,1"), nullptr);
    EXPECT_FALSE(grid.Contains("0_5,1"));
    // Re-saving what was read gives the same text, byte for byte.
    for (const auto& [key, text] : golden) {
        (void)text;
        const std::string before = Stored(key);
        // The repositories re-saved here cover scalar texts, a record with a float and a negative,
        // and a grid with a null entry.
        if (std::string(key) == "CurrencyRepo") CurrencyRepo::Instance().Save();
        if (std::string(key) == "SceneGridRepo") grid.Save();
        if (std::string(key) == "InGameRepo") InGameRepo::Instance().Save();
        EXPECT_EQ(Stored(key), before) << key;
    }
}

TEST_F(StateTest, CorruptStoredTextIsKeptAsABackupAndTheGameGoesOn) {
    // Two kinds of damage are used: this text is valid JSON with the wrong type for a number, the
    // other does not parse at all. Both must end in a backup and a fresh seed.
    const std::string broken = R"({"Main":{"CurrentLv":"three"}})";
    plat::Prefs::SetString("InGameRepo", broken);
    plat::Prefs::SetString("CommonRepo", "{not json");
    // Capturing has to start before the first read, because the load and its error message happen
    // there.
    plat::LogCapture log;
    EXPECT_EQ(InGameRepo::Main().CurrentLv, 0);  // seeded as on a first start
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStart);
    EXPECT_EQ(CommonRepo::PlayerUuid(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "InGameRepo"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "CommonRepo"));
    // The backup key is the repository name, this marker and the current time in seconds, so
    // InGameRepo becomes InGameRepo.corrupt.1700000000.
    const std::string suffix = ".corrupt." + std::to_string(kStart);
    EXPECT_EQ(Stored("InGameRepo" + suffix), broken);
    EXPECT_EQ(Stored("CommonRepo" + suffix), "{not json");
    EXPECT_EQ(Stored("CommonRepo"), kCommonSeed);  // the seed was stored afresh

    // The backup survives later saves and restarts.
    InGameRepo::Instance().Save();
    Restart();
    EXPECT_EQ(Stored("InGameRepo" + suffix), broken);
    EXPECT_EQ(InGameRepo::Main().OfflineTs, kStart);
}

TEST_F(StateTest, AStoreLackingACurrencyKeyReadsItsSeedWithoutWritingIt) {
    plat::Prefs::SetString("CurrencyRepo", R"({"GoldCoins":"5K"})");
    auto& repo = CurrencyRepo::Instance();
    EXPECT_EQ(repo.GetCurrencyText(CurrencyRepo::GoldCoins), "5K");
    // Only the missing keys fall back to their seed: the stored gold stays at 5K and is not reset
    // to 120.
    EXPECT_EQ(repo.GetCurrencyText(CurrencyRepo::Gems), "0");
    EXPECT_EQ(repo.GetCurrencyText(CurrencyRepo::PiggyGems), "0");
    EXPECT_EQ(Stored("CurrencyRepo"), R"({"GoldCoins":"5K"})");
}

}  // namespace
}  // namespace ore::test

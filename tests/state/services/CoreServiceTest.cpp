// The start-up rules: promotion popups and piggy-bank grants bound to progress events, the settings applied;
// and the game's value functions read through the models.
#include <gtest/gtest.h>

#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/services/CoreService.hpp"
#include "state/services/OfflineService.hpp"
#include "tests/state/support/FakeServices.hpp"
#include "tests/state/support/GameStateFixture.hpp"

namespace ore {
namespace {

// Runs the start-up service against fake screens and checks what its event bindings do. A test
// calls Initialize to bind the popups and grants, raises a call string through DataFuncService,
// then reads the result from the pushed screen names, the event bus or the models. Bindings and
// screens are shared state, so the fixture resets the service singletons and installs new fake
// screens around each test. The closing test needs no game state and checks the call strings in
// the shipped tables instead.
class CoreServiceTest : public test::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        screens = std::make_shared<test::FakeServiceScreens>();
        ServiceScreens::Set(screens);
        plat::ArchSingleton<CoreService>::ResetForTests();
        plat::ArchSingleton<OfflineService>::ResetForTests();
    }
    void TearDown() override {
        // The services and the fake screens are dropped first and the base fixture last, the
        // reverse of SetUp, so the game state outlives what was built on top of it.
        plat::ArchSingleton<CoreService>::ResetForTests();
        plat::ArchSingleton<OfflineService>::ResetForTests();
        ServiceScreens::ResetForTests();
        GameStateTest::TearDown();
    }
    // Runs one call string the way the game raises an event. passIn carries runtime values that
    // the string does not hold, such as a world position and the screen-position flag.
    int32_t Raise(const std::string& call, std::vector<std::any> passIn = {}) {
        return DataFuncService::Instance().Invoke<int32_t>(call, std::move(passIn));
    }
    BNumber PiggyGems() { return RuntimeApp::Instance().GetModel<CurrencyModel>().PiggyGems().Value(); }

    std::shared_ptr<test::FakeServiceScreens> screens;
};

TEST_F(CoreServiceTest, PromotionsQueueOncePerRaiseUnlessOwned) {
    CoreService::Instance().Initialize();
    // Ownership is set after Initialize, so this shows that it is read when the event is raised
    // and not when the popup is bound: clearing the flag below brings the same popup back.
    Home().IsAdsFree.Set(true);
    Raise("PassLevel()");  // "TurnOffAds"
    EXPECT_TRUE(screens->pushed.empty()) << testing::PrintToString(screens->pushed);
    Home().IsAdsFree.Set(false);
    Raise("PassLevel()");
    Raise("PassLevel()");
    EXPECT_EQ(screens->pushed, (std::vector<std::string>{"TurnOffAds", "TurnOffAds"}));
    screens->pushed.clear();
    // Two raises but one LevelGift: the argument has to match the bound one, so only one of these
    // levels triggers it.
    Raise("EntryLevel(2)");
    Raise("EntryLevel(3)");
    EXPECT_EQ(screens->pushed, std::vector<std::string>{"LevelGift"});
    screens->pushed.clear();
    Home().IsDoubleProfitCard.Set(true);
    Raise("ActivateMineshafts()", {glm::vec3(1, 2, 3), false});
    EXPECT_TRUE(screens->pushed.empty());
}

TEST_F(CoreServiceTest, LaunchRunsTheOfflineCheck) {
    CoreService::Instance().Initialize();
    Home().CurrentLv.Set(1);
    // The stamp lies 4000 s in the past, and level index 1 is the second level, where offline
    // earnings unlock.
    SeedMain([](InGameData& d) { d.OfflineTs = test::kStartTime - 4000; });
    Raise("Launch()");
    EXPECT_EQ(screens->pushed, std::vector<std::string>{"OffLineProfit"});
    // Leftover building time or banked barrels show that the absence was also simulated, not just
    // that the panel was queued.
    EXPECT_GT(Home().SceneBuildingSkips.Count() + static_cast<size_t>(Home().SceneNormalBarrelSkips.Value()),
              0u);
}

TEST_F(CoreServiceTest, PiggyGemsAreGrantedOnceTheFeatureIsUnlocked) {
    CoreService::Instance().Initialize();
    std::vector<Messages::UIFlyToMsg> flights;
    plat::EventBus::Register<Messages::UIFlyToMsg>([&](const Messages::UIFlyToMsg& m) {
        flights.push_back(m);
        // Finishing the flight at once means that whatever waits for OnComplete has happened
        // before the balance is compared.
        if (m.OnComplete) m.OnComplete();
    });
    const BNumber before = PiggyGems();
    Raise("BreakGate()");  // the piggy bank opens at the second level
    EXPECT_EQ(PiggyGems(), before);
    Home().CurrentLv.Set(1);
    Raise("BreakGate()", {glm::vec3(4, 5, 6), false});
    EXPECT_EQ(PiggyGems() - before, BNumber(5.0));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].StartPos, glm::vec3(4, 5, 6));
    EXPECT_FALSE(flights[0].UseScreenPos);
    // Raised without a position: the zero vector on the screen.
    Raise("WatchAd()");
    // The difference is taken from the first balance, so 9 is the 5 from BreakGate plus 4 from
    // WatchAd.
    EXPECT_EQ(PiggyGems() - before, BNumber(9.0));
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[1].StartPos, glm::vec3(0));
    EXPECT_TRUE(flights[1].UseScreenPos);
}

TEST_F(CoreServiceTest, SettingsAreApplied) {
    // Stored before Initialize, so the muted state can only come from Initialize reading the repo.
    // Vibration is not stored here and counts as on.
    CommonRepo::Instance().SetValue(CommonRepo::Keys::SettingsSoundOn, false);
    CoreService::Instance().Initialize();
    EXPECT_TRUE(screens->muted);
    EXPECT_TRUE(screens->haptics);
    CommonRepo::Instance().SetValue(CommonRepo::Keys::SettingsSoundOn, true);
    CommonRepo::Instance().SetValue(CommonRepo::Keys::SettingsVibrationOn, false);
    CoreService::Instance().SetSound();
    CoreService::Instance().SetVibration();
    EXPECT_FALSE(screens->muted);
    EXPECT_FALSE(screens->haptics);
}

TEST_F(CoreServiceTest, GameValueFunctionsReadTheModels) {
    DataFuncService& f = DataFuncService::Instance();
    // The argument counts levels from one while CurrentLv counts from zero, so index 1 satisfies
    // level 2.
    EXPECT_FALSE(f.Invoke<bool>("Main_Unlocked(2)"));
    Home().CurrentLv.Set(1);
    EXPECT_TRUE(f.Invoke<bool>("Main_Unlocked(2)"));
    EXPECT_TRUE(f.Invoke<bool>("AdsFreeNotClaimed()"));
    Home().IsAdsFree.Set(true);
    EXPECT_FALSE(f.Invoke<bool>("AdsFreeNotClaimed()"));
    Home().IsPiggyGemsBuy.Set(true);
    EXPECT_FALSE(f.Invoke<bool>("PiggyGemsNotClaimed()"));
    EXPECT_EQ(f.Invoke<std::string>("FunOpenDesc(9)"), "Unlocks at level 2.");
    EXPECT_FALSE(f.Invoke<std::string>("ResourceDesc(6, 201)").empty());

    // The level pack: on while unsold and not past its end (a day from the first look when never stored).
    EXPECT_TRUE(f.Invoke<bool>("LevelGiftNotClaimed()"));
    // This record and the next share an end 10 s ahead and differ only in the last field, so that
    // field alone turns the answer from false to true.
    StorePackageRepo::Instance().Set("LEVEL_PACK_5",
                                     StorePackageData{"LEVEL_PACK_5", test::kStartTime + 10, 0});
    EXPECT_FALSE(f.Invoke<bool>("LevelGiftNotClaimed()"));
    StorePackageRepo::Instance().Set("LEVEL_PACK_5",
                                     StorePackageData{"LEVEL_PACK_5", test::kStartTime + 10, 1});
    EXPECT_TRUE(f.Invoke<bool>("LevelGiftNotClaimed()"));
    // One second past the stored end. The record is untouched, so expiry is worked out at the time
    // of the call.
    clock->AdvanceSeconds(11);
    EXPECT_FALSE(f.Invoke<bool>("LevelGiftNotClaimed()"));
}

TEST(ShippedCallStrings, EveryConditionAndEventOfTheTablesChecks) {
    test::UseShippedTables();
    auto tables = Benrow::Tables();
    for (const auto& row : tables->TbFunctionOpen()->DataList()) {
        EXPECT_EQ(DataFuncService::CheckCallString(row->UnlockedCond.Str(), DataFuncKind::Condition),
                  std::nullopt);
        // A row may leave its trigger empty, and such a row is skipped. The unlock condition has
        // no such exception and must pass in every row.
        if (!row->TriggerCond.empty()) {
            EXPECT_EQ(DataFuncService::CheckCallString(row->TriggerCond.Str(), DataFuncKind::Event),
                      std::nullopt);
        }
    }
    for (const auto& row : tables->TbFunctionPublicity()->DataList()) {
        EXPECT_EQ(DataFuncService::CheckCallString(row->ShowChance.Str(), DataFuncKind::Event), std::nullopt);
    }
    for (const auto& row : tables->TbPiggyBank()->DataList()) {
        EXPECT_EQ(DataFuncService::CheckCallString(row->TriggerCond.Str(), DataFuncKind::Event),
                  std::nullopt);
    }
}

}  // namespace
}  // namespace ore

// RuntimeApp and the currency, prop and store models over the real store.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/CurrencyRepo.hpp"
#include "state/PropModel.hpp"
#include "state/HomeModel.hpp"
#include "state/StoreModel.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

std::string Currency(const char* key) { return nlohmann::json::parse(plat::Prefs::GetString("CurrencyRepo"))[key]; }

TEST_F(StateTest, CurrencyChangesAreStoredAtOnceAndLosslessly) {
    auto& currency = RuntimeApp::Instance().GetModel<CurrencyModel>();
    EXPECT_EQ(currency.GoldCoins().Value(), BNumber::FromValue(120));
    currency.GoldCoins().Set(BNumber::FromValue(120));  // equal: nothing written
    EXPECT_FALSE(plat::Prefs::HasKey("CurrencyRepo"));

    currency.GoldCoins().Set(BNumber::FromValue(1234567));
    EXPECT_EQ(Currency("GoldCoins"), "1.234567M");
    currency.Gems().Set(BNumber::FromValue(1.5));
    EXPECT_EQ(Currency("Gems"), "2");
    currency.Gems().Set(BNumber::FromValue(1500));
    EXPECT_EQ(Currency("Gems"), "1500");
    currency.PiggyGems().Set(BNumber::FromValue(42));
    EXPECT_EQ(Currency("PiggyGems"), "42");

    Restart();
    auto& again = RuntimeApp::Instance().GetModel<CurrencyModel>();
    EXPECT_EQ(again.GoldCoins().Value(), BNumber::FromValue(1234567));
    EXPECT_EQ(again.Gems().Value(), BNumber::FromValue(1500));
}

TEST_F(StateTest, PropPropertiesStoreThroughTheRepositoryAndReadBack) {
    PropHandler::Instance().ChangeProp(202, 4, true);
    PropHandler::Instance().ChangeProp(101, 3, true);
    auto& props = RuntimeApp::Instance().GetModel<PropModel>();
    EXPECT_EQ(props.SpeedItem2().Value(), 4);
    EXPECT_EQ(props.ElexirGreenItem().Value(), 3);
    EXPECT_EQ(props.SpeedItem2().PropItem, 202);

    std::vector<int64_t> heard;
    props.SpeedItem2().Register([&](const int64_t& v) { heard.push_back(v); });
    props.ElexirGreenItem().Register([&](const int64_t& v) { heard.push_back(-v); });
    now = 1;
    props.SpeedItem2().Set(7);
    EXPECT_EQ(nlohmann::json::parse(Stored("PropRepo"))["202"]["Num"], 7);
    EXPECT_EQ(props.SpeedItem2().Value(), 7);
    // A refused decrease keeps the count and tells nobody.
    props.ElexirGreenItem().Set(-2);
    EXPECT_EQ(props.ElexirGreenItem().Value(), 3);
    EXPECT_EQ(PropHandler::Instance().GetProp(101)->Num, 3);
    EXPECT_EQ(heard, (std::vector<int64_t>{7}));
}

TEST_F(StateTest, StoreModelLoadsNegativesAsZeroAndWritesEachFieldIntoMain) {
    InGameData main;
    main.FreeChestTimeTs = -5;
    main.RemainFreeChestTimes = -3;
    main.CurrentLv = 4;
    InGameRepo::Instance().SetAndSave("Main", main);
    auto& store = RuntimeApp::Instance().GetModel<StoreModel>();
    EXPECT_EQ(store.FreeChestTimeTs().Value(), 0);
    EXPECT_EQ(store.RemainFreeChestTimes().Value(), 0);
    EXPECT_EQ(nlohmann::json::parse(Stored("InGameRepo"))["Main"]["RemainFreeChestTimes"], -3);
    EXPECT_EQ(store.GoodsRemainTimeTs().Count(), 0u);

    now = 1;
    store.FreeChestTimeTs().Set(kStart + 60);
    store.RemainFreeChestTimes().Set(2);
    const auto stored = nlohmann::json::parse(Stored("InGameRepo"))["Main"];
    EXPECT_EQ(stored["FreeChestTimeTs"], kStart + 60);
    EXPECT_EQ(stored["RemainFreeChestTimes"], 2);
    EXPECT_EQ(stored["CurrentLv"], 4);
}

TEST_F(StateTest, RuntimeAppIsOneArchitectureWithTheFourModels) {
    auto& app = RuntimeApp::Instance();
    EXPECT_EQ(&RuntimeApp::BridgeInterface(), &app);
    EXPECT_NO_THROW(app.GetModel<HomeModel>());
    EXPECT_NO_THROW(app.GetModel<CurrencyModel>());
    EXPECT_NO_THROW(app.GetModel<PropModel>());
    EXPECT_NO_THROW(app.GetModel<StoreModel>());
    EXPECT_EQ(&RuntimeApp::Instance(), &app);
    struct Probe : RuntimeAppAccess {};
    EXPECT_EQ(&Probe{}.GetModel<CurrencyModel>(), &app.GetModel<CurrencyModel>());
}

TEST_F(StateTest, LoginSuccessStoresTheServerTimeAndMovesTheClock) {
    CommonRepo::Version();
    NetworkServices::InstallServerTimeSource();
    LoginReply reply;
    reply.ServerTime = kStart + 3600;
    reply.Config = LoginClientConfig{"https://s", "https://p", "https://a"};
    NetworkServices::ApplyLoginSuccess(reply);
    EXPECT_EQ(GT::ServerTimeOffset(), 3600);
    EXPECT_EQ(GT::Now(), kStart + 3600);
    const auto stored = nlohmann::json::parse(Stored("CommonRepo"));
    EXPECT_EQ(stored["LastServerTime"], kStart + 3600);
    EXPECT_EQ(stored["PrivacyPolicyUrl"], "https://p");

    bool failed = false;
    auto login = NetworkServices::NewLogin();
    login->OnError = [&](const std::string&) { failed = true; };
    login->Send();
    EXPECT_TRUE(failed);
}

TEST_F(StateTest, NeighbourServicesHaveQuietDefaults) {
    TutorialServices::TempStorage().SetTempBool("Merge", true);
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("Merge"));
    EXPECT_FALSE(TutorialServices::TempStorage().GetTempBool("OpenBarrel_1"));
    EXPECT_FALSE(AdsServices::AdMediation().IsRewardedAdReady());
    EXPECT_NO_THROW(AdsServices::Analytics().CheckSummon(3));
}

}  // namespace
}  // namespace ore::test

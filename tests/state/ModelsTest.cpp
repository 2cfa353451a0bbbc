// RuntimeApp and the currency, prop and store models over the real store.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DelayedActions.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/CurrencyRepo.hpp"
#include "state/HomeModel.hpp"
#include "state/PropModel.hpp"
#include "state/StoreModel.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// Checks that the model properties obtained from RuntimeApp agree with the repositories below
// them: a Set shows up in the stored JSON, and a model fetched after Restart reads the same value
// back. Changes that must not wait for the write-back interval are made at a time of 1 second,
// where an ordinary change would stay pending. The login tests then follow a reply through
// NetworkServices into CommonRepo and the game clock, and run the offline failure through the
// delayed actions. The currency helper parses the stored text, so it needs a currency write before
// it is called.
std::string Currency(const char* key) {
    return nlohmann::json::parse(plat::Prefs::GetString("CurrencyRepo"))[key];
}

TEST_F(StateTest, CurrencyChangesAreStoredAtOnceAndLosslessly) {
    auto& currency = RuntimeApp::Instance().GetModel<CurrencyModel>();
    // 120 is the seeded amount. Setting the same value again is no change, so the key does not
    // even appear in the store.
    EXPECT_EQ(currency.GoldCoins().Value(), BNumber::FromValue(120));
    currency.GoldCoins().Set(BNumber::FromValue(120));  // equal: nothing written
    EXPECT_FALSE(plat::Prefs::HasKey("CurrencyRepo"));

    currency.GoldCoins().Set(BNumber::FromValue(1234567));
    // Gold is stored as scaled text that keeps its digits: 1234567 becomes 1.234567M and reads
    // back as the same number.
    EXPECT_EQ(Currency("GoldCoins"), "1.234567M");
    currency.Gems().Set(BNumber::FromValue(1.5));
    // Gems are rounded to a whole number and written as plain digits, so 1.5 is stored as 2, and
    // 1500 is not shortened to a scaled form.
    EXPECT_EQ(Currency("Gems"), "2");
    currency.Gems().Set(BNumber::FromValue(1500));
    EXPECT_EQ(Currency("Gems"), "1500");
    currency.PiggyGems().Set(BNumber::FromValue(42));
    EXPECT_EQ(Currency("PiggyGems"), "42");

    Restart();
    // The model is fetched again because the restart comes between; the values must now come from
    // the stored text.
    auto& again = RuntimeApp::Instance().GetModel<CurrencyModel>();
    EXPECT_EQ(again.GoldCoins().Value(), BNumber::FromValue(1234567));
    EXPECT_EQ(again.Gems().Value(), BNumber::FromValue(1500));
}

TEST_F(StateTest, GemsAreWholeInMemoryAsInTheStore) {
    auto& gems = RuntimeApp::Instance().GetModel<CurrencyModel>().Gems();
    int heard = 0;
    gems.Register([&](const BNumber&) { ++heard; });
    gems.Set(BNumber::FromValue(160.14));
    // Rounding happens before the value is held, so memory and store both have 160 and the
    // listener is told once.
    EXPECT_EQ(gems.Value(), BNumber::FromValue(160));
    EXPECT_EQ(Currency("Gems"), "160");
    EXPECT_EQ(heard, 1);
    gems.Set(BNumber::FromValue(160.3));  // rounds to the held value: nothing changes
    EXPECT_EQ(heard, 1);
    // 160 - 8.77 is 151.23, which is held as 151. Without rounding in memory, the fraction would
    // be lost at the next restart and the two values would differ.
    gems.Set(gems.Value() - BNumber::FromValue(8.77));
    EXPECT_EQ(gems.Value(), BNumber::FromValue(151));
    EXPECT_EQ(Currency("Gems"), "151");
    Restart();
    EXPECT_EQ(RuntimeApp::Instance().GetModel<CurrencyModel>().Gems().Value(), BNumber::FromValue(151));
}

TEST_F(StateTest, PropPropertiesStoreThroughTheRepositoryAndReadBack) {
    // Both counts are saved through the handler before the model is fetched, so the properties
    // must take their first value from the repository.
    PropHandler::Instance().ChangeProp(202, 4, true);
    PropHandler::Instance().ChangeProp(101, 3, true);
    auto& props = RuntimeApp::Instance().GetModel<PropModel>();
    EXPECT_EQ(props.SpeedItem2().Value(), 4);
    EXPECT_EQ(props.ElexirGreenItem().Value(), 3);
    EXPECT_EQ(props.SpeedItem2().PropItem, 202);

    std::vector<int64_t> heard;
    props.SpeedItem2().Register([&](const int64_t& v) { heard.push_back(v); });
    // The sign is flipped so that one list shows which property spoke: a positive entry comes from
    // SpeedItem2, a notification with a positive count from ElexirGreenItem would be negative.
    props.ElexirGreenItem().Register([&](const int64_t& v) { heard.push_back(-v); });
    // At 1 second an ordinary change would wait, so finding 7 in the store proves that the
    // property saves by itself.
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
    // The record is stored before the model is fetched, because the model reads its starting
    // values from it.
    InGameRepo::Instance().SetAndSave("Main", main);
    auto& store = RuntimeApp::Instance().GetModel<StoreModel>();
    EXPECT_EQ(store.FreeChestTimeTs().Value(), 0);
    EXPECT_EQ(store.RemainFreeChestTimes().Value(), 0);
    // The negative is raised to zero in the model only; loading does not write the correction
    // back, so the store still holds -3.
    EXPECT_EQ(nlohmann::json::parse(Stored("InGameRepo"))["Main"]["RemainFreeChestTimes"], -3);
    EXPECT_EQ(store.GoodsRemainTimeTs().Count(), 0u);

    now = 1;
    store.FreeChestTimeTs().Set(kStart + 60);
    store.RemainFreeChestTimes().Set(2);
    const auto stored = nlohmann::json::parse(Stored("InGameRepo"))["Main"];
    EXPECT_EQ(stored["FreeChestTimeTs"], kStart + 60);
    EXPECT_EQ(stored["RemainFreeChestTimes"], 2);
    // CurrentLv belongs to no property set here. That it is still 4 shows that a property changes
    // its own field in the Main record and does not replace the record.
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
    // The probe is a temporary, but the reference it returns is to the model held by the app, so
    // comparing addresses is valid.
    EXPECT_EQ(&Probe{}.GetModel<CurrencyModel>(), &app.GetModel<CurrencyModel>());
}

TEST_F(StateTest, LoginSuccessStoresTheServerTimeAndMovesTheClock) {
    // Reading the version seeds and saves CommonRepo while the clock still stands at kStart, so
    // the reply updates an existing store.
    CommonRepo::Version();
    NetworkServices::InstallServerTimeSource();
    LoginReply reply;
    reply.ServerTime = kStart + 3600;
    reply.Config = LoginClientConfig{"https://s", "https://p", "https://a"};
    NetworkServices::ApplyLoginSuccess(reply);
    // The local clock is at kStart and the server is one hour ahead, so the offset is 3600 and the
    // game time moves by the same amount.
    EXPECT_EQ(GT::ServerTimeOffset(), 3600);
    EXPECT_EQ(GT::Now(), kStart + 3600);
    const auto stored = nlohmann::json::parse(Stored("CommonRepo"));
    EXPECT_EQ(stored["LastServerTime"], kStart + 3600);
    EXPECT_EQ(stored["PrivacyPolicyUrl"], "https://p");
}

TEST_F(StateTest, LoginReplyWithoutAPositiveServerTimeKeepsTheClock) {
    NetworkServices::InstallServerTimeSource();
    LoginReply reply;
    reply.ServerTime = kStart + 3600;
    NetworkServices::ApplyLoginSuccess(reply);
    ASSERT_EQ(GT::ServerTimeOffset(), 3600);
    // Neither zero nor a negative may be taken as a time: 0 used literally would push the clock
    // back by the whole of kStart. The offset from the earlier good reply and the stored time both
    // stay.
    for (const int64_t bad : {int64_t{0}, int64_t{-5}}) {
        reply.ServerTime = bad;
        NetworkServices::ApplyLoginSuccess(reply);
        EXPECT_EQ(GT::ServerTimeOffset(), 3600) << bad;
        EXPECT_EQ(GT::Now(), kStart + 3600) << bad;
        EXPECT_EQ(nlohmann::json::parse(Stored("CommonRepo"))["LastServerTime"], kStart + 3600) << bad;
    }
}

TEST_F(StateTest, LoginStoresOnlyLinksThatMayBeOpened) {
    LoginReply reply;
    reply.ServerTime = kStart;
    reply.Config = LoginClientConfig{"https://store.example.com/app", "https://example.com/privacy",
                                     "https://example.com/account"};
    NetworkServices::ApplyLoginSuccess(reply);
    reply.Config =
        LoginClientConfig{"javascript:alert(1)", "file:///etc/passwd", "http://example.com/account"};
    // The second reply brings a script link, a file link and a plain http link. Each is refused on
    // its own and the https link stored earlier stays in place; it is not cleared.
    NetworkServices::ApplyLoginSuccess(reply);
    EXPECT_EQ(CommonRepo::StoreUrl(), "https://store.example.com/app");
    EXPECT_EQ(CommonRepo::PrivacyPolicyUrl(), "https://example.com/privacy");
    EXPECT_EQ(CommonRepo::AccountUrl(), "https://example.com/account");
    Restart();
    EXPECT_EQ(CommonRepo::StoreUrl(), "https://store.example.com/app");
    EXPECT_EQ(CommonRepo::AccountUrl(), "https://example.com/account");
}

TEST_F(StateTest, OfflineLoginFailsOnTheNextFrameAndNotAfterItIsDropped) {
    int failures = 0;
    auto login = NetworkServices::NewLogin();
    // The error handler is attached before Send. The failure arrives through the delayed actions,
    // so RunDue plays the part of the next frame here.
    login->OnError = [&](const std::string& error) {
        EXPECT_EQ(error, "offline");
        ++failures;
    };
    login->Send();
    EXPECT_EQ(failures, 0);  // never inside Send
    plat::DelayedActions::RunDue();
    EXPECT_EQ(failures, 1);
    // A second run must not report the same failure again.
    plat::DelayedActions::RunDue();
    EXPECT_EQ(failures, 1);

    // The same request object can be sent again after it has failed. It is then destroyed while
    // its answer is still queued, and the count staying at 1 shows that the queued action does not
    // call back.
    login->Send();
    login.reset();  // dropped before it answers: no callback into a dead request
    plat::DelayedActions::RunDue();
    EXPECT_EQ(failures, 1);
}

TEST_F(StateTest, NeighbourServicesHaveQuietDefaults) {
    TutorialServices::TempStorage().SetTempBool("Merge", true);
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("Merge"));
    EXPECT_FALSE(TutorialServices::TempStorage().GetTempBool("OpenBarrel_1"));
    // By default no rewarded ad is ready and analytics calls are accepted without effect on the
    // caller, so game code can run without either service.
    EXPECT_FALSE(AdsServices::AdMediation().IsRewardedAdReady());
    EXPECT_NO_THROW(AdsServices::Analytics().CheckSummon(3));
}

}  // namespace
}  // namespace ore::test

// The home hub, the fly layer and the currency bar over a saved game state: a collected coin flies from where
// it was earned to the bar and is credited when it lands (or at once on focus loss), the bar rolls to the new
// value, and every hub button, tapped through the pointer path, opens its screen or says why it cannot act.
#include "platform/ui/Camera.hpp"
#include "state/CurrencyModel.hpp"
#include "state/PropHandler.hpp"
#include "state/PropModel.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/debug/GMView.hpp"
#include "ui/screen/HomeView.hpp"
#include "ui/screen/UIFXView.hpp"

namespace ore {
namespace {

class HubTest : public test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // Every screen the hub opens that this build does not ship opens as a bare template of its name.
        for (const char* name : {"SettingView", "IncomeBonusView", "SkipAdSlotView", "PiggyBankInfoView",
                                 "LevelGiftAdView", "WheelOfFortuneView", "CardListView", "ShopListView",
                                 "PurchaseAccelerationPropsView", "UseAccelerationPropsView", "GMView"})
            if (!plat::PanelKit::IsRegistered(name)) StandIn(name);
    }
    HomeView* OpenHub() {
        auto* hub = dynamic_cast<HomeView*>(plat::PanelKit::OpenPanel("HomeView", plat::PanelLevel::View));
        fx = dynamic_cast<UIFXView*>(plat::PanelKit::OpenPanel("UIFXView", plat::PanelLevel::Screen));
        Step();
        return hub;
    }
    static std::string Text(const plat::Ref<plat::Label>& l) { return l ? l->text : "<none>"; }
    static std::string Top() {
        std::string s;
        for (plat::UIPanel* p : plat::PanelKit::OpenPanels()) s = p->gameObject()->name();
        return s;
    }
    // Key G pressed in one frame and released in the next, as a keyboard delivers it.
    void PressAndReleaseG() {
        for (auto kind : {plat::PlatformEvent::Kind::KeyDown, plat::PlatformEvent::Kind::KeyUp}) {
            plat::PlatformEvent e;
            e.kind = kind;
            e.key = 'g';
            engine_->InjectEvent(e);
            Step();
        }
    }
    UIFXView* fx = nullptr;
};

TEST_F(HubTest, ACoinFliesFromItsWorldPositionToTheBarIsCreditedOnArrivalAndTheBarRolls) {
    // A main camera looking down at the ground from above, as the game scene has.
    plat::GameObject* camObject = plat::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<plat::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10;
    camObject->transform()->SetPosition({0, 0, -10});
    Currency().GoldCoins().Set(BNumber(1000));
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(fx, nullptr);
    CommonTopHUD* bar = hub->HomeTop->CommonTopHUD.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Text(bar->GoldCoinsTxt), "1,000");

    int landed = 0;
    auto reg =
        plat::EventBus::Register<Messages::UIFlyToCompleteMsg>([&](const Messages::UIFlyToCompleteMsg& m) {
            if (m.Type == ResourceItem::Coin) ++landed;
        });
    CollectResourceCmd collect;
    collect.Type = ResourceItem::Coin;
    collect.Num = "250";
    collect.StartPos = {3, 2, 0};  // right of and above the screen centre
    RuntimeApp::Instance().SendCommand(collect);
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(1000));  // nothing until the coins land
    EXPECT_EQ(PendingGains::Count(), 1u);
    Step(2);
    ASSERT_FALSE(fx->CoinsFlyEffect->ActiveParticles().empty());
    // The first icon starts where the coin lay on screen: right of and above the centre.
    const glm::vec3 first = fx->CoinsFlyEffect->ActiveParticles().front()->transform()->position();
    EXPECT_GT(first.x, 540 + 100);
    EXPECT_GT(first.y, 960 + 50);

    ASSERT_TRUE(StepUntil([&] { return landed == 1; }, 300));
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(1250));
    EXPECT_EQ(PendingGains::Count(), 0u);
    EXPECT_GT(fx->StarBursts(), 0);
    EXPECT_TRUE(CommonTopHUD::IsPunching(bar->GoldCoinsTxt->gameObject()->parent()->transform()));
    // The bar rolls from the old value to the new one over a second, and ends on it exactly.
    Step(6);
    const std::string rolling = Text(bar->GoldCoinsTxt);
    EXPECT_NE(rolling, "1,000");
    EXPECT_NE(rolling, "1,250");
    StepSeconds(1.1f);
    EXPECT_EQ(Text(bar->GoldCoinsTxt), "1,250");
    EXPECT_FALSE(CommonTopHUD::IsPunching(bar->GoldCoinsTxt->gameObject()->parent()->transform()));
}

TEST_F(HubTest, FocusLossMidFlightCreditsAtOnceAndTheLandingCreditsNothingMore) {
    Currency().GoldCoins().Set(BNumber(10));
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    CollectResourceCmd collect;
    collect.Type = ResourceItem::Coin;
    collect.Num = "90";
    collect.StartPos = {540, 400, 0};
    collect.UseScreenPos = true;
    RuntimeApp::Instance().SendCommand(collect);
    Step(5);
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(10));
    engine_->InjectEvent({plat::PlatformEvent::Kind::FocusLost});
    Step();
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(100));
    EXPECT_EQ(PendingGains::Count(), 0u);
    engine_->InjectEvent({plat::PlatformEvent::Kind::FocusGained});
    StepSeconds(3);  // the icons still land
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(100));
    EXPECT_EQ(Text(hub->HomeTop->CommonTopHUD->GoldCoinsTxt), "100");
}

TEST_F(HubTest, TheSummonButtonSummonsAtThePriceAndIsDisabledWithTooLittleGoldOrAtTheUnitLimit) {
    Home().SceneUnitLmtCnt.Set(2);
    Home().SceneUnitCnt.Set(1);
    Currency().GoldCoins().Set(BNumber(1'000'000));
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    auto row = hub->CurrentSummonRow();
    ASSERT_NE(row, nullptr);
    const BNumber price = BNumber::Parse(EffectsService::GetSummonNeedCoin(row->NeedCoin.Str()));
    EXPECT_EQ(Text(hub->Price), price.ToString(true));
    EXPECT_EQ(Text(hub->Level), "LVL " + std::to_string(row->ZombieLevel));
    EXPECT_EQ(Text(hub->HomeTop->CharacterCount), "1/2");

    int fired = 0;
    auto reg =
        plat::EventBus::Register<Messages::CannonFireMsg>([&](const Messages::CannonFireMsg&) { ++fired; });
    Tap(hub->SummonBtn);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Currency().GoldCoins().Value(), BNumber(1'000'000) - price);
    EXPECT_EQ(Home().SummonCnt.Value(), 1);
    EXPECT_EQ(Text(hub->HomeTop->CharacterCount), "2/2");
    // At the limit the count is red and the button no longer acts.
    EXPECT_EQ(hub->HomeTop->CharacterCount->color.r, hub->HomeTop->colorRed.r);
    auto* state = hub->SummonBtn->gameObject()->GetComponent<SpriteSwitchButton>();
    EXPECT_EQ(state->CurrentState(), ButtonState::Disabled);
    Tap(hub->SummonBtn);
    EXPECT_EQ(fired, 1);
    // Room again but too little gold: still disabled, and the price says why in red.
    Home().SceneUnitCnt.Set(0);
    Currency().GoldCoins().Set(BNumber::Zero);
    EXPECT_EQ(state->CurrentState(), ButtonState::Disabled);
    EXPECT_LT(hub->Price->color.g, 0.5f);
    Tap(hub->SummonBtn);
    EXPECT_EQ(fired, 1);
}

TEST_F(HubTest, EachButtonOpensItsScreen) {
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    struct Case {
        plat::Button* button;
        const char* opens;
        plat::PanelLevel level;
    };
    const Case cases[] = {
        {hub->AdsIncomeBtn.Get(), "IncomeBonusView", plat::PanelLevel::View},
        {hub->WheelBtn.Get(), "WheelOfFortuneView", plat::PanelLevel::View},
        {hub->CardActivedButton.Get(), "CardListView", plat::PanelLevel::View},
        {hub->StoreActivedButton.Get(), "ShopListView", plat::PanelLevel::View},
        {hub->HomeTop->PlayerProfileHUDButton.Get(), "SettingView", plat::PanelLevel::View},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        ASSERT_NE(c.button, nullptr);
        ASSERT_TRUE(c.button->gameObject()->activeInHierarchy());
        Tap(c.button->gameObject());
        plat::UIPanel* opened = plat::PanelKit::FindPanel(c.opens);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->level(), c.level);
        plat::PanelKit::ClosePanel(opened);
        Step();
    }
    // The offers sit in groups their unlock conditions show; tapped, each opens its dialog.
    const std::pair<plat::Button*, const char*> offers[] = {{hub->PiggyBankBtn.Get(), "PiggyBankInfoView"},
                                                            {hub->AdsFreePkgBtn.Get(), "SkipAdSlotView"},
                                                            {hub->LevelGiftBtn.Get(), "LevelGiftAdView"}};
    for (const auto& [button, opens] : offers) {
        SCOPED_TRACE(opens);
        button->gameObject()->SetActive(true);
        button->gameObject()->parent()->SetActive(true);
        Tap(button->gameObject());
        plat::UIPanel* opened = plat::PanelKit::FindPanel(opens);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->level(), plat::PanelLevel::Dialog);
        plat::PanelKit::ClosePanel(opened);
        Step();
    }
    // The debug panel is not offered in a player's build.
    EXPECT_FALSE(hub->GMBtn->gameObject()->activeSelf());
}

TEST_F(HubTest, ATimeSkipHolderRunsTheSkipWithItsItemOrOpensThePurchaseWithout) {
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // None held: the holder shows no count and opens the purchase screen.
    EXPECT_FALSE(hub->TimeSkipHolder1->_TxtCount->gameObject()->activeSelf());
    Tap(hub->TimeSkipHolder1->Btn()->gameObject());
    ASSERT_NE(plat::PanelKit::FindPanel("PurchaseAccelerationPropsView"), nullptr);
    plat::PanelKit::ClosePanel("PurchaseAccelerationPropsView");
    Step();
    // One held: the count shows, the holder is highlighted, the tap spends it on a skip.
    RuntimeApp::Instance().GetModel<PropModel>().SpeedItem2().Set(1);
    EXPECT_EQ(Text(hub->TimeSkipHolder2->_TxtCount), "1");
    EXPECT_EQ(hub->TimeSkipHolder2->SwitchBtn()->CurrentState(), ButtonState::Highlight);
    Tap(hub->TimeSkipHolder2->Btn()->gameObject());
    EXPECT_EQ(RuntimeApp::Instance().GetModel<PropModel>().SpeedItem2().Value(), 0);
    EXPECT_NE(plat::PanelKit::FindPanel("UseAccelerationPropsView"), nullptr);
    EXPECT_EQ(plat::PanelKit::FindPanel("PurchaseAccelerationPropsView"), nullptr);
}

TEST_F(HubTest, TheWheelLabelThePiggyBankAndTheSettlementLayout) {
    auto tables = Benrow::Tables();
    const int freeTimes = tables->TbDataConfig()->WheelFreeTimes();
    const int adTimes = tables->TbDataConfig()->WheelAdTimes();
    const int full = tables->TbDataConfig()->PiggyBankFinalGem();
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Text(hub->WheelTimes), "Free");
    Home().WheelFreeCnt.Set(freeTimes);
    EXPECT_EQ(Text(hub->WheelTimes), fmt::format("<color=#0df900>{}/{}</color>", adTimes, adTimes));
    Home().WheelAdsCnt.Set(1);
    EXPECT_EQ(Text(hub->WheelTimes), fmt::format("<color=#0df900>{}/{}</color>", adTimes - 1, adTimes));

    EXPECT_EQ(hub->PiggyAnimState(), "EmptyShow");
    Currency().PiggyGems().Set(BNumber(full));  // equal to the full amount counts as full
    EXPECT_EQ(hub->PiggyAnimState(), "FullShow");
    EXPECT_TRUE(hub->PiggyTxtFull->gameObject()->activeSelf());
    EXPECT_FALSE(hub->PiggyTxtNormal->gameObject()->activeSelf());

    // The settlement hides everything but the piggy bank (the top bar too while the piggy bank is locked),
    // and the screens' side of the state does it for the commands.
    ASSERT_TRUE(ScreenService::Current()->DisplayHome(false));
    EXPECT_FALSE(hub->HomeBottom->activeSelf());
    EXPECT_FALSE(hub->WheelBtn->gameObject()->parent()->activeSelf());
    ASSERT_TRUE(ScreenService::Current()->DisplayHome(true));
    EXPECT_TRUE(hub->HomeBottom->activeSelf());
    EXPECT_TRUE(hub->HomeTop->gameObject()->activeSelf());
    EXPECT_TRUE(hub->WheelBtn->gameObject()->parent()->activeSelf());
}

TEST_F(HubTest, KeyGAndTheDebugButtonLeadToTheTestersPanelOnlyWhereItsLibraryInstalledTheWay) {
    HomeView* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // A player's build: the button is hidden and the key does nothing.
    PressAndReleaseG();
    EXPECT_EQ(plat::PanelKit::FindPanel("GMView"), nullptr);
    EXPECT_FALSE(hub->GMBtn->gameObject()->activeSelf());
    plat::PanelKit::ClosePanel(hub);
    Step();

    RegisterDebugPanel();  // what a build made for testing does at start-up
    hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->GMBtn->gameObject()->activeSelf());
    hub->HideAllExceptPiggy();  // the key works whatever the hub shows
    PressAndReleaseG();
    plat::UIPanel* panel = plat::PanelKit::FindPanel("GMView");
    ASSERT_NE(dynamic_cast<GMView*>(panel), nullptr);
    EXPECT_EQ(panel->level(), plat::PanelLevel::View);
    plat::PanelKit::ClosePanel(panel);
    Step();
    hub->ShowAll();
    Tap(hub->GMBtn);
    EXPECT_NE(dynamic_cast<GMView*>(plat::PanelKit::FindPanel("GMView")), nullptr);
}

}  // namespace
}  // namespace ore

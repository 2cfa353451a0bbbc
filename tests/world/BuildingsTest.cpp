// The coin forge and the mineshaft as the shipped templates build them on the third shipped level (forge on
// (0, 1, 5), the stone of building 11 on (0, 9, 5)): forge rounds (one round a tick, banked skips, the excess
// dropped) and gold upgrades across the rank window's edges, read off the widget and the saved state; the
// mineshaft's manual rounds waiting for their collection, automated rounds, a card mounted while a round
// waits, and the launch with its reward reveal; collected and revealed gains are never lost.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/commands/PendingGains.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"

using namespace ore;
using namespace ore::test;

namespace {

constexpr int32_t kForge = 2;   // the forge's building row: ranks at levels 1, 10, 25, 40; 50 prices
constexpr int32_t kShaft = 11;  // the Amber mineshaft's row, also the stone's unit id
const glm::ivec3 kForgeCell{0, 1, 5};
const glm::ivec3 kShaftCell{0, 9, 5};

double D(const BNumber& b) {
    return b.Number() * std::pow(10.0, b.Digits());
}

// The reward reveal as the screens' service promises it: it keeps what it is asked to show; Close() does what
// the list does when the player closes it (applies the rewards it revealed, then the opener's completion).
struct RecordingScreens final : IScreenService {
    std::vector<UnboxingListViewData> lists;
    std::vector<UnboxingOpenViewData> reveals;
    void OpenUnboxingList(UnboxingListViewData d) override { lists.push_back(std::move(d)); }
    void OpenUnboxingOpen(UnboxingOpenViewData d) override { reveals.push_back(std::move(d)); }
    void ShowWithBlackLoadingTransition(std::function<void()>, std::function<void()>, float) override {}
    void SetSceneCanvasesEnabled(bool on) override { canvases = on; }
    bool DisplayHome(bool) override { return false; }
    void Close() {
        ApplyRewardCmd apply;
        apply.Rewards = reveals.back().Rewards;
        RuntimeApp::Instance().SendCommand(apply);
        if (lists.back().OnComplete) lists.back().OnComplete();
    }
    bool canvases = true;
};

class BuildingsTest : public ShippedUnitsTest {
protected:
    void SetUp() override {
        ShippedUnitsTest::SetUp();
        ScreenService::ResetForTests();
        const auto& rows = ChapterHandler::Instance().GetByChapter(0);
        ASSERT_GE(rows.size(), 3u);
        level = LevelData::Load(std::string(rows[2]->LevelAsset));
        Home().CurrentLv.Set(2);
        Home().ResetOtherInfo();  // the level's buildings at level 0, rank 0
        LoadLevel(level, 2, 0);
    }
    void TearDown() override {
        ScreenService::ResetForTests();
        PendingGains::ResetForTests();
        ShippedUnitsTest::TearDown();
    }
    CurrencyModel& Currency() { return RuntimeApp::Instance().GetModel<CurrencyModel>(); }
    double Gold() { return D(Currency().GoldCoins().Value()); }
    double Gems() { return D(Currency().Gems().Value()); }
    void SetGold(double g) { Currency().GoldCoins().Set(BNumber(g)); }
    void SetBuilding(int32_t sub, int lv, int rank, bool unlocked = true, bool automated = false) {
        SceneBuildingInfo info = Home().SceneBuildings.At(sub);
        info.UnitLv = lv, info.UnitRank = rank, info.IsUnlocked = unlocked, info.IsAuto = automated;
        Home().SceneBuildings.Set(sub, info);
    }
    static double Price(int lv) {
        const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(BuildingType::Foundry)->LevelInfo;
        return D(BNumber::Parse(prices.at(static_cast<size_t>(lv)).CoinCost.Str()));
    }
    static double Prices(int from, int count) {
        double sum = 0;
        for (int i = 0; i < count; ++i) sum += Price(from + i);
        return sum;
    }
    // The building on its cell, started by its first frame and then ticked only by the test.
    template <typename T>
    T* Started(const glm::ivec3& cell) {
        T* unit = UnitOnCell<T>(cell);
        if (!unit) return nullptr;
        Frames(1);
        unit->template GetComponent<Updatable>()->Pause();
        return unit;
    }
    // The shaft as the stone's end builds it.
    BaseMineshaft* BuildShaft() {
        BuildingSetUpCmd cmd;
        cmd.UnitId = kShaft;
        cmd.UnitSubId = kShaft;
        cmd.UnitType = LevelUnitType::Mineshaft;
        cmd.Key = "MineshaftR_3x3";
        cmd.Coords = kShaftCell;
        RuntimeApp::Instance().SendCommand(cmd);
        Frames(1);
        for (BaseMineshaft* m : plat::GameObject::FindObjectsOfType<BaseMineshaft>()) {
            m->GetComponent<Updatable>()->Pause();
            return m;
        }
        return nullptr;
    }
    static bool Shown(const plat::Ref<plat::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

    LevelData level;
};

TEST_F(BuildingsTest, TheShippedForgePaysOneRoundATickAndDropsBankedTimeBeyondIt) {
    CoinsForge* forge = Started<CoinsForge>(kForgeCell);
    ASSERT_NE(forge, nullptr);
    ForgeUI* w = forge->Widget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsInstance());
    EXPECT_EQ(w->LvTxt->text, "LVL 1");
    ASSERT_FLOAT_EQ(forge->Production().RoundDuration, 5.0f);
    const double pay = D(forge->Production().RoundProductionBN());
    ASSERT_GT(pay, 0);

    // Frame-driven rounds: the first one pays after 5 s of frames and restarts from 0.
    SetGold(0);
    forge->GetComponent<Updatable>()->Resume();
    int frames = 0;
    while (Gold() == 0 && frames < 400) Frames(1), ++frames;
    EXPECT_NEAR(frames, 300, 2);
    EXPECT_DOUBLE_EQ(Gold(), pay);
    EXPECT_FLOAT_EQ(forge->ProductionDelta(), 0);
    forge->GetComponent<Updatable>()->Pause();

    // A 5 s round ticked at 0.3 s pays on the 17th tick (16 ticks are 4.8 s).
    SetGold(0);
    int ticks = 0;
    while (Gold() == 0 && ticks < 100) forge->OnUpdate(0.3f), ++ticks;
    EXPECT_EQ(ticks, 17);
    EXPECT_FLOAT_EQ(forge->ProductionDelta(), 0);

    struct Case {
        const char* name;
        float gathered, banked, tick;
        int rounds;
        float left;
    };
    const Case cases[] = {
        {"3 s banked onto 2.5 s gathered: the round completes, the rest is dropped", 2.5f, 3.0f, 0.01f, 1, 0},
        {"banked time for two rounds pays one", 0, 12.0f, 0.01f, 1, 0},
        {"banked time short of the round only adds to it", 1.0f, 2.0f, 0.5f, 0, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forge->OnUpdate(0);  // back to a fresh round: every case ends at or below one round
        while (forge->ProductionDelta() > 0) forge->OnUpdate(5.0f);
        SetGold(0);
        forge->OnUpdate(c.gathered);
        Home().SceneBuildingSkips.Set(kForge, {kForge, c.banked});
        forge->OnUpdate(c.tick);
        EXPECT_DOUBLE_EQ(Gold(), c.rounds * pay);
        EXPECT_FLOAT_EQ(forge->ProductionDelta(), c.left);
        EXPECT_FALSE(Home().SceneBuildingSkips.ContainsKey(kForge));
        forge->OnUpdate(0.01f);
        EXPECT_DOUBLE_EQ(Gold(), c.rounds * pay) << "nothing more on the next tick";
    }
    const auto saved = forge->Save();
    EXPECT_EQ(saved->UType, LevelUnitType::Foundry);
    EXPECT_EQ(saved->Coords(), kForgeCell);
}

TEST_F(BuildingsTest, ForgeUpgradesStopAtTheRankPointAndAClickThatBuysNothingSendsNothing) {
    CoinsForge* forge = Started<CoinsForge>(kForgeCell);
    ASSERT_NE(forge, nullptr);
    ForgeUI* w = forge->Widget();
    ASSERT_NE(w, nullptr);
    int upgrades = 0;
    auto heard = plat::EventBus::Register<Messages::BuildingUpgradeMsg>(
        [&](const Messages::BuildingUpgradeMsg&) { ++upgrades; });

    struct Case {
        const char* name;
        int lv, rank;
        double gold;
        const char* count;
        double cost;  // -1: "MAX"
        bool affordable;
        float current, levelUp;
        int lvAfter, rankAfter;
        double gemsGained;
    };
    // Rank 0 spans levels 1..10 (a click stops at level 9, shown as 10), rank 1 levels 10..25, rank 3 is the
    // last; bars are (UnitLv - a + 1) / (n - a).
    const Case cases[] = {
        {"gold for 3 of 5 levels left", 4, 0, Prices(4, 3), "+3", Prices(4, 3), true, 4 / 9.0f, 7 / 9.0f, 7,
         0, 0},
        {"gold for 10 levels with 4 left: a rank-up and its reward", 5, 0, Prices(5, 10), "+4", Prices(5, 4),
         true, 5 / 9.0f, 1.0f, 9, 1, 5},
        {"gold below the next price", 4, 0, Price(4) - 1, "+1", Price(4), false, 4 / 9.0f, 4 / 9.0f, 4, 0, 0},
        {"the window's last level", 8, 0, 1e12, "+1", Price(8), true, 8 / 9.0f, 1.0f, 9, 1, 5},
        // a coin over the two prices: the big numbers' sum of 130 and 148 compares a hair above 278
        {"the next window", 9, 1, Prices(9, 2) + 1, "+2", Prices(9, 2), true, 0, 2 / 15.0f, 11, 1, 0},
        {"the last rank point: nothing to buy", 45, 3, 1e12, "+1", Price(45), true, 1, 1, 45, 3, 0},
        {"the end of the price list", 50, 3, 1e12, "+1", -1, false, 1, 1, 50, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBuilding(kForge, c.lv, c.rank);
        SetGold(0);
        SetGold(c.gold);  // the gold's change refreshes the display
        EXPECT_EQ(w->LvTxt->text, "LVL " + std::to_string(c.lv + 1));
        EXPECT_EQ(w->NumTxt->text, c.count);
        EXPECT_EQ(w->CostTxt->text, c.cost < 0 ? "MAX" : BNumber(c.cost).ToString(true));
        EXPECT_EQ(w->grayState, c.affordable);
        EXPECT_FLOAT_EQ(w->CurrentSlider->FillAmount(), c.current);
        EXPECT_FLOAT_EQ(w->LevelUpSlide->FillAmount(), c.levelUp);

        const int before = upgrades;
        const double gems = Gems();
        const bool buys = c.lvAfter != c.lv;
        w->BtnAction->onClick.Invoke();
        const SceneBuildingInfo& after = Home().SceneBuildings.At(kForge);
        EXPECT_EQ(after.UnitLv, c.lvAfter);
        EXPECT_EQ(after.UnitRank, c.rankAfter);
        EXPECT_EQ(upgrades - before, buys ? 1 : 0);
        EXPECT_DOUBLE_EQ(Gems() - gems, c.gemsGained);
        if (buys) {
            const double paid = c.cost;
            EXPECT_NEAR(Gold(), c.gold - paid, 1e-6 * c.gold);
            EXPECT_EQ(w->LvTxt->text, "LVL " + std::to_string(c.lvAfter + 1)) << "redrawn after the click";
        } else {
            EXPECT_DOUBLE_EQ(Gold(), c.gold);
        }
        if (c.gemsGained > 0) {
            EXPECT_EQ(w->Feedbacks->GetFB(w->_FloatingRewardxtFB)->FloatingText(), "+5");
            EXPECT_EQ(w->Feedbacks->GetFB(w->_FloatingGoldTxtFB)->FloatingText(), "x200");
        }
    }
    heard.Unregister();
}

TEST_F(BuildingsTest, AManualShaftWaitsForItsCollectionWhichPaysTheRoundOfThatMoment) {
    SetBuilding(kShaft, 0, 0, true);
    BaseMineshaft* shaft = BuildShaft();
    ASSERT_NE(shaft, nullptr);
    MineshaftUI* w = shaft->Widget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->_Unlocked->activeSelf());
    EXPECT_FALSE(w->_Ready->activeSelf());
    EXPECT_FALSE(shaft->IsAuto());
    EXPECT_TRUE(shaft->NoAutoState->activeSelf());
    EXPECT_FALSE(shaft->AutoState->activeSelf());
    EXPECT_FALSE(Shown(w->GoldCollectBtn));
    const float round = shaft->Production().RoundDuration;
    ASSERT_GT(round, 0);

    SetGold(0);
    shaft->OnUpdate(round);
    EXPECT_TRUE(shaft->IsComplete());
    EXPECT_TRUE(Shown(w->GoldCollectBtn));
    EXPECT_EQ(Gold(), 0);
    shaft->OnUpdate(round / 2);
    EXPECT_FLOAT_EQ(shaft->ProductionDelta(), 0) << "no progress while the round waits";
    EXPECT_FLOAT_EQ(w->SliderTime->value(), 0);

    // Collecting pays the production computed now (the level has gone up since) and the next round starts.
    SetBuilding(kShaft, 4, 0, true);
    const double atCollection =
        D(EffectsService::Instance().GetBuildingProduction(kShaft, 0, 4, 2).RoundProductionBN());
    w->GoldCollectBtn->onClick.Invoke();
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_FALSE(Shown(w->GoldCollectBtn));
    EXPECT_DOUBLE_EQ(Gold(), atCollection) << "no fly layer: the coins are credited at once";
    shaft->OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(shaft->ProductionDelta(), 0.5f);

    // With the fly layer holding the coins in flight, the collected round is recorded before the flight and
    // still arrives when the shaft is gone before it lands.
    std::vector<std::function<void()>> landings;
    auto fly = plat::EventBus::Register<Messages::UIFlyToMsg>(
        [&](const Messages::UIFlyToMsg& m) { landings.push_back(m.OnComplete); });
    shaft->OnUpdate(round);
    ASSERT_TRUE(shaft->IsComplete());
    SetGold(0);
    w->GoldCollectBtn->onClick.Invoke();
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(PendingGains::Count(), 1u);
    EXPECT_EQ(Gold(), 0);
    plat::Object::Destroy(shaft->gameObject());
    Frames(1);
    PendingGains::SettleAll();  // as on focus loss, quit or the scene's unload
    EXPECT_DOUBLE_EQ(Gold(), atCollection);
    landings[0]();  // a late landing credits nothing twice
    EXPECT_DOUBLE_EQ(Gold(), atCollection);
    fly.Unregister();
}

TEST_F(BuildingsTest, AnAutomatedShaftPaysAtOnceAndAMountedCardPaysTheWaitingRoundAtTheBaseYield) {
    SetBuilding(kShaft, 2, 0, true, false);
    BaseMineshaft* shaft = BuildShaft();
    ASSERT_NE(shaft, nullptr);
    MineshaftUI* w = shaft->Widget();
    EXPECT_EQ(shaft->Card().CardId, 1) << "the level's automation card for unit 11";
    shaft->OnUpdate(shaft->Production().RoundDuration);
    ASSERT_TRUE(shaft->IsComplete());

    SetGold(0);
    shaft->OnCardMounted();
    const auto& mould = Benrow::Tables()->TbBuildingMould()->Get(kShaft);
    const double base = D(BNumber::Parse(BuildingUpgrade::PointAt(*mould, 0)->BonusAll.Str())) *
                        D(BNumber::Parse(mould->BasicProduction.Str())) * 3;
    EXPECT_DOUBLE_EQ(Gold(), base);
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_FALSE(Shown(w->GoldCollectBtn));
    EXPECT_TRUE(shaft->IsAuto());
    EXPECT_TRUE(Home().SceneBuildings.At(kShaft).IsAuto);
    EXPECT_TRUE(shaft->NoAutoState->activeSelf()) << "the looks change only when the shaft starts again";

    // Automated rounds pay at once and never wait.
    SetGold(0);
    shaft->OnUpdate(shaft->Production().RoundDuration);
    EXPECT_FALSE(shaft->IsComplete());
    EXPECT_DOUBLE_EQ(Gold(), D(shaft->Production().RoundProductionBN()));
    EXPECT_FALSE(Shown(w->GoldCollectBtn));

    // A shaft started automated shows its automated look.
    plat::Object::Destroy(shaft->gameObject());
    Frames(1);
    BaseMineshaft* again = BuildShaft();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAuto());
    EXPECT_TRUE(again->AutoState->activeSelf());
    EXPECT_FALSE(again->NoAutoState->activeSelf());
}

TEST_F(BuildingsTest, TheLaunchRevealsItsChestAndUnlocksTheShaftWhenTheRevealCloses) {
    auto screens = std::make_shared<RecordingScreens>();
    ScreenService::Set(screens);
    std::vector<std::string> events;
    auto& funcs = DataFuncService::Instance();
    funcs.AddListener(DataFunc("FinishMineshaft(11)"), [&](FuncContext&) { events.push_back("finish"); });
    funcs.AddListener(DataFunc("ActivateMineshafts()"), [&](FuncContext& c) {
        events.push_back(std::string("activate ") +
                         (std::any_cast<bool>(c.PassInParameters.at(1)) ? "1" : "0"));
    });

    for (bool shaftGone : {false, true}) {
        SCOPED_TRACE(shaftGone ? "the shaft gone before the reveal closes" : "the shaft still standing");
        events.clear();
        SetBuilding(kShaft, 0, 0, false);
        BaseMineshaft* shaft = BuildShaft();
        ASSERT_NE(shaft, nullptr);
        MineshaftUI* w = shaft->Widget();
        EXPECT_TRUE(w->_Ready->activeSelf()) << "ready to launch";
        EXPECT_FALSE(w->_Unlocked->activeSelf());

        // The mineshaft screen's launch: the reveal opens with the rewards of the layout entry's chest.
        const size_t opened = screens->lists.size();
        shaft->OnLaunchCompleted();
        ASSERT_EQ(screens->lists.size(), opened + 1);
        ASSERT_EQ(screens->reveals.size(), opened + 1);
        const auto& rewards = screens->reveals.back().Rewards;
        ASSERT_FALSE(rewards.empty());
        EXPECT_FALSE(Home().SceneBuildings.At(kShaft).IsUnlocked) << "nothing before the reveal closes";
        EXPECT_TRUE(events.empty());

        const double gold = Gold(), gems = Gems();
        double revealedGold = 0, revealedGems = 0;
        for (const RuntimeReward& r : rewards) {
            if (r.Type == 1) revealedGold += D(BNumber::Parse(r.Num));
            if (r.Type == 2) revealedGems += D(BNumber::Parse(r.Num));
        }
        if (shaftGone) {
            plat::Object::Destroy(shaft->gameObject());
            Frames(1);
        }
        screens->Close();
        EXPECT_DOUBLE_EQ(Gold(), gold + revealedGold);
        EXPECT_DOUBLE_EQ(Gems(), gems + revealedGems);
        EXPECT_TRUE(Home().SceneBuildings.At(kShaft).IsUnlocked);
        EXPECT_EQ(events, (std::vector<std::string>{"finish", "activate 0"}));
        if (!shaftGone) {
            EXPECT_TRUE(w->_Unlocked->activeSelf());
            EXPECT_FALSE(w->_Ready->activeSelf());
            plat::Object::Destroy(shaft->gameObject());
            Frames(1);
        }
    }

    // Without reveal screens the rewards are granted at once and the launch completes.
    ScreenService::ResetForTests();
    events.clear();
    SetBuilding(kShaft, 0, 0, false);
    BaseMineshaft* shaft = BuildShaft();
    ASSERT_NE(shaft, nullptr);
    shaft->OnLaunchCompleted();
    EXPECT_TRUE(Home().SceneBuildings.At(kShaft).IsUnlocked);
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "activate 0"}));
}

TEST_F(BuildingsTest, ALaunchThatNobodyListensToLogsNoError) {
    // The shipped data listens to neither of the launch's events for every shaft.
    ScreenService::ResetForTests();
    SetBuilding(kShaft, 0, 0, false);
    BaseMineshaft* shaft = BuildShaft();
    ASSERT_NE(shaft, nullptr);
    plat::LogCapture log;
    shaft->OnLaunchCompleted();
    EXPECT_TRUE(Home().SceneBuildings.At(kShaft).IsUnlocked);
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 0);
}

}  // namespace

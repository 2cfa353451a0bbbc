// The mineshaft's launch through the game's own screens: the shipped shaft's launch button opens the
// mineshaft screen, its launch opens the reward reveal of the shaft's chest, and only when the player has
// tapped through the reveal and closed its list are the rewards credited and the shaft unlocked (its running
// look, the launch's progress events).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Instantiate.hpp"
#include "platform/ui/Button.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"
#include "ui/screen/UnboxingViews.hpp"
#include "world/UnitTemplates.hpp"
#include "world/WorldComponents.hpp"
#include "world/buildings/BaseMineshaft.hpp"

namespace ore {
namespace {

double D(const BNumber& b) {
    return b.Number() * std::pow(10.0, b.Digits());
}

class MineshaftLaunchTest : public test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        RegisterWorldComponents();
    }
    static UnboxingOpenView* Reveal() { return plat::PanelKit::FindPanel<UnboxingOpenView>(); }
    static UnboxingListView* List() { return plat::PanelKit::FindPanel<UnboxingListView>(); }
};

TEST_F(MineshaftLaunchTest, TheRevealOfTheLaunchCreditsItsChestAndUnlocksTheShaftWhenItsListCloses) {
    Home().CurrentLv.Set(2);
    Home().ResetOtherInfo();  // the shaft of building 11, not launched
    std::vector<std::string> events;
    DataFuncService::Instance().AddListener(DataFunc("FinishMineshaft(11)"),
                                            [&](FuncContext&) { events.push_back("finish"); });
    DataFuncService::Instance().AddListener(DataFunc("ActivateMineshafts()"),
                                            [&](FuncContext&) { events.push_back("activate"); });

    // The shipped shaft where the stone of unit 11 stood, as the grid builds it.
    auto tpl = UnitTemplates::Load(UnitTemplates::PathOf(LevelUnitType::Mineshaft, "MineshaftR_3x3"));
    ASSERT_TRUE(tpl);
    plat::GameObject* g = plat::Instantiate(*tpl, plat::InstantiateOptions{});
    auto* shaft = g->GetComponent<BaseMineshaft>();
    ASSERT_NE(shaft, nullptr);
    shaft->Initialize(
        SceneGridInfoComposer::ComposeBuilding("MineshaftR_3x3", 11, LevelUnitType::Mineshaft, {0, 9, 5}, 11),
        Benrow::Tables()->TbLevelUnit()->Get(3)->Unit(11));
    Step();
    MineshaftUI* w = shaft->Widget();
    ASSERT_TRUE(w && w->IsInstance());
    ASSERT_TRUE(w->_Ready->activeInHierarchy());

    // The launch button opens the mineshaft screen with its launch.
    w->BtnLaunch->onClick.Invoke();
    Step();
    auto* view = plat::PanelKit::FindPanel<AmetrineMineshaftView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->level(), plat::PanelLevel::View);
    EXPECT_TRUE(view->Data().IsLaunch);
    ASSERT_TRUE(view->LaunchButton && view->LaunchButton->activeInHierarchy());
    Tap(view->LaunchButton->GetComponentInChildren<plat::Button>()->gameObject());
    Step();
    EXPECT_EQ(plat::PanelKit::FindPanel<AmetrineMineshaftView>(), nullptr);

    // The reveal, tapped through card by card, then its list.
    ASSERT_NE(Reveal(), nullptr);
    for (int taps = 0; Reveal() && taps < 20; ++taps) {
        Tap(Reveal()->BtnAction);
        StepSeconds(0.35f);
    }
    ASSERT_EQ(Reveal(), nullptr);
    ASSERT_NE(List(), nullptr);
    const std::vector<RuntimeReward> rewards = List()->Data().Rewards;
    ASSERT_FALSE(rewards.empty());
    EXPECT_FALSE(Home().SceneBuildings.At(11).IsUnlocked) << "nothing before the list closes";
    EXPECT_TRUE(events.empty());
    double gold = 0, gems = 0;
    for (const RuntimeReward& r : rewards) {
        if (r.Type == 1) gold += D(BNumber::Parse(r.Num));
        if (r.Type == 2) gems += D(BNumber::Parse(r.Num));
    }
    const double goldBefore = D(Currency().GoldCoins().Value()), gemsBefore = D(Currency().Gems().Value());

    Tap(List()->BtnClose);
    Step();
    EXPECT_EQ(List(), nullptr);
    EXPECT_DOUBLE_EQ(D(Currency().GoldCoins().Value()), goldBefore + gold);
    EXPECT_DOUBLE_EQ(D(Currency().Gems().Value()), gemsBefore + gems);
    EXPECT_TRUE(Home().SceneBuildings.At(11).IsUnlocked);
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "activate"}));
    EXPECT_TRUE(w->_Unlocked->activeInHierarchy());
    EXPECT_FALSE(w->_Ready->activeInHierarchy());
}

}  // namespace
}  // namespace ore

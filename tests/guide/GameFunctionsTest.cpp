// The game's tutorial functions as a table over the shipped groups, the first-building trigger's conditions,
// the flags the world raises, and the guide dialog opened by "ShowDialog" on the real panel kit.
#include "GuideFixture.hpp"

#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "guide/GuideDialogView.hpp"
#include "guide/SimpleGuideUI.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "state/CurrencyModel.hpp"
#include "state/Messages.hpp"
#include "state/home/HomeModel.hpp"

using namespace ore;
using namespace ore::test;
using namespace ore::Lintor;

namespace {

// Runs the functions through a manager initialized with the shipped groups, so the names, argument
// checks and saved progress are those the tutorial itself uses.
class GameFunctionsTest : public GuideTest {
protected:
    // Calls with the wrong arguments are reported as errors and answer false.
    plat::LogCapture expectedErrors_;

    // The base set-up comes first because the manager needs its canvas and saved state. The
    // configurations are kept in a member since Initialize receives their address, and so they
    // live as long as the fixture.
    void SetUp() override {
        GuideTest::SetUp();
        manager_ = MakeManager();
        configs_ = ShippedConfigs();
        manager_->Initialize(&configs_);
    }
    // Keeps a real answer of false apart from nullopt, which means that the call could not be
    // carried out.
    Result Run(const std::string& s) { return manager_->FunctionResolver->ResolveAndExecute(s); }
    HomeModel& Home() { return RuntimeApp::Instance().GetModel<HomeModel>(); }

    GuidanceManager* manager_ = nullptr;
    std::vector<GuidanceConfig> configs_;
};

TEST_F(GameFunctionsTest, FunctionTable) {
    struct Case {
        int saved1001;  // saved step of group 1001 (12 steps)
        int summons;
        const char* call;
        Result expected;
    };
    // The rows run in order over one storage: the flag set by SetTempBool('Seen', true) is what
    // GetTempBool(Seen) reads in the next row. Group 1001 has 12 steps, so a saved 11 is
    // unfinished and 12 is finished. An unknown group such as 4242 answers false, not nullopt.
    // GuideNotComplete takes its group as an integer and StepComplete as text, and the other type
    // yields nullopt.
    const std::vector<Case> cases{
        {0, 0, "HasSummoned(1)", false},
        {0, 1, "HasSummoned(1)", true},
        {0, 0, "HasSummoned('1')", std::nullopt},
        {0, 0, "GuideNotComplete(1001)", true},
        {11, 0, "GuideNotComplete(1001)", true},
        {12, 0, "GuideNotComplete(1001)", false},
        {0, 0, "GuideNotComplete(4242)", false},
        {0, 0, "GuideNotComplete('1001')", std::nullopt},
        {0, 0, "GuideNotStartedAndNotComplete(1001)", true},
        {1, 0, "GuideNotStartedAndNotComplete(1001)", false},
        {0, 0, "GuideStartedAndNotComplete(1001)", false},
        {5, 0, "GuideStartedAndNotComplete(1001)", true},
        {12, 0, "GuideStartedAndNotComplete(1001)", false},
        {0, 0, "StepComplete('1001', 3)", true},
        {0, 0, "StepComplete('1001')", std::nullopt},
        {0, 0, "StepComplete(1001, 3)", std::nullopt},
        {0, 0, "CanUpgradeBuilding(1001)", false},  // not placed
        {0, 0, "GetTempBool('Never')", false},
        {0, 0, "SetTempBool('Seen', true)", true},
        {0, 0, "GetTempBool(Seen)", true},
        {0, 0, "SetTempBool('Seen')", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Sets the saved progress and the summon count before each call, so a row does not inherit
        // them from the one before. No group is started by this.
        GuideHandler::Instance().SetToIndex("1001", c.saved1001);
        Home().SummonCnt.Set(c.summons);
        EXPECT_EQ(Run(c.call), c.expected);
    }
}

TEST_F(GameFunctionsTest, FlagsRaisedByTheGameReachTheTutorialAndTouchMessagesGoOut) {
    EXPECT_EQ(Run("GetTempBool('PickCoin')"), Result(false));
    // Written through the state layer and read back twice, through the resolver and from the
    // manager's own storage: both sides must share one object for the game's flags to move a step
    // on.
    TutorialServices::TempStorage().SetTempBool("PickCoin", true);  // what the coin pick-up does
    EXPECT_EQ(Run("GetTempBool('PickCoin')"), Result(true));
    EXPECT_TRUE(manager_->TempStorage->GetTempBool("PickCoin"));

    std::vector<std::string> sent;
    auto a = plat::EventBus::Register<Messages::ToggleDraggingCameraMsg>(
        [&](const auto& m) { sent.push_back(std::string("camera ") + (m.IsOn ? "on" : "off")); });
    auto b = plat::EventBus::Register<Messages::ToggleDraggingSelectMsg>(
        [&](const auto& m) { sent.push_back(std::string("select ") + (m.IsOn ? "on" : "off")); });
    auto c = plat::EventBus::Register<Messages::ResetCameraToSegmentMsg>(
        [&](const auto&) { sent.push_back("reset"); });
    EXPECT_EQ(Run("SetCameraDragging(false)"), Result(true));
    EXPECT_EQ(Run("SetSelectDragging(true)"), Result(true));
    EXPECT_EQ(Run("ResetCameraToSegment(1, 2)"), Result(true));
    // The wrong argument type stops the call before a message goes out, which is why the list
    // below has three entries and not four.
    EXPECT_EQ(Run("SetCameraDragging('no')"), std::nullopt);
    // Compared without stepping a frame: the messages reach their listeners within the call that
    // sends them.
    EXPECT_EQ(sent, (std::vector<std::string>{"camera off", "select on", "reset"}));
}

// The trigger is evaluated when the gold amount changes, so each row first prepares the progress
// and the building and then sets the gold.
TEST_F(GameFunctionsTest, FirstBuildingTrigger) {
    // Building 1001 placed at level 0 on the mould of a kind that has prices; its first level costs 40 here.
    SceneBuildingInfo building;
    building.Id = 1001;
    building.SubId = 2;
    building.IsInitialized = building.IsUnlocked = true;
    Home().SceneBuildings.Set(1001, building);
    int raised = 0;
    // Counts the raises independently of the group waiting for the same trigger.
    auto counter = std::make_shared<TriggerListener>("CanUpgradeFirstBuilding", Params{}, [&] { ++raised; });
    manager_->GetTriggerEventCenter().RegisterListener("CanUpgradeFirstBuilding", counter);
    auto& gold = RuntimeApp::Instance().GetModel<CurrencyModel>().GoldCoins();

    struct Case {
        const char* what;
        int saved1001, saved1002, level;
        const char* gold;
        bool raises;
    };
    // The first row meets every condition, with gold exactly equal to the price of 40. Each later
    // row breaks one of them. The upgraded building gets 500 gold, so that a lack of gold cannot
    // be the reason for its silence, and 39 is one short of the price.
    const std::vector<Case> cases{
        {"all conditions hold", 12, 0, 0, "40", true},
        {"the first tutorial is unfinished", 11, 0, 0, "40", false},
        {"the second tutorial has begun", 12, 1, 0, "40", false},
        {"the building was upgraded", 12, 0, 1, "500", false},
        {"not enough gold", 12, 0, 0, "39", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideHandler::Instance().SetToIndex("1001", c.saved1001);
        GuideHandler::Instance().SetToIndex("1002", c.saved1002);
        building.UnitLv = c.level;
        // `building` is a local copy, so the changed level reaches the model only by storing it
        // again.
        Home().SceneBuildings.Set(1001, building);
        // Going through zero makes the next Set a real change even where two rows use the same
        // amount. The counter is cleared after this step, so only the raise caused by the row's
        // own gold is counted.
        gold.Set(BNumber::Zero);
        raised = 0;
        gold.Set(BNumber::Parse(c.gold));
        EXPECT_EQ(raised, c.raises ? 1 : 0);
        // A raise may have started a group, and a current group would keep the following rows
        // silent for the wrong reason.
        manager_->StopCurrentGroup();
    }
    // While a group is current nothing is raised: the raise above started group 1002.
    GuideHandler::Instance().SetToIndex("1002", 0);
    building.UnitLv = 0;
    Home().SceneBuildings.Set(1001, building);
    // The listener's lambda refers to the local `raised`, which ends with this function, while the
    // manager lives on until the fixture is torn down.
    manager_->GetTriggerEventCenter().UnregisterListener("CanUpgradeFirstBuilding", counter);
}

TEST_F(GameFunctionsTest, ShowDialogOpensTheGuideDialogAndACoverTapCompletesClickDialog) {
    // The panel kit over the canvas, its Screen level on the canvas's "Screen" layer, templates from the
    // package.
    auto* root = canvas_->gameObject()->AddComponent<plat::PanelRoot>();
    // The panel root, its Screen parent and the loader must all be in place before the first
    // ShowDialog, which creates the panel from a package template.
    root->canvas = canvas_;
    root->SetLevelParent(plat::PanelLevel::Screen, screen_->rectTransform());
    PackagePanelLoaderPool::InitializeLoader(plat::AssetPackages::FindPackage("DefaultPackage"));
    auto* ui = manager_->gameObject()->AddComponent<SimpleGuideUI>();
    // Replaces the scripted binding. The default functions are registered again afterwards, so
    // that calls through the resolver, such as IsUIActive below, are answered by the new one.
    manager_->GuideUI = ui;
    manager_->RegisterDefaultFunctions();

    // With only a line id the dialog sits at the middle anchor and its cover is on.
    EXPECT_EQ(ui->ShowDialog({1001004}), Result(true));
    auto* view = dynamic_cast<GuideDialogView*>(plat::PanelKit::FindPanel("GuideDialogView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->parent(), screen_);
    EXPECT_EQ(view->Content->text, "LET'S START! HIRE YOUR FIRST MINER.");
    EXPECT_TRUE(view->CoverBtn->gameObject()->activeSelf());
    EXPECT_EQ(view->Panel->position(), view->PanelAnchor_Mid->position());
    EXPECT_TRUE(view->IsPunching());
    // Thirty frames are half a second, by which time the punch has ended and the scale is back at
    // exactly 1.
    Frames(30);
    EXPECT_FALSE(view->IsPunching());
    EXPECT_EQ(view->Panel->localScale(), glm::vec3(1));

    // The second argument picks the anchor and the third switches the cover. The same panel is
    // reused, so `view` remains valid.
    EXPECT_EQ(ui->ShowDialog({1002001, std::string("Up"), false}), Result(true));
    EXPECT_EQ(view->Panel->position(), view->PanelAnchor_Up->position());
    EXPECT_FALSE(view->CoverBtn->gameObject()->activeSelf());
    // An id without a line still succeeds: the text is empty and the punch plays again.
    EXPECT_EQ(ui->ShowDialog({42}), Result(true));
    EXPECT_EQ(view->Content->text, "");
    EXPECT_TRUE(view->IsPunching());
    EXPECT_EQ(SimpleGuideUI::DialogLine(1001004, "zh"), "开始吧！雇用你的第一位矿工。");
    EXPECT_EQ(Run("ShowDialog('1001004')"), std::nullopt);
    EXPECT_EQ(Run("IsUIActive('GuideDialogView')"), Result(true));
    EXPECT_EQ(Run("IsUIActive('HomeView')"), Result(false));

    // A cover tap while group 1001 is at step 0 completes ClickDialog(1001, 0), not ClickDialog(1001, 1).
    manager_->TriggerEvent("GuideEnterGame()");
    ASSERT_NE(manager_->CurrentGroup, nullptr);
    EXPECT_EQ(Run("ClickDialog(1001, 0)"), Result(false));
    // Switched on explicitly, so the tap lands whatever cover state the last dialog left.
    view->CoverBtn->gameObject()->SetActive(true);
    Click(900, 1700);
    EXPECT_EQ(Run("ClickDialog(1001, 0)"), Result(true));
    EXPECT_EQ(Run("ClickDialog(1001, 1)"), Result(false));
    // The tap is only remembered at first; the step index is read after the manager has had frames
    // in which to check its condition.
    Frames(2);
    EXPECT_EQ(manager_->CurrentGroup->CurrentStepIndex, 1);

    // Closed: the function keeps answering from what the last tap remembered, and a new dialog forgets it.
    EXPECT_EQ(ui->CloseDialog({}), Result(true));
    // Closing takes effect by the next frame. From here on `view` must not be used.
    Frames(1);
    EXPECT_EQ(plat::PanelKit::FindPanel("GuideDialogView"), nullptr);
    EXPECT_EQ(Run("ClickDialog(1001, 0)"), Result(true));
    // ResetGuide does not cover the panel kit, so its state has to be cleared here before another
    // test runs.
    plat::PanelKit::ResetForTests();
}

}  // namespace

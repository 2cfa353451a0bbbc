// The shipped first-session tutorial played headless: "GuideEnterGame()" starts group 1001, every step is
// saved as it is reached, the player's actions (taps through the highlight, the flags the game raises) move
// it on, and the group ends saved at its step count; a restart in the middle resumes at the saved step; a
// finished or stopped group is never made current again.
#include "GuideFixture.hpp"

#include "platform/core/Log.hpp"
#include "state/home/HomeModel.hpp"

using namespace ore;
using namespace ore::test;
using Lintor::GroupState;

namespace {

class FirstSessionTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The home hub's summon button: a tap hires a miner.
        summonButton_ = MakeButton("SummonBtn", 430, 200, 220, 220, &summonClicks_);
        summonButton_->onClick.AddListener([] {
            auto& home = RuntimeApp::Instance().GetModel<HomeModel>();
            home.SummonCnt.Set(home.SummonCnt.Value() + 1);
        });
    }
    Lintor::GuidanceManager* Start() {
        auto* m = MakeManager();
        configs_ = ShippedConfigs();
        m->Initialize(&configs_);
        return m;
    }
    int Step(Lintor::GuidanceManager* m) { return m->CurrentGroup ? m->CurrentGroup->CurrentStepIndex : -1; }
    // Plays the current step of group 1001 as a player would.
    void PlayStep(int k) {
        switch (k) {
            case 0:
            case 1:
            case 2:
            case 11:
                ui_->TapCover();
                break;
            case 3:
            case 8:
                Click(900, 1500);  // outside the highlight: swallowed by the mask
                Click(430, 200);   // on the summon button, inside its frame
                break;
            case 4:
                Flag("OpenBarrel_1");
                break;
            case 5:
                Flag("StartMine_101");
                break;
            case 6:
                Flag("FinishMine");
                break;
            case 7:
                Flag("PickCoin");
                break;
            case 9:
                Flag("OpenBarrel_2");
                break;
            case 10:
                Flag("Merge");
                break;
        }
        Frames(2);
    }
    // The world raises its flags through the state layer's tutorial storage, which is now the manager's.
    static void Flag(const std::string& key) { TutorialServices::TempStorage().SetTempBool(key, true); }

    std::vector<Lintor::GuidanceConfig> configs_;
    plat::Button* summonButton_ = nullptr;
    int summonClicks_ = 0;
};

TEST_F(FirstSessionTest, GuideEnterGameRunsGroup1001ToItsEndSavingEveryStep) {
    auto* m = Start();
    ASSERT_TRUE(m->IsInitialized());
    ASSERT_EQ(m->Groups.size(), 2u);
    m->TryRestore();
    EXPECT_EQ(m->CurrentGroup, nullptr);  // nothing to resume on a first start

    plat::LogCapture log;
    m->TriggerEvent("GuideEnterGame()");
    EXPECT_TRUE(log.Contains("[Guide] 触发埋点: GuideEnterGame "));
    ASSERT_NE(m->CurrentGroup, nullptr);
    EXPECT_EQ(m->CurrentGroup->GroupId, "1001");
    EXPECT_EQ(Stored("GuideRepo"), R"js({"1001":{"GroupId":"1001","StepIndex":0}})js");

    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        ASSERT_EQ(Step(m), k);
        EXPECT_EQ(SavedStep("1001"), k);
        const int before = summonClicks_;
        PlayStep(k);
        if (k == 3 || k == 8) {
            EXPECT_EQ(summonClicks_, before + 1);  // one of the two taps went through
        }
        if (k < 11) {
            EXPECT_EQ(Step(m), k + 1);
        }
    }
    EXPECT_EQ(m->CurrentGroup, nullptr);
    EXPECT_EQ(m->FindGroup("1001")->State, GroupState::Completed);
    EXPECT_EQ(Stored("GuideRepo"), R"js({"1001":{"GroupId":"1001","StepIndex":12}})js");
    EXPECT_EQ(ui_->lines, (std::vector<int>{1001001, 1001002, 1001003, 1001004, 1001005, 1001006, 1001007,
                                            1001008, 1001009, 1001010, 1001011, 1001012}));
    EXPECT_FALSE(ui_->dialogOpen);
    EXPECT_FALSE(m->GuideInteraction->Mask()->activeSelf());

    // Entering the game again finds the first tutorial done.
    m->TriggerEvent("GuideEnterGame()");
    EXPECT_EQ(m->CurrentGroup, nullptr);
}

TEST_F(FirstSessionTest, ARestartInTheMiddleResumesAtTheSavedStep) {
    auto* m = Start();
    m->TryRestore();
    m->TriggerEvent("GuideEnterGame()");
    for (int k = 0; k < 5; ++k) PlayStep(k);
    ASSERT_EQ(SavedStep("1001"), 5);

    // The program ends and starts again over the same store.
    plat::Object::DestroyImmediate(m->gameObject());
    Lintor::GuidanceManager::ResetForTests();
    Restart();
    m = Start();
    EXPECT_EQ(SavedStep("1001"), 5);
    m->TryRestore();
    ASSERT_NE(m->CurrentGroup, nullptr);
    EXPECT_EQ(m->CurrentGroup->GroupId, "1001");
    EXPECT_TRUE(m->CurrentGroup->IsRestored);
    EXPECT_EQ(Step(m), 5);
    EXPECT_EQ(m->CurrentGroup->CurrentStep()->State, Lintor::StepState::Executing);
    // The entry trigger does not restart a group that has begun.
    plat::LogCapture log;
    m->TriggerEvent("GuideEnterGame()");
    EXPECT_TRUE(log.Contains("引导组启动失败，未通过启动判定：1001 GuideNotStartedAndNotComplete(1001)"));
    EXPECT_EQ(Step(m), 5);
    for (int k = 5; k < 12; ++k) PlayStep(k);
    EXPECT_EQ(SavedStep("1001"), 12);
    EXPECT_EQ(m->FindGroup("1001")->State, GroupState::Completed);

    // A third start: the finished group (saved at its step count) is not restored.
    plat::Object::DestroyImmediate(m->gameObject());
    Lintor::GuidanceManager::ResetForTests();
    Restart();
    m = Start();
    m->TryRestore();
    EXPECT_EQ(m->CurrentGroup, nullptr);
}

// Two one-step groups that complete as soon as they run, started by their own triggers.
std::vector<Lintor::GuidanceConfig> TwoGroups() {
    auto doc = nlohmann::json::parse(R"js({"$type":"GuidanceConfig","assets":[
        {"groupId":"A","isEnabled":true,"triggerFunction":"GoA()",
         "steps":[{"stepId":"A_0","executor":{"completeConditionFunction":"GetTempBool('doneA')"}}]},
        {"groupId":"B","isEnabled":true,"triggerFunction":"GoB()",
         "steps":[{"stepId":"B_0","executor":{"completeConditionFunction":"GetTempBool('doneB')"}}]}]})js");
    return Lintor::GuidanceConfigsFromJson(doc, "two");
}

TEST_F(FirstSessionTest, ACompletedOrStoppedGroupIsNeverMadeCurrent) {
    auto* m = MakeManager();
    auto configs = TwoGroups();
    m->Initialize(&configs);

    m->TriggerEvent("GoA()");
    ASSERT_EQ(m->CurrentGroup->GroupId, "A");
    Flag("doneA");
    Frames(2);
    ASSERT_EQ(m->FindGroup("A")->State, GroupState::Completed);
    ASSERT_EQ(m->CurrentGroup, nullptr);

    plat::LogCapture log;
    m->TriggerEvent("GoA()");
    EXPECT_EQ(m->CurrentGroup, nullptr);
    EXPECT_TRUE(log.Contains("引导组启动失败，引导组已结束：A"));

    // B starts; A stays finished and B stays current when A is asked for again.
    m->TriggerEvent("GoB()");
    ASSERT_EQ(m->CurrentGroup->GroupId, "B");
    m->StartGroup("A");
    EXPECT_EQ(m->CurrentGroup->GroupId, "B");
    EXPECT_EQ(m->FindGroup("B")->State, GroupState::Running);

    // A stopped group is final too.
    m->StopCurrentGroup();
    EXPECT_EQ(m->FindGroup("B")->State, GroupState::Stopped);
    m->TriggerEvent("GoB()");
    EXPECT_EQ(m->CurrentGroup, nullptr);

    // Restoring a group whose saved step is at or past its end leaves nothing current.
    GuideHandler::Instance().SetToIndex("A", 1);
    m->RestoreGroup("A");
    EXPECT_EQ(m->CurrentGroup, nullptr);
    EXPECT_TRUE(log.Contains("引导组恢复失败，引导组已完成：A 1"));
}

}  // namespace

namespace {

struct GuideReports final : IRuntimeAnalytics {
    std::vector<std::string> lines;
    void CheckSummon(int) override {}
    void CheckNextLevelComplete(int) override {}
    void CheckLaunchLoading() override {}
    void CheckGuideStart(const std::string& g, int i) override {
        lines.push_back("start " + g + " " + std::to_string(i));
    }
    void CheckGuideComplete(const std::string& g, int i) override {
        lines.push_back("complete " + g + " " + std::to_string(i));
    }
};

TEST_F(FirstSessionTest, AStepWhoseContentFailsIsSkippedAndEveryStartIsReportedOnce) {
    auto reports = std::make_shared<GuideReports>();
    AdsServices::SetAnalytics(reports);
    auto* m = MakeManager();
    // Step 0 has no executor: it is skipped with an error while the group starts it; step 1 then runs.
    auto configs = Lintor::GuidanceConfigsFromJson(nlohmann::json::parse(R"js({"groupId":"S","isEnabled":true,
        "triggerFunction":"GoS()","steps":[{"stepId":"S_0"},
        {"stepId":"S_1","executor":{"completeConditionFunction":"GetTempBool('doneS')"}}]})js"),
                                                   "skip");
    m->Initialize(&configs);
    plat::LogCapture log;
    m->TriggerEvent("GoS()");
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error, "[Guide] 步骤 S_0 的开始函数执行失败: executor is absent"));
    EXPECT_EQ(m->CurrentGroup->CurrentStepIndex, 1);
    EXPECT_EQ(SavedStep("S"), 1);
    Flag("doneS");
    Frames(2);
    EXPECT_EQ(m->FindGroup("S")->State, GroupState::Completed);
    // The skipped step's start is reported as its own, not as a second start of the step after it.
    EXPECT_EQ(reports->lines, (std::vector<std::string>{"start S 1", "start S 0", "complete S 1"}));
}

}  // namespace

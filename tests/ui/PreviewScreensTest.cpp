// The level chest's checklist and the express barrel's offer as a player meets them: the checklist follows
// the counts of the mine and leads to the next level in order; the express offer moves through its ad states
// and hands its answer back once.
#include "state/Messages.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/preview/ChestGatePreviewView.hpp"
#include "ui/preview/ChestInGamePreviewView.hpp"
#include "ui/preview/ChestPreviewView.hpp"
#include "ui/preview/ExpressView.hpp"
#include "ui/preview/GateDestructionView.hpp"
#include "ui/preview/GateUnboxingView.hpp"

namespace ore {
namespace {

// Opens the level checklist, the express offer and the gate preview, and checks what they draw,
// which messages their buttons send and in what order. Helpers fill the repository or a view
// record and open the panel; the tests then tap buttons or change repository values under the open
// panel, which has to follow without being reopened. The express callbacks append to one list, so
// a test sees both which answer came and how often. The fixture's ads object records impressions
// and shows and holds rewards until a test grants them. Repository values and answers last for a
// whole test, so later steps clear or set what they depend on.
class PreviewScreensTest : public test::FeatureScreensTest {
protected:
    void SetCounts(int stones, int shafts, int unlocked, int chests) {
        Home().MineshaftStoneCnt.Set(stones);
        Home().MineshaftCnt.Set(shafts);
        Home().MineShaftUnLockCnt.Set(unlocked);
        Home().ChestCnt.Set(chests);
    }
    ChestPreviewView* OpenChecklist() {
        auto data = std::make_shared<ChestPreviewViewData>();
        data->ShowCloseBtn = true;
        return Open<ChestPreviewView>(plat::PanelLevel::Dialog, data);
    }
    ExpressView* OpenExpress(RuntimeReward reward) {
        auto data = std::make_shared<ExpressViewData>();
        data->Reward = reward;
        data->OnConfirm = [this] { answers.push_back("confirm"); };
        data->OnCancel = [this] { answers.push_back("cancel"); };
        // The recorded words follow the buttons and not the callback names: LaterBtn leads to
        // OnClose and is logged as "later", while CloseBtn leads to OnCancel and is logged as
        // "cancel".
        data->OnClose = [this] { answers.push_back("later"); };
        // The value must have no effect: when an ad becomes ready the no-ads tip disappears
        // although the record still says true.
        data->HasNoAds = true;  // the screen decides this itself
        return Open<ExpressView>(plat::PanelLevel::View, data);
    }
    // Visibility is switched on the button's parent, so the parent is what gets read. activeSelf
    // looks at that object's own flag and ignores its ancestors.
    static bool HolderShown(const plat::Ref<plat::Button>& b) {
        return b->transform()->parent()->gameObject()->activeSelf();
    }
    // Joins the names of all holders that are shown, so a single name also proves the other four
    // hidden. Two at once would read "Ads+Later".
    static std::string ExpressState(ExpressView* v) {
        std::string s;
        for (auto [name, b] : {std::pair{"Ads", &v->AdsGetBtn},
                               {"Activate", &v->ActivateBtn},
                               {"AdsFree", &v->AdsFreeGetBtn},
                               {"Later", &v->LaterBtn},
                               {"Waiting", &v->AdsWaitingBtn}})
            if (HolderShown(*b)) s += s.empty() ? name : std::string("+") + name;
        return s;
    }
    std::vector<std::string> answers;
};

TEST_F(PreviewScreensTest, TheChecklistFollowsTheMinesCountsWhileOpen) {
    // The first tick needs no stones left and as many shafts unlocked as exist, the second needs
    // no chests left. Both together show the warning and the activate button; otherwise the need
    // holder shows. With counts 0, 2, 1, 0 one shaft is still locked, so the first tick fails. A
    // mine with nothing in it counts as complete.
    struct Case {
        int stones, shafts, unlocked, chests;
        bool tick1, tick2, warning, need, activate;
    };
    for (const Case& c :
         {Case{0, 2, 2, 0, true, true, true, false, true}, Case{0, 2, 2, 1, true, false, false, true, false},
          Case{1, 2, 2, 0, false, true, false, true, false},
          Case{0, 2, 1, 0, false, true, false, true, false},
          Case{0, 0, 0, 0, true, true, true, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.stones << " " << c.shafts << " " << c.unlocked << " " << c.chests);
        SetCounts(c.stones, c.shafts, c.unlocked, c.chests);
        auto* v = OpenChecklist();
        EXPECT_EQ(Shown(v->Complete1Tick), c.tick1);
        EXPECT_EQ(Shown(v->Complete2Tick), c.tick2);
        EXPECT_EQ(Shown(v->Warning), c.warning);
        EXPECT_EQ(Shown(v->NeedHolder), c.need);
        EXPECT_EQ(Shown(v->ActivateHolder), c.activate);
        plat::PanelKit::ClosePanel(v);
        Step();
    }
    SetCounts(0, 2, 2, 1);
    auto* v = OpenChecklist();
    EXPECT_EQ(TextOf(v->ChapterTitle), "GO TO FORESTRY 2?");  // CurrentLv 0 names level 2
    EXPECT_FALSE(Shown(v->ActivateHolder));
    Home().ChestCnt.Set(0);  // the last chest is found while the checklist is open
    // No frame is stepped after the count changes, so the checklist has to redraw within the
    // setter's notification.
    EXPECT_TRUE(Shown(v->Complete2Tick));
    EXPECT_TRUE(Shown(v->ActivateHolder));
    EXPECT_TRUE(Shown(v->Warning));
}

TEST_F(PreviewScreensTest, TheNextLevelPreviewIsListedOnceHoweverOftenTheChecklistOpens) {
    // The expected number comes from the first chapter's row, so the test follows the table when
    // its content changes.
    const size_t expected = Benrow::Tables()->TbChapter()->Get(1)->NextLevelPreview.size();
    auto* v = OpenChecklist();
    EXPECT_EQ(v->Previews().size(), expected);
    // A second open of a panel already up must rebuild or keep the list; appending again would
    // double it.
    plat::PanelKit::OpenPanel<ChestPreviewView>(plat::PanelLevel::Dialog);  // reopened while open
    Step();
    EXPECT_EQ(v->Previews().size(), expected);
    // Active children are counted, so an inactive child under the holder does not disturb the
    // result.
    int shown = 0;
    for (int i = 0; i < v->FutureRewardHolder->childCount(); ++i)
        shown += v->FutureRewardHolder->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(shown, static_cast<int>(expected));
    EXPECT_EQ(v->Previews()[0]->_RewardName->text,
              Benrow::Tables()->TbChapter()->Get(1)->NextLevelPreview[0].ContentName.Str());
}

TEST_F(PreviewScreensTest, ActivatingTheChecklistSettlesDisplayAndTouchClosesThenMovesToTheNextLevel) {
    std::vector<std::string> order;
    // Captured by reference and filled in once the view is open, but before the tap that makes the
    // PassLevel listener read it.
    glm::vec3 at{0.0f};
    plat::EventBus::Register<Messages::NextMineMsg>([&](const Messages::NextMineMsg& m) {
        order.push_back(m.IsSegmentSwitch ? "next segment" : "next level");
        // Looking the panel up during the message shows whether the checklist had already closed
        // when the move to the next level was requested.
        order.push_back(plat::PanelKit::FindPanel<ChestPreviewView>() ? "open" : "closed");
    });
    plat::EventBus::Register<Messages::ToggleTouchMsg>(
        [&](const Messages::ToggleTouchMsg& m) { order.push_back(m.IsOn ? "touch on" : "touch off"); });
    DataFuncService::Instance().AddListener("PassLevel", "", [&](FuncContext& c) {
        order.push_back("PassLevel");
        EXPECT_TRUE(c.PassInIsScreen());
        EXPECT_EQ(c.PassInPosition(), at);
    });
    // All zeros satisfy both ticks, so the activate button is shown and can be tapped.
    SetCounts(0, 0, 0, 0);
    auto* v = OpenChecklist();
    at = v->ActivateBtn->transform()->position();
    Tap(v->ActivateBtn);
    // The whole list is compared, so a repeated message or a "touch on" in between would fail as
    // well.
    EXPECT_EQ(order, (std::vector<std::string>{"touch off", "PassLevel", "next level", "closed"}));
}

TEST_F(PreviewScreensTest, TheExpressOfferMovesFromOfferToWatchedAndAnswersOnce) {
    // The offer starts with no ad ready, which leaves Later as its one shown choice.
    Home().IsRewardedAdsReady.Set(false);
    auto* v = OpenExpress({2, 0, "1500", 0});
    EXPECT_TRUE(Shown(v->GemsIcon));
    EXPECT_FALSE(Shown(v->CoinsIcon));
    EXPECT_EQ(TextOf(v->MainValue), BNumber::Parse("1500").ToString(true));
    // Opening the offer records one impression before anything is tapped.
    EXPECT_EQ(ads->impressions, (std::vector<std::pair<std::string, bool>>{{"Capsule", false}}));
    EXPECT_EQ(ExpressState(v), "Later");
    EXPECT_TRUE(Shown(v->NoAdsTips));
    Home().IsRewardedAdsReady.Set(true);  // an ad loads while the offer is open
    EXPECT_EQ(ExpressState(v), "Ads");
    EXPECT_FALSE(Shown(v->NoAdsTips));

    Tap(v->AdsGetBtn);
    ASSERT_EQ(ads->shows, (std::vector<std::string>{"Capsule"}));
    // Dropping the pending reward plays an ad that ended without paying out. The offer must stay
    // in "Ads" so that the second tap can show another.
    ads->pendingRewards.clear();  // skipped: the offer stays
    EXPECT_EQ(ExpressState(v), "Ads");
    Tap(v->AdsGetBtn);
    ads->Reward(2);
    EXPECT_EQ(ExpressState(v), "Activate");
    // Before the reward, losing the ad would bring the offer back to "Later"; once it has been
    // earned, readiness no longer matters.
    Home().IsRewardedAdsReady.Set(false);
    EXPECT_EQ(ExpressState(v), "Activate");  // never back to the offer
    // Earning the reward does not answer the caller yet; the confirm callback waits for the tap on
    // ActivateBtn.
    EXPECT_TRUE(answers.empty());
    Tap(v->ActivateBtn);
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));
    EXPECT_EQ(plat::PanelKit::FindPanel<ExpressView>(), nullptr);
}

TEST_F(PreviewScreensTest, TheExpressOfferWithThePassAndItsOtherAnswers) {
    struct Case {
        RuntimeReward reward;
        const char* icon;
        std::string value;
    };
    // Id and level are read from the same first row, so the expected "LVL" text holds whatever
    // miner the table lists first.
    const int32_t miner = Benrow::Tables()->TbZombieMould()->DataList().front()->Id;
    const int32_t minerLevel = Benrow::Tables()->TbZombieMould()->DataList().front()->ZombieLevel;
    // The leading number of the reward selects the icon: 1 coins, 6 props, 3 a miner. Coins go
    // through the number formatter, props show their plain amount, and a miner shows its level
    // instead of the amount "1".
    for (const Case& c : {Case{{1, 0, "12500", 0}, "Coins", BNumber::Parse("12500").ToString(true)},
                          Case{{6, 201, "2", 0}, "Props", "2"},
                          Case{{3, 0, "1", miner}, "Zombie", "LVL " + std::to_string(minerLevel)}}) {
        SCOPED_TRACE(c.icon);
        auto* v = OpenExpress(c.reward);
        EXPECT_EQ(TextOf(v->MainValue), c.value);
        EXPECT_TRUE(Shown(std::string(c.icon) == "Coins"   ? v->CoinsIcon
                          : std::string(c.icon) == "Props" ? v->PropsIcon
                                                           : v->ZombieIcon));
        Tap(v->CloseBtn);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "cancel", "cancel"}));
    // Cleared so that the next comparison sees just the answer given with the pass.
    answers.clear();

    // With no ad ready, the free button that appears below can come only from the pass.
    Home().IsRewardedAdsReady.Set(false);
    auto* v = OpenExpress({1, 0, "10", 0});
    Home().IsAdsFree.Set(true);  // the pass bought from inside the offer
    EXPECT_EQ(ExpressState(v), "AdsFree");
    EXPECT_FALSE(HolderShown(v->OpenAdFreeCardBtn));
    // With the pass one tap confirms at once, without the Activate step that follows a watched ad.
    Tap(v->AdsFreeGetBtn);
    EXPECT_EQ(answers, (std::vector<std::string>{"confirm"}));

    // The offers opened earlier in this test may have left impressions, so the list is emptied
    // before checking that the pass adds none.
    ads->impressions.clear();
    v = OpenExpress({1, 0, "10", 0});  // with the pass: no impression
    EXPECT_TRUE(ads->impressions.empty());
    Home().IsAdsFree.Set(false);
    Home().IsRewardedAdsReady.Set(false);
    plat::PanelKit::ClosePanel(v);
    Step();
    v = OpenExpress({1, 0, "10", 0});
    Tap(v->LaterBtn);
    // Just the last answer is checked, since the "confirm" from the pass is still in the list.
    EXPECT_EQ(answers.back(), "later");
}

}  // namespace
}  // namespace ore

namespace ore {
namespace {

// Level 1 of the shipped layout: unit 20 is a gate whose chest (4, the gate chest) has no guarantees; the
// segment after the first grants one boost.
class GatePreviewTest : public test::FeatureScreensTest {
protected:
    // The record's level is zero-based, so 0 stands for row 1 of the layout table. Segment 0 is
    // the first one, and the preview lists the boosts of the segment after it.
    ChestGatePreviewView* OpenGate(bool activate, int segment = 0) {
        auto d = std::make_shared<ChestGatePreviewViewData>();
        d->Level = 0;
        d->Segment = segment;
        d->UnitId = 20;
        d->ShowCloseBtn = true;
        d->ShowActivateBtn = activate;
        return Open<ChestGatePreviewView>(plat::PanelLevel::Dialog, d);
    }
    static int ActiveChildren(plat::Transform* t) {
        int n = 0;
        for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(GatePreviewTest, TheGateChestShowsItsRewardsAndTheNextSegmentsBoosts) {
    auto* v = OpenGate(false);
    EXPECT_FALSE(Shown(v->ActivateBtn));
    EXPECT_TRUE(Shown(v->CloseBtn));
    EXPECT_FALSE(v->GuaranteeContent->gameObject()->activeSelf());  // no guarantees
    // The chest's DropId leads to a scene reward row, and each of its reward items must have one
    // active cell.
    const auto chest = Benrow::Tables()->TbChestMould()->Get(4);
    EXPECT_EQ(ActiveChildren(v->RewardContent.Get()),
              static_cast<int>(Benrow::Tables()->TbSceneReward()->Get(chest->DropId)->RewardItems.size()));
    int expected = 0;
    // The gate is opened in segment 0, so the effects that count are those whose segment is 1.
    for (const auto& e : Benrow::Tables()->TbLevelUnit()->Get(1)->Effect) expected += e.Segment == 1;
    // Without this guard a layout with no such boost would compare 0 with 0 and pass, and the cell
    // read below would have nothing to show.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(ActiveChildren(v->BoostContent.Get()), expected);
    auto* boost = v->BoostContent->GetChild(0)->gameObject()->GetComponent<GateBoostCell>();
    // Effect[0] is not filtered by segment, so this relies on the row's first effect belonging to
    // segment 1.
    EXPECT_EQ(boost->Name->text, Benrow::Tables()->TbLevelUnit()->Get(1)->Effect[0].BonusText.Str());
    EXPECT_FALSE(boost->Value->text.empty());
}

TEST_F(GatePreviewTest, ActivatingTurnsDisplayAndTouchOffClosesThenSwitchesTheSegment) {
    std::vector<std::string> order;
    plat::EventBus::Register<Messages::ToggleTouchMsg>(
        [&](const Messages::ToggleTouchMsg& m) { order.push_back(m.IsOn ? "touch on" : "touch off"); });
    plat::EventBus::Register<Messages::NextMineMsg>([&](const Messages::NextMineMsg& m) {
        // The panel lookup happens while the message is delivered, so "closed" proves that the
        // preview was gone before the segment switch was requested.
        order.push_back(std::string(m.IsSegmentSwitch ? "next segment " : "next level ") +
                        (plat::PanelKit::FindPanel<ChestGatePreviewView>() ? "open" : "closed"));
    });
    auto* v = OpenGate(true);
    ASSERT_TRUE(Shown(v->ActivateBtn));
    Tap(v->ActivateBtn);
    // Unlike the checklist, the gate asks for a segment switch and not for the next level; touch
    // goes off first in both.
    EXPECT_EQ(order, (std::vector<std::string>{"touch off", "next segment closed"}));
}

TEST_F(PreviewScreensTest, TheChestAndGateTemplatesStandAsTemplatesOnly) {
    ExpectTemplateOnly<ChestInGamePreviewView>();
    ExpectTemplateOnly<GateDestructionView>();
    ExpectTemplateOnly<GateUnboxingView>();
}

}  // namespace
}  // namespace ore

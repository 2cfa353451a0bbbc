// The mineshaft's preview as a player meets it: from the stone's widget without the launch, from the shaft
// with it; its reward cells; and the launch's order: display settled, the opener's completion, the screen
// closed, then the launch announced.
#include "state/DictRepositories.hpp"
#include "state/Messages.hpp"
#include "state/PropModel.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"
#include "ui/mineshaft/MineshaftAutomationLevelUpView.hpp"
#include "ui/mineshaft/MineshaftAutomationView.hpp"

namespace ore {
namespace {

// Opens the mineshaft preview and the automation screen with hand-built view data, taps their
// buttons and reads back what is shown and reported. Record builds the data for the preview;
// OpenAutomation does so for the automation screen and first stores the card and the elixirs,
// because that screen's state follows from them. Callbacks, bus messages and a function listener
// append to the fixture's order list, and comparing the whole list catches a missing, extra or
// swapped step.
class MineshaftScreensTest : public test::FeatureScreensTest {
protected:
    // The shipped "Mineshaft Chest" (5): one random item range and one guaranteed item.
    std::shared_ptr<AmetrineMineshaftViewData> Record(bool launch, int32_t chest = 5) {
        auto info = std::make_shared<LevelUnitInfo>();
        info->UnitId = 41;
        info->UnitSubId = Benrow::Tables()->TbBuildingMould()->DataList().front()->Id;
        info->Reward.Type = 4;
        info->Reward.Subtype = chest;
        auto d = std::make_shared<AmetrineMineshaftViewData>();
        d->IsLaunch = launch;
        d->UnitId = info->UnitId;
        d->UnitSubId = info->UnitSubId;
        d->UnitInfo = info;
        d->BuildMould = Benrow::Tables()->TbBuildingMould()->Get(info->UnitSubId);
        // Notes whether the panel is still up at the moment of the call, which tells completion
        // before closing from completion after it.
        d->OnComplete = [this] {
            order.push_back(std::string("complete ") + (IsOpen() ? "open" : "closed"));
        };
        return d;
    }
    static bool IsOpen() { return plat::PanelKit::FindPanel<AmetrineMineshaftView>() != nullptr; }
    // Leaves out inactive children, so hidden cells do not count. The result keeps the child
    // order, which lets the tests match it against a table's rewards by index.
    static std::vector<RandomRewardInfo*> Cells(plat::Transform* content) {
        std::vector<RandomRewardInfo*> out;
        for (int i = 0; i < content->childCount(); ++i) {
            auto* g = content->GetChild(i)->gameObject();
            if (g->activeSelf()) out.push_back(g->GetComponent<RandomRewardInfo>());
        }
        return out;
    }
    std::vector<std::string> order;
};

TEST_F(MineshaftScreensTest, FromTheStoneThePreviewShowsItsRewardsAndNoLaunch) {
    auto* v = Open<AmetrineMineshaftView>(plat::PanelLevel::Dialog, Record(false));
    EXPECT_EQ(v->level(), plat::PanelLevel::Dialog);
    EXPECT_TRUE(Shown(v->LockTips));
    EXPECT_FALSE(Shown(v->LaunchButton));
    const auto chest = Benrow::Tables()->TbChestMould()->Get(5);
    // The item ranges are not in the chest record itself: its DropId leads to the scene reward
    // that lists them.
    const auto scene = Benrow::Tables()->TbSceneReward()->Get(chest->DropId);
    EXPECT_EQ(TextOf(v->ChestTitle), chest->NameText.Str());
    EXPECT_EQ(TextOf(v->BuildTitle), v->Data().BuildMould->BuildingName.Str());
    auto cells = Cells(v->RewardBox.Get());
    ASSERT_EQ(cells.size(), scene->RewardItems.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& r = scene->RewardItems[i].NRange;
        // Equal bounds show as a count, such as x5 for 5 to 5, and unequal ones as a span, such as
        // 3-9.
        EXPECT_EQ(cells[i]->RewardTitle->text,
                  r.NumMin == r.NumMax ? "x" + std::to_string(r.NumMin)
                                       : std::to_string(r.NumMin) + "-" + std::to_string(r.NumMax));
    }
    ASSERT_TRUE(Shown(v->GuarantBox));
    auto guaranteed = Cells(v->GuarantBox->transform());
    ASSERT_EQ(guaranteed.size(), chest->RewardGuarante.size());
    EXPECT_EQ(guaranteed[0]->RewardTitle->text, "x" + chest->RewardGuarante[0].Num.Str());
    EXPECT_TRUE(Shown(v->DoubleIncomeBox));
    Home().IsDoubleProfitCard.Set(true);  // bought from the offer
    // No frame passes and the screen is not reopened after the value changes, so the view has to
    // react to the change itself.
    EXPECT_FALSE(Shown(v->DoubleIncomeBox));
    Tap(v->CloseBtn);
    EXPECT_FALSE(IsOpen());

    // A chest without guarantees hides the guarantee area.
    v = Open<AmetrineMineshaftView>(plat::PanelLevel::Dialog, Record(false, 4));
    EXPECT_FALSE(Shown(v->GuarantBox));
}

TEST_F(MineshaftScreensTest, TheLaunchSettlesTheDisplayCompletesClosesAndThenAnnounces) {
    plat::EventBus::Register<Messages::LaunchBuildMsg>([this](const Messages::LaunchBuildMsg& m) {
        order.push_back("launch " + std::to_string(m.UnitId) + "/" + std::to_string(m.UnitSubId) + " " +
                        (IsOpen() ? "open" : "closed"));
    });
    auto record = Record(true);
    auto* v = Open<AmetrineMineshaftView>(plat::PanelLevel::View, record);
    EXPECT_FALSE(Shown(v->LockTips));
    ASSERT_TRUE(Shown(v->LaunchButton));
    // LaunchButton is the object that is shown or hidden; the tap has to go to the Button
    // component found on it or below it.
    Tap(v->LaunchButton->GetComponentInChildren<plat::Button>()->gameObject());
    // The panel state in each entry pins the order: the opener hears of the completion while the
    // screen is up, and the message goes out once it is gone.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "complete open", "launch 41/" + std::to_string(record->UnitSubId) + " closed"}));
}

TEST_F(MineshaftScreensTest, ARandomRewardCellShowsCoinsGemsAndItemsSkipsCardsAndRefusesTheRest) {
    auto tpl = ResourceLoader::LoadPrefab("DefaultPackage", RandomRewardInfo::Location);
    ASSERT_NE(tpl, nullptr);
    // One cell serves all the calls below, so the card case can show that the earlier text
    // survives.
    auto* cell = plat::Instantiate(*tpl, canvas_->gameObject(), false)->GetComponent<RandomRewardInfo>();
    auto reward = [](int type, int sub, int lo, int hi) {
        RandomCommonReward r;
        r.ResourceType = type;
        r.SubType = sub;
        r.NRange.NumMin = lo;
        r.NRange.NumMax = hi;
        return r;
    };
    cell->UpdateView(reward(1, 0, 5, 5));
    EXPECT_EQ(cell->RewardTitle->text, "x5");
    cell->UpdateView(reward(2, 0, 3, 9));
    EXPECT_EQ(cell->RewardTitle->text, "3-9");
    cell->UpdateView(reward(6, 101, 1, 2));
    EXPECT_EQ(cell->RewardTitle->text, "1-2");
    cell->UpdateView(reward(5, 1, 7, 7));  // a card: the cell stays as it was
    EXPECT_EQ(cell->RewardTitle->text, "1-2");
    // A try block and not EXPECT_THROW, because the message is compared too; ADD_FAILURE covers
    // the case that nothing is thrown.
    try {
        cell->UpdateView(reward(4, 1, 1, 1));
        ADD_FAILURE() << "a chest reward is not a random reward";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "非法资源类型: 4");
    }
}

}  // namespace
}  // namespace ore

namespace ore {
namespace {

// Card 1 of the shipped tables: 10 levels; level 1 costs 2 experience and 1 green elixir (item 101), level 2
// costs 4 and 2.
class AutomationScreenTest : public test::FeatureScreensTest {
protected:
    MineshaftAutomationView* OpenAutomation(int lv, int64_t exp, int64_t elixirs, int required,
                                            bool automated) {
        // The card and the elixirs are stored before GetCard and the opening, so the record and
        // the screen start from the same amounts.
        CardRepo::Instance().SetAndSave(1, CardData{1, lv, exp, true, false});
        RuntimeApp::Instance().GetModel<PropModel>().ElexirGreenItem().Set(elixirs);
        auto d = std::make_shared<MineshaftAutomationViewData>();
        d->CardInfoData = CardHandler::Instance().GetCard(1);
        d->m_CardUnit.CardId = 1;
        d->m_CardUnit.CardLv = required;
        d->BuildMould = Benrow::Tables()->TbBuildingMould()->DataList().front();
        d->IsAuto = automated;
        d->OnUpgradeComplete = [this] { order.push_back("upgrade complete"); };
        d->OnMateComplete = [this] {
            order.push_back(std::string("mate complete ") +
                            (plat::PanelKit::FindPanel<MineshaftAutomationView>() ? "open" : "closed"));
        };
        return Open<MineshaftAutomationView>(plat::PanelLevel::View, d);
    }
    std::vector<std::string> order;
};

TEST_F(AutomationScreenTest, MountAndUpgradeShowByFoundRequiredAndAutomated) {
    // The fields lv, exp, required and automated go in; the other flags are the expected
    // visibility of the mount button, the upgrade button, the tick and the found-data area.
    struct Case {
        int lv;
        int64_t exp;
        int required;
        bool automated, mount, upgrade, tick, foundData;
    };
    for (const Case& c :
         {Case{0, 0, 3, false, false, false, false, false},   // not found: first level's bonus
          Case{2, 0, 3, false, false, true, false, true},     // below the required level
          Case{3, 0, 3, false, true, false, true, true},      // reached, not automated
          Case{3, 0, 3, true, false, true, true, true},       // reached and automated
          Case{10, 0, 3, true, false, false, true, true}}) {  // last level: nothing to upgrade
        SCOPED_TRACE(testing::Message() << c.lv << " " << c.automated);
        // Experience and elixirs are zero in every case, so the upgrade button shows even when the
        // upgrade cannot be paid for.
        auto* v = OpenAutomation(c.lv, c.exp, 0, c.required, c.automated);
        ASSERT_TRUE(v->CommonTopHUD);
        EXPECT_TRUE(v->CommonTopHUD->IsInitialized());  // the currency bar is refreshed on opening
        EXPECT_EQ(Shown(v->AutoMateBtn), c.mount);
        EXPECT_EQ(Shown(v->UpgradeBtn), c.upgrade);
        EXPECT_EQ(Shown(v->CompleteTick2), c.tick);
        EXPECT_EQ(Shown(v->FoundDataContent), c.foundData);
        EXPECT_EQ(Shown(v->NotFoundDataContent), !c.foundData);
        EXPECT_EQ(TextOf(v->CardLevel), "CARD\nLEVEL:3");
        // Reaching the level is enough: at level 3 of 3 the comparison 3 < 3 is false and the text
        // is white.
        EXPECT_EQ(v->CardLevel->color, c.lv < c.required ? MineshaftAutomationView::colorRed
                                                         : MineshaftAutomationView::colorWhite);
        if (!c.foundData) {
            EXPECT_EQ(TextOf(v->NotFoundDataContent), "x1.2");
        }
        if (c.lv == 10) {
            // Level 10 is the last, so the next value repeats the current one and there is no cost
            // to list.
            EXPECT_EQ(TextOf(v->CurrentCardValue), TextOf(v->NextCardValue));
            EXPECT_TRUE(v->CostList().empty());
        }
        // Each case closes its panel and lets a frame pass, so the next one does not open over a
        // leftover.
        plat::PanelKit::ClosePanel(v);
        Step();
    }
}

TEST_F(AutomationScreenTest, TheCostListHoldsTheCurrentDeficitsCardFirst) {
    auto* v = OpenAutomation(2, 1, 0, 5, false);  // level 2: 4 experience and 2 elixirs needed
    ASSERT_EQ(v->CostList().size(), 2u);
    // The entries are what is missing, not the price: 4 - 1 = 3 experience for card 1, then 2 - 0
    // = 2 elixirs.
    EXPECT_EQ(v->CostList()[0], (RuntimeReward{5, 1, "3", 0}));
    EXPECT_EQ(v->CostList()[1], (RuntimeReward{6, 101, "2", 0}));
    EXPECT_EQ(v->CostText1->color, MineshaftAutomationView::colorRed);
    plat::PanelKit::ClosePanel(v);
    Step();
    v = OpenAutomation(2, 4, 1, 5, false);  // only an elixir short
    ASSERT_EQ(v->CostList().size(), 1u);
    // Experience is met exactly, 4 of 4, so its entry drops out and 2 - 1 = 1 elixir is all that
    // remains.
    EXPECT_EQ(v->CostList()[0], (RuntimeReward{6, 101, "1", 0}));
    EXPECT_EQ(v->CostText1->color, MineshaftAutomationView::colorWhite);
    EXPECT_EQ(v->CostText2->color, MineshaftAutomationView::colorRed);
    Tap(v->UpgradeBtn);  // short: the purchase of the missing resources opens
    EXPECT_NE(plat::PanelKit::FindPanel("CardNeedResourceView"), nullptr);
    // The upgrade callback runs on this path too, so an opener cannot take it as proof that the
    // card gained a level.
    EXPECT_EQ(order, (std::vector<std::string>{"upgrade complete"}));
    Home().IsDoubleProfitCard.Set(true);  // another refresh: still one entry
    // The list has to be rebuilt on a refresh; appending to the old one would give two entries
    // here.
    EXPECT_EQ(v->CostList().size(), 1u);
}

TEST_F(AutomationScreenTest, AnAffordableUpgradeIsMadeAndShownAndTheMountClosesAfterItsSteps) {
    StandIn("CardUpgradeView");
    // Exactly the price of level 2, 4 experience and 2 elixirs: owning just enough has to count as
    // affordable.
    auto* v = OpenAutomation(2, 4, 2, 5, false);
    EXPECT_TRUE(v->CanLvUp());
    Tap(v->UpgradeBtn);
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Lv, 3);
    // The open screen's own record must follow the stored card; left at 2, it would describe a
    // level the card no longer has.
    EXPECT_EQ(v->Data().CardInfoData.Lv, 3);
    EXPECT_NE(plat::PanelKit::FindPanel("CardUpgradeView"), nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"upgrade complete"}));
    plat::PanelKit::ClosePanel("CardUpgradeView");
    Step();

    // Drops the upgrade's entry, so the comparison below sees the mount's steps alone.
    order.clear();
    plat::EventBus::Register<Messages::MateCardToBuildMsg>([this](const Messages::MateCardToBuildMsg& m) {
        // The three ids are joined without separators. Each prints at least one digit, so the
        // expected "mate 111" can only mean that all three are 1.
        order.push_back("mate " + std::to_string(m.UnitId) + std::to_string(m.UnitSubId) +
                        std::to_string(m.CardId));
    });
    DataFuncService::Instance().AddListener("AutomaticMineshafts", "", [this](FuncContext& c) {
        order.push_back(std::string("automatic ") + (c.PassInIsScreen() ? "screen" : "world"));
    });
    plat::PanelKit::ClosePanel(v);
    Step();
    // Level 5 meets the required 5 and the shaft is not automated, which is when the mount button
    // shows. Mounting works with no experience and no elixirs.
    v = OpenAutomation(5, 0, 0, 5, false);
    Tap(v->AutoMateBtn);
    // The completion callback still finds the screen open, and the check after this one finds it
    // closed once the tap has returned.
    EXPECT_EQ(order, (std::vector<std::string>{"mate 111", "automatic screen", "mate complete open"}));
    EXPECT_EQ(plat::PanelKit::FindPanel<MineshaftAutomationView>(), nullptr);
}

TEST_F(MineshaftScreensTest, TheAutomationLevelUpStandsAsATemplateOnly) {
    ExpectTemplateOnly<MineshaftAutomationLevelUpView>();
}

}  // namespace
}  // namespace ore

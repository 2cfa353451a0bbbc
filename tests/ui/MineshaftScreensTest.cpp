// The mineshaft's preview as a player meets it: from the stone's widget without the launch, from the shaft
// with it; its reward cells; and the launch's order: display settled, the opener's completion, the screen
// closed, then the launch announced.
#include "state/Messages.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/mineshaft/AmetrineMineshaftView.hpp"

namespace ore {
namespace {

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
        d->OnComplete = [this] {
            order.push_back(std::string("complete ") + (IsOpen() ? "open" : "closed"));
        };
        return d;
    }
    static bool IsOpen() { return plat::PanelKit::FindPanel<AmetrineMineshaftView>() != nullptr; }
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
    const auto scene = Benrow::Tables()->TbSceneReward()->Get(chest->DropId);
    EXPECT_EQ(TextOf(v->ChestTitle), chest->NameText.Str());
    EXPECT_EQ(TextOf(v->BuildTitle), v->Data().BuildMould->BuildingName.Str());
    auto cells = Cells(v->RewardBox.Get());
    ASSERT_EQ(cells.size(), scene->RewardItems.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& r = scene->RewardItems[i].NRange;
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
    Tap(v->LaunchButton->GetComponentInChildren<plat::Button>()->gameObject());
    EXPECT_EQ(order, (std::vector<std::string>{
                         "complete open", "launch 41/" + std::to_string(record->UnitSubId) + " closed"}));
}

TEST_F(MineshaftScreensTest, ARandomRewardCellShowsCoinsGemsAndItemsSkipsCardsAndRefusesTheRest) {
    auto tpl = ResourceLoader::LoadPrefab("DefaultPackage", RandomRewardInfo::Location);
    ASSERT_NE(tpl, nullptr);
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
    try {
        cell->UpdateView(reward(4, 1, 1, 1));
        ADD_FAILURE() << "a chest reward is not a random reward";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "非法资源类型: 4");
    }
}

}  // namespace
}  // namespace ore

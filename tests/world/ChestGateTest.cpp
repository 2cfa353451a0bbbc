// The level chest and the mine gates of the shipped third level (three segments: gate 20, gate 21, chest 30)
// with the shipped templates on the real frame loop: they break under their miners into their ready state,
// show the next-mine button that leads to their preview, settle the segment or the level when the preview's
// activate button sends NextMineMsg (SettleLevelCmd, on later frames), each answering only its own event, and
// their ready state is saved and comes back with a restart.
#include <gtest/gtest.h>

#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelLoader.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/ui/Canvas.hpp"
#include "state/ChapterHandler.hpp"
#include "state/Messages.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "ui/screen/ChestGatePreviewViewData.hpp"
#include "ui/screen/ChestPreviewViewData.hpp"
#include "world/SceneSaver.hpp"
#include "world/units/BaseChest.hpp"
#include "world/units/BaseMineGate.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// Every panel's template is a bare object of its name: the test sees which preview a tap opens, and with
// what.
class BareLoaderPool : public plat::PanelLoaderPool {
protected:
    std::unique_ptr<plat::IPanelLoader> CreatePanelLoader() override { return std::make_unique<Loader>(); }

private:
    struct Loader : plat::IPanelLoader {
        plat::TemplatePtr LoadPanel(plat::PanelSearch& s) override {
            return plat::Template::Create(plat::PanelLocation(s), true);
        }
        void LoadPanelAsync(plat::PanelSearch& s, std::function<void(plat::TemplatePtr)> done) override {
            done(LoadPanel(s));
        }
        void Unload() override {}
    };
};

struct Break {
    glm::vec3 at;
    bool screen;
};

class ChestGateTest : public ShippedUnitsTest {
protected:
    void SetUp() override {
        ShippedUnitsTest::SetUp();
        grid->minerLayers = WorldLayers::Miner;
        plat::PanelKit::ResetForTests();
        plat::GameObject* ui = plat::GameObject::CreateUI("UICanvas");
        ui->AddComponent<plat::Canvas>();
        auto* root = ui->AddComponent<plat::PanelRoot>();
        for (int i = 0; i < plat::kPanelLevelCount; ++i) {
            auto level = static_cast<plat::PanelLevel>(i);
            root->SetLevelParent(
                level,
                plat::GameObject::CreateUI(std::string(plat::PanelLevelName(level)), ui)->rectTransform());
        }
        plat::PanelKit::SetLoaderPool(std::make_unique<BareLoaderPool>());
        Listen();
    }
    void TearDown() override {
        plat::PanelKit::ResetForTests();
        DataFuncService::ResetForTests();
        ShippedUnitsTest::TearDown();
    }
    // What the world hears when a settlement hands control back, and the gates' progress event.
    void Listen() {
        settled = plat::EventBus::Register<Messages::NextSegmentOrLvMsg>(
            [this](const Messages::NextSegmentOrLvMsg& m) { settles.push_back(m.IsSegmentSwitch); });
        DataFuncService::Instance().AddListener("BreakGate", "", [this](FuncContext& c) {
            breaks.push_back({c.PassInPosition(), c.PassInIsScreen()});
        });
    }
    // The third level (level index 2) loaded on `segment`.
    void LoadThird(int segment) {
        const auto& rows = ChapterHandler::Instance().GetByChapter(0);
        ASSERT_GE(rows.size(), 3u);
        Home().CurrentSegment.Set(segment);
        LoadLevel(LevelData::Load(std::string(rows[2]->LevelAsset)), 2, segment);
    }
    void Reload(int segment) {
        grid->Clear();
        Frames(1);
        LoadThird(segment);
    }
    // Frames until `done` holds (at most `limit`); the frames run, or -1.
    template <typename F>
    int FramesUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
    static bool Shown(const plat::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const plat::GameObject* g) { return g && g->activeInHierarchy(); }
    static bool Playing(plat::Component* unit, const char* feedback) {
        plat::Transform* t = unit->transform()->Find(feedback);
        return t && t->gameObject()->GetComponent<plat::FeedbackPlayer>()->IsPlaying();
    }
    // The record of the preview a tap opened (then closed again), or nullptr.
    template <typename D>
    std::shared_ptr<D> Opened(const char* name) {
        plat::UIPanel* panel = plat::PanelKit::FindPanel(name);
        if (!panel) return nullptr;
        EXPECT_EQ(panel->level(), plat::PanelLevel::Dialog);
        auto data = std::dynamic_pointer_cast<D>(panel->data());
        plat::PanelKit::ClosePanel(panel);
        Frames(1);
        return data;
    }
    void MarkBroken(const glm::ivec3& c) {
        auto cell = Cell(c);
        ASSERT_NE(cell, nullptr);
        cell->HP = 0;
        cell->IsDestroyed = true;
        Home().SceneGrids.Set(c, cell);
    }

    const glm::ivec3 gate0{0, 14, 3}, gate1{1, 14, 3}, chestCell{2, 13, 3};
    std::vector<bool> settles;
    std::vector<Break> breaks;
    plat::ScopedRegistration settled;
};

TEST_F(ChestGateTest, AGateBreaksShowsItsNextMineButtonAndItsActivationSettlesTheSegmentOnTheNextFrame) {
    LoadThird(0);
    auto* gate = UnitOnCell<BaseMineGate>(gate0);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Data().HP, 70000);
    EXPECT_EQ(gate->GetComponent<Updatable>()->UpdateLmt, 1);  // the template's interval
    Frames(1);
    EXPECT_TRUE(Shown(gate->MineralWidget()));
    EXPECT_TRUE(Shown(gate->GateWidget()));
    EXPECT_EQ(gate->NextMineButton(), nullptr);
    // The gate's own button previews its rewards without the activate button.
    gate->GateWidget()->_BtnAction->Press();
    auto preview = Opened<ChestGatePreviewViewData>("ChestGatePreviewView");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->UnitId, 20);
    EXPECT_EQ(preview->Level, 2);
    EXPECT_EQ(preview->Segment, 0);
    EXPECT_FALSE(preview->ShowActivateBtn);

    // Nobody digs: the hit points stay, yet the gate reports them to its cell once a second.
    int reports = 0;
    auto replace = Home().SceneGrids.RegisterOnReplace(
        [&](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>&,
            const std::shared_ptr<SceneGridInfo>&) { reports += c == gate0; });
    Frames(60 * 4);
    EXPECT_EQ(gate->Data().HP, 70000);
    EXPECT_GE(reports, 2);

    // Two miners take 60 x 700 a second: broken within two seconds.
    ScriptedMiner* a = Scripted(400);
    ScriptedMiner* b = Scripted(300);
    gate->AddListener(a);
    gate->AddListener(b);
    ASSERT_GT(FramesUntil([&] { return gate->IsReady(); }, 60 * 3), 0);
    replace.Unregister();
    EXPECT_EQ(gate->Data().HP, 0);
    EXPECT_FALSE(gate->IsMinable());
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(gate->Mining().MinerCount(), 0u);
    ASSERT_NE(Cell(gate0), nullptr);  // the cell stays, marked broken
    EXPECT_TRUE(Cell(gate0)->IsDestroyed);
    EXPECT_EQ(Cell(gate0)->HP, 0);
    EXPECT_TRUE(Playing(gate, "Ready"));
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].at, gate->MineralWidget()->transform()->position());
    EXPECT_FALSE(breaks[0].screen);
    EXPECT_FALSE(Shown(gate->MineralWidget()));
    EXPECT_FALSE(Shown(gate->GateWidget()));
    NextMineUI* button = gate->NextMineButton();
    ASSERT_TRUE(Shown(button));
    EXPECT_TRUE(button->IsInstance());
    EXPECT_EQ(button->transform()->position(), gate->GetAvatar()->position());
    EXPECT_TRUE(button->_IsSegmentSwitch);

    // The button leads to the gate preview with its activate button.
    button->_BtnAction->Press();
    preview = Opened<ChestGatePreviewViewData>("ChestGatePreviewView");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->UnitId, 20);
    EXPECT_EQ(preview->Level, 2);
    EXPECT_EQ(preview->Segment, 0);
    EXPECT_TRUE(preview->ShowActivateBtn);

    // The preview's activation: the gate opens at once, the settlement follows on the next frame, once.
    plat::EventBus::Send(Messages::NextMineMsg{true});
    EXPECT_TRUE(Playing(gate, "Open"));
    EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(settles.empty());
    Frames(1);
    EXPECT_EQ(settles, std::vector<bool>{true});
    Frames(60 * 6);
    EXPECT_EQ(settles, std::vector<bool>{true});
}

TEST_F(ChestGateTest, AChestBreaksOpenLowersTheChestCountAndSettlesTheLevelAfterItsShow) {
    LoadThird(2);
    auto* chest = UnitOnCell<BaseChest>(chestCell);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Data().HP, 200000);
    EXPECT_EQ(chest->GetComponent<Updatable>()->UpdateLmt, 5);
    EXPECT_EQ(Home().ChestCnt.Value(), 1);
    Frames(5);
    EXPECT_TRUE(Shown(chest->MineralWidget()));
    EXPECT_TRUE(Shown(chest->ChestWidget()));
    EXPECT_EQ(chest->ChestWidget()->transform()->position(), chest->GetAvatar()->position());
    chest->ChestWidget()->_BtnAction->Press();
    EXPECT_NE(Opened<ChestPreviewViewData>("ChestPreviewView"), nullptr);

    // Dug for a while, then left alone: the hit points and the countdown freeze where the miner left them.
    ScriptedMiner* miner = Scripted(1000);
    chest->AddListener(miner);
    Frames(60 * 2);
    EXPECT_TRUE(Shown(chest->MineralWidget()->_Dynamic.Get()));
    const int64_t left = chest->Data().HP;
    EXPECT_LT(left, 200000);
    chest->RemoveListener(miner);
    EXPECT_TRUE(Shown(chest->MineralWidget()->_Static.Get()));
    EXPECT_FALSE(Shown(chest->MineralWidget()->_Dynamic.Get()));
    ASSERT_NE(chest->MineralWidget()->_TxtCountdown.Get(), nullptr);
    Frames(5);  // the next tick counts down at no attack
    const std::string countdown = chest->MineralWidget()->_TxtCountdown->text;
    EXPECT_NE(countdown, "");
    Frames(60 * 3);
    EXPECT_EQ(chest->MineralWidget()->_TxtCountdown->text, countdown);
    EXPECT_EQ(chest->MineralWidget()->_TxtRankStatic->text, "3");  // the chest's rank on the third level
    EXPECT_EQ(chest->Data().HP, left);
    EXPECT_EQ(chest->Save()->HP, left);  // what the autosave writes
    EXPECT_EQ(Home().ChestCnt.Value(), 1);

    chest->AddListener(miner);
    ASSERT_GT(FramesUntil([&] { return chest->IsReady(); }, 60 * 5), 0);
    EXPECT_EQ(chest->Data().HP, 0);
    EXPECT_EQ(miner->stops, 1);
    EXPECT_EQ(Home().ChestCnt.Value(), 0);
    EXPECT_TRUE(Cell(chestCell)->IsDestroyed);
    EXPECT_TRUE(Playing(chest, "Ready"));
    EXPECT_FALSE(Shown(chest->MineralWidget()));
    EXPECT_FALSE(Shown(chest->ChestWidget()));
    EXPECT_TRUE(breaks.empty());  // a gate's event only
    NextMineUI* button = chest->NextMineButton();
    ASSERT_TRUE(Shown(button));
    EXPECT_FALSE(button->_IsSegmentSwitch);
    // The button leads to the level's checklist for this level and segment.
    button->_BtnAction->Press();
    auto checklist = Opened<ChestPreviewViewData>("ChestPreviewView");
    ASSERT_NE(checklist, nullptr);
    EXPECT_EQ(checklist->Level, 2);
    EXPECT_EQ(checklist->Segment, 2);

    // A segment switch is not the chest's; the level end opens it and settles after the 5.5 s show.
    plat::EventBus::Send(Messages::NextMineMsg{true});
    Frames(60 * 7);
    EXPECT_TRUE(settles.empty());
    EXPECT_FALSE(Playing(chest, "Open"));
    plat::EventBus::Send(Messages::NextMineMsg{false});
    EXPECT_TRUE(Playing(chest, "Open"));
    const int frames = FramesUntil([&] { return !settles.empty(); }, 60 * 7);
    EXPECT_GE(frames, 329);  // 5.5 s of 1/60 s frames, give or take the frame the delay ends in
    EXPECT_LE(frames, 332);
    EXPECT_EQ(settles, std::vector<bool>{false});
    EXPECT_EQ(Home().ChestCnt.Value(), 0);
}

TEST_F(ChestGateTest, GatesThePlayerPassedLoadOpenedAndEachEventReachesOnlyTheUnitItIsFor) {
    LoadThird(1);
    MarkBroken(gate0);
    MarkBroken(gate1);
    Reload(1);
    auto* passed = UnitOnCell<BaseMineGate>(gate0);
    auto* current = UnitOnCell<BaseMineGate>(gate1);
    auto* chest = UnitOnCell<BaseChest>(chestCell);
    ASSERT_TRUE(passed && current && chest);
    Frames(1);
    // Both load broken without raising their progress event again (it paid out when they broke); the one
    // behind the player is opened already.
    EXPECT_TRUE(breaks.empty());
    EXPECT_TRUE(passed->IsReady());
    EXPECT_TRUE(current->IsReady());
    ASSERT_NE(passed->NextMineButton(), nullptr);
    EXPECT_FALSE(Shown(passed->NextMineButton()));
    EXPECT_TRUE(Playing(passed, "Open"));
    EXPECT_TRUE(Shown(current->NextMineButton()));
    EXPECT_FALSE(Playing(current, "Open"));
    EXPECT_FALSE(Shown(current->MineralWidget()));
    EXPECT_FALSE(chest->IsReady());
    EXPECT_EQ(Home().ChestCnt.Value(), 1);

    // The level end reaches the gates and changes nothing there (only the chest answers it).
    plat::EventBus::Send(Messages::NextMineMsg{false});
    EXPECT_TRUE(Shown(current->NextMineButton()));
    Frames(60 * 6);
    EXPECT_EQ(settles, std::vector<bool>{false});
    settles.clear();

    // The segment switch settles the gate of the current segment alone: one reveal, one step on.
    plat::EventBus::Send(Messages::NextMineMsg{true});
    EXPECT_FALSE(Shown(current->NextMineButton()));
    Frames(60 * 6);
    EXPECT_EQ(settles, std::vector<bool>{true});
}

TEST_F(ChestGateTest, TheReadyStateIsSavedAndComesBackAfterARestart) {
    struct Case {
        const char* name;
        int segment;
        glm::ivec3 cell;
    };
    for (const Case& c : {Case{"gate", 0, gate0}, Case{"chest", 2, chestCell}}) {
        SCOPED_TRACE(c.name);
        Reload(c.segment);
        IMinableUnit* unit = UnitOnCell<IMinableUnit>(c.cell);
        ASSERT_NE(unit, nullptr);
        unit->AddListener(Scripted(100000));
        Frames(60 * 2);
        ASSERT_FALSE(unit->IsMinable());
        auto* saver = plat::GameObject::Create("SceneSaver")->AddComponent<SceneSaver>();
        saver->UseService(grid);
        {
            plat::LogCapture log;  // cells whose building this test bed does not run are reported
            saver->ForceSave();
        }
        plat::Object::Destroy(saver->gameObject());
        breaks.clear();

        // A new start of the program over the same store.
        Restart();
        DataFuncService::ResetForTests();
        SceneGridService::Set(grid->AsService());
        Listen();
        Reload(c.segment);
        Frames(1);
        auto saved = Cell(c.cell);
        ASSERT_NE(saved, nullptr);
        EXPECT_TRUE(saved->IsDestroyed);
        EXPECT_EQ(saved->HP, 0);
        if (auto* chest = UnitOnCell<BaseChest>(c.cell)) {
            EXPECT_TRUE(chest->IsReady());
            EXPECT_TRUE(Shown(chest->NextMineButton()));
            EXPECT_EQ(Home().ChestCnt.Value(), 0);  // counted by the loader, lowered once by the chest
            Frames(60 * 2);
            EXPECT_EQ(Home().ChestCnt.Value(), 0);
            EXPECT_EQ(chest->Data().HP, 0);
        } else {
            auto* gate = UnitOnCell<BaseMineGate>(c.cell);
            ASSERT_NE(gate, nullptr);
            EXPECT_TRUE(gate->IsReady());
            EXPECT_TRUE(Shown(gate->NextMineButton()));
            EXPECT_FALSE(Shown(gate->MineralWidget()));
            EXPECT_TRUE(breaks.empty());  // raised when it broke, not again with every start
            Frames(60 * 2);
            EXPECT_EQ(gate->Data().HP, 0);
        }
        breaks.clear();
        settles.clear();
    }
}

}  // namespace

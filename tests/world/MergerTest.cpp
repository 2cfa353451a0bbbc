// The merge rule and the director over real miners: which units merge, what a merge asks of the state (the
// summon of the next miner on the target's cell, facing the way the miners dug), and the miners' mood as a
// mine loads and a level ends.
#include <gtest/gtest.h>

#include "state/Messages.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "world/Director.hpp"
#include "world/Merger.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class MergerTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        grid->minerLayers = WorldLayers::Miner;
        plat::GameObject* scene = plat::GameObject::Create("World");
        merger = scene->AddComponent<Merger>();
        merger->mergerEffect = UnitTemplates::EnvironmentPath("MergeEffect");
        director = scene->AddComponent<Director>();
        director->CharacterLayer = WorldLayers::Miner;
        merger->UseService(grid);
        director->UseService(grid);
        summons = plat::EventBus::Register<Messages::SummonMsg>(
            [this](const Messages::SummonMsg& m) { summoned.push_back(m); });
        std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(7, "0,0"));
        rows[6][1] = "Ore_Copper_1x1,100";
        rows[3][6] = "Ore_Copper_1x1,101";
        LoadLevel(Level({{rows}}), 0, 0);
    }
    void TearDown() override {
        summons.Unregister();
        UnitsTest::TearDown();
    }
    plat::GameObject* ObjectOf(BaseMinerUnit* m) { return m->gameObject(); }

    Merger* merger = nullptr;
    Director* director = nullptr;
    std::vector<Messages::SummonMsg> summoned;
    plat::Registration summons;
};

TEST_F(MergerTest, OnlyTwoDifferentUnitsOfOneTemplateWithAMergeTargetMerge) {
    BaseMinerUnit* a = SpawnMiner(3, {0, 0, 0});
    BaseMinerUnit* b = SpawnMiner(3, {0, 0, 2});
    BaseMinerUnit* other = SpawnMiner(4, {0, 0, 4});
    BaseMinerUnit* top1 = SpawnMiner(12, {0, 1, 0});
    BaseMinerUnit* top2 = SpawnMiner(12, {0, 1, 2});
    plat::GameObject* plain = plat::GameObject::Create("Rock");
    struct Case {
        plat::GameObject* x;
        plat::GameObject* y;
        int expected;
    };
    const Case cases[] = {
        {nullptr, ObjectOf(a), -1},          {ObjectOf(a), nullptr, -1}, {plain, ObjectOf(a), -1},
        {ObjectOf(a), ObjectOf(a), 0},        // itself
        {ObjectOf(a), ObjectOf(other), 0},    // another level
        {ObjectOf(top1), ObjectOf(top2), 0},  // the highest miner merges no further
        {ObjectOf(a), ObjectOf(b), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(merger->CheckMergeable(c.x, c.y), c.expected);
    // A refused top-level merge changes nothing.
    const int units = Home().SceneUnitCnt.Value();
    merger->Merge(ObjectOf(top1), ObjectOf(top2));
    EXPECT_TRUE(summoned.empty());
    EXPECT_EQ(Home().SceneUnitCnt.Value(), units);
    EXPECT_FALSE(ObjectOf(top1)->IsDestroyed());
}

TEST_F(MergerTest, TwoEqualMinersBecomeOneOfTheNextLevelOnTheTargetsCellFacingTheTargetsDig) {
    // a digs east (the ore at row 3, column 6), b digs north (the ore at row 6, column 1).
    BaseMinerUnit* a = SpawnMiner(3, {0, 3, 5});
    BaseMinerUnit* b = SpawnMiner(3, {0, 5, 1});
    Frames(2);
    ASSERT_EQ(a->GetMiningDirection(), glm::vec3(1, 0, 0));
    ASSERT_EQ(b->GetMiningDirection(), glm::vec3(0, 0, 1));
    auto* north = UnitOnCell<BaseMineral>({0, 6, 1});
    ASSERT_EQ(north->Mining().MinerCount(), 1u);
    Home().SceneUnitCnt.Set(2);
    TutorialServices::TempStorage().SetTempBool("Merge", false);
    // The player drops a (held: taken off its ore) a little off b's cell.
    a->Select();
    a->transform()->SetPosition(b->transform()->position() + glm::vec3(0.2f, 0.5f, -0.1f));
    a->Deselect();
    ASSERT_EQ(merger->CheckMergeable(ObjectOf(a), ObjectOf(b)), 1);
    const plat::Ref<BaseMinerUnit> aRef(a), bRef(b);
    const glm::vec3 effectAt = b->transform()->position();
    merger->Merge(ObjectOf(a), ObjectOf(b));

    EXPECT_EQ(Home().SceneUnitCnt.Value(), 1);  // two miners became one
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("Merge"));
    ASSERT_EQ(summoned.size(), 1u);
    const Messages::SummonMsg& s = summoned[0];
    EXPECT_TRUE(s.IsMerge);
    EXPECT_EQ(s.Key, "Miner_Lv04");
    EXPECT_EQ(s.TemplateId, 4);
    EXPECT_EQ(s.UnitType, LevelUnitType::Zombie);
    EXPECT_EQ(s.Position, grid->FindSegmentGridPos({0, 5, 1}));
    EXPECT_EQ(s.Coords, glm::ivec3(0, 5, 1));
    EXPECT_EQ(s.LookAtDirection, glm::vec3(0, 0, 1));  // b's dig wins over a's
    EXPECT_EQ(north->Mining().MinerCount(), 0u);       // b let its ore go
    plat::GameObject* effect = plat::GameObject::Find("MergeEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position(), effectAt);
    Frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
}

TEST_F(MergerTest, MinersThatDoNotDigMergeIntoTheDefaultFacingAndADiggingDraggedOneLendsItsOwn) {
    BaseMinerUnit* a = SpawnMiner(1, {0, 0, 0});
    BaseMinerUnit* b = SpawnMiner(1, {0, 0, 3});
    merger->Merge(ObjectOf(a), ObjectOf(b));
    ASSERT_EQ(summoned.size(), 1u);
    EXPECT_EQ(summoned[0].LookAtDirection, glm::vec3(0));
    EXPECT_EQ(summoned[0].Key, "Miner_Lv02");

    BaseMinerUnit* digger = SpawnMiner(2, {0, 3, 5});  // digs east
    BaseMinerUnit* still = SpawnMiner(2, {0, 1, 3});
    Frames(2);
    merger->Merge(ObjectOf(digger), ObjectOf(still));
    ASSERT_EQ(summoned.size(), 2u);
    EXPECT_EQ(summoned[1].LookAtDirection, glm::vec3(1, 0, 0));
}

TEST_F(MergerTest, TheDirectorIdlesTheSegmentsMinersOnLoadAndMakesThemDanceOnlyWhenTheLevelIsWon) {
    BaseMinerUnit* loaded = SpawnMiner(1, {0, 0, 0});
    loaded->Initialize(loaded->Data(), glm::vec3(0), false);  // as the grid restores one: not ready
    BaseMinerUnit* digger = SpawnMiner(2, {0, 3, 5});
    // A miner far from the current segment's characters node is not the director's.
    BaseMinerUnit* far = SpawnMiner(3, {0, 0, 6});
    far->transform()->SetPosition({0, 0, 40});
    Frames(2);
    ASSERT_EQ(digger->State(), BaseMinerUnit::States::Mining);

    plat::EventBus::Send(Messages::NextMineMsg{true});  // a gate: no celebration
    EXPECT_EQ(digger->State(), BaseMinerUnit::States::Mining);

    plat::EventBus::Send(Messages::NextMineMsg{false});
    EXPECT_EQ(loaded->State(), BaseMinerUnit::States::Win);
    EXPECT_EQ(digger->State(), BaseMinerUnit::States::Win);
    EXPECT_EQ(digger->Target(), nullptr);
    EXPECT_EQ(std::string(digger->_Animator->CurrentState()), "Dance");
    EXPECT_NE(far->State(), BaseMinerUnit::States::Win);

    plat::EventBus::Send(Messages::NextMineLoadedMsg{});
    EXPECT_EQ(loaded->State(), BaseMinerUnit::States::Idle);
    EXPECT_EQ(digger->State(), BaseMinerUnit::States::Idle);
    EXPECT_TRUE(digger->_CharacterUI->gameObject()->activeSelf());
    Frames(2);
    EXPECT_EQ(digger->State(), BaseMinerUnit::States::Mining);  // back at work
}

}  // namespace

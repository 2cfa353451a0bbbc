// The miner on the real frame loop: its search, turn and attach cycle against real ores, its states under the
// player's hand, the director's calls and saving; the critical multiplier over a seeded generator.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Layers.hpp"
#include "state/Messages.hpp"
#include "tests/world/UnitsFixture.hpp"
#include "world/SceneSaver.hpp"

using namespace ore;
using namespace ore::test;

namespace {

constexpr float kPi = 3.14159265358979f;

// A minable unit that records who attaches; IsMinable is set by the test.
struct RecordingMinable final : plat::Component, IMinableUnit {
    std::vector<int> attached;
    int adds = 0;
    bool minable = true;
    void AddListener(IMinerUnit* m) override {
        ++adds;
        if (std::find(attached.begin(), attached.end(), m->GetInstanceID()) == attached.end())
            attached.push_back(m->GetInstanceID());
    }
    void RemoveListener(IMinerUnit* m) override { std::erase(attached, m->GetInstanceID()); }
    void Initialize(const MineralData&, std::shared_ptr<SceneGridInfo>, SceneGrid*) override {}
    bool IsMinable() override { return minable; }
    plat::Transform* GetAvatar() override { return transform(); }
    glm::ivec2 GetRectSize() override { return {1, 1}; }
};

class MinerTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        static bool registered = [] {
            plat::ComponentRegistry::Register<RecordingMinable>("RecordingMinable");
            return true;
        }();
        (void)registered;
    }
    // A 7 x 7 empty segment (cells one unit apart, row r at z = r, column c at x = c - 3).
    void EmptyLevel() {
        std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(7, "0,0"));
        LoadLevel(Level({{rows}}), 0, 0);
    }
    RecordingMinable* Block(const glm::ivec3& cell) {
        plat::GameObject* g = plat::GameObject::Create(
            "Block", grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0)->gameObject());
        g->SetLayer(WorldLayers::Minerals);
        g->transform()->SetPosition(grid->FindSegmentGridPos(cell));
        g->AddComponent<plat::BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
        return g->AddComponent<RecordingMinable>();
    }
    static float YawOf(const plat::Transform* t) {
        const glm::vec3 f = t->rotation() * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z);
    }
    static std::string StateName(BaseMinerUnit* m) { return std::string(m->_Animator->CurrentState()); }
};

TEST_F(MinerTest, FindsTheOreNextToItTurnsTowardsItAndAttachesEveryThreeSeconds) {
    EmptyLevel();
    RecordingMinable* east = Block({0, 3, 4});
    BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3});
    Frames(1);  // start and the first Idle tick: the first search happens at once
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Mining);
    EXPECT_EQ(miner->Target(), east->GetComponent<plat::Collider>());
    EXPECT_NEAR(glm::dot(miner->DestRotation(), BaseMinerUnit::Yaw(kPi / 2)), 1.0f, 1e-5f);  // +x is yaw pi/2
    EXPECT_EQ(east->adds, 0);
    Frames(1);  // the first Mining tick attaches
    EXPECT_EQ(east->adds, 1);
    EXPECT_EQ(StateName(miner), "Mining");
    EXPECT_EQ(miner->GetMiningDirection(), glm::vec3(1, 0, 0));
    Frames(34);  // the turn has ended within 34 ticks
    EXPECT_NEAR(YawOf(miner->_Avatar.Get()), kPi / 2, 1e-3f);
    Frames(180 - 36);
    EXPECT_EQ(east->adds, 1);
    Frames(3);  // three seconds after the first motion
    EXPECT_EQ(east->adds, 2);
    EXPECT_EQ(east->attached.size(), 1u);  // repeats do not count the miner twice
}

TEST_F(MinerTest, PrimaryDirectionPicksTheCellAheadAndFallsBackToTheCross) {
    struct Case {
        glm::vec3 dir;
        std::vector<glm::ivec3> blocks;  // around a miner at (0, 3, 3)
        int expected;                    // index into blocks
    };
    const Case cases[] = {
        {{1, 0, 1}, {{0, 4, 3}, {0, 3, 4}}, 1},      // a tie steps along x
        {{0, 0, -2}, {{0, 3, 4}, {0, 2, 3}}, 1},     // -z: one row back
        {{-1, 0, 0.5f}, {{0, 3, 4}, {0, 3, 2}}, 1},  // -x wins over +z
        {{0, 0, 1}, {{0, 3, 4}}, 0},                 // nothing ahead: the cross in the same search
        {{0, 0, 0}, {{0, 3, 2}, {0, 3, 4}}, 0},      // no direction: the cross, first collider returned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dir " << c.dir.x << "," << c.dir.z);
        grid->Clear();
        Frames(1);
        EmptyLevel();
        std::vector<RecordingMinable*> blocks;
        for (const auto& b : c.blocks) blocks.push_back(Block(b));
        BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3}, c.dir);
        Frames(1);
        EXPECT_EQ(miner->Target(), blocks[static_cast<size_t>(c.expected)]->GetComponent<plat::Collider>());
    }
}

TEST_F(MinerTest, UnitsThatAreNotMinableAreNeverChosenAndTheSearchRepeatsEveryThirdOfASecond) {
    EmptyLevel();
    RecordingMinable* spent = Block({0, 3, 4});
    spent->minable = false;
    BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3});
    Frames(5);
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Idle);
    RecordingMinable* fresh = Block({0, 3, 2});
    Frames(12);  // 0.3 s after the first search (frame 1): the search of frame 19 is still ahead
    EXPECT_EQ(miner->Target(), nullptr);
    Frames(3);
    EXPECT_EQ(miner->Target(), fresh->GetComponent<plat::Collider>());
}

TEST_F(MinerTest, AMinerLoadedFromTheGridWaitsForTheLoadedMessage) {
    EmptyLevel();
    // A saved miner cell, brought back as the grid restores it (NotReady, no direction).
    Home().SceneGrids.Set({0, 3, 3}, SceneGridInfoComposer::ComposeCharacter(2));
    grid->Clear();
    Frames(1);
    EmptyLevel();
    RecordingMinable* block = Block({0, 3, 4});
    auto* miner = UnitOnCell<BaseMinerUnit>({0, 3, 3});
    ASSERT_NE(miner, nullptr);
    EXPECT_EQ(miner->Data().Id, 2);
    Frames(60);
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::NotReady);
    EXPECT_EQ(block->adds, 0);
    plat::EventBus::Send(Messages::NextMineLoadedMsg{});
    Frames(2);
    EXPECT_EQ(block->adds, 1);
}

TEST_F(MinerTest, PickingUpDetachesAtOnceAndTheDropMovesItBackToWork) {
    EmptyLevel();
    RecordingMinable* block = Block({0, 3, 4});
    BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3});
    Frames(2);
    ASSERT_EQ(block->attached.size(), 1u);

    miner->Select();
    EXPECT_TRUE(block->attached.empty());  // in the same frame
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Picked);
    EXPECT_EQ(miner->_Avatar->gameObject()->layer(), WorldLayers::SceneOverlay);
    EXPECT_EQ(miner->_Avatar->GetChild(0)->gameObject()->layer(), WorldLayers::SceneOverlay);
    EXPECT_EQ(StateName(miner), "Idle");
    Frames(30);
    EXPECT_EQ(block->adds, 1);  // a held miner does not search

    miner->Deselect();
    EXPECT_EQ(miner->_Avatar->gameObject()->layer(), WorldLayers::Characters);
    const glm::vec3 drop = grid->FindSegmentGridPos({0, 4, 4});
    miner->Release(drop, 0.1f, glm::vec3(0, 0, -1));
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Return);
    EXPECT_FALSE(miner->GetComponent<plat::Collider>()->enabled());
    Frames(6);  // 0.1 s
    EXPECT_EQ(miner->transform()->position(), drop);
    EXPECT_TRUE(miner->GetComponent<plat::Collider>()->enabled());
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Idle);
    Frames(2);  // facing -z from (0, 4, 4): the block one row back
    EXPECT_EQ(miner->Target(), block->GetComponent<plat::Collider>());
    EXPECT_EQ(block->attached.size(), 1u);
}

// The autosave finds units by their colliders, and a miner in the hand (the touch turns its colliders off) or
// on its way to where it was let go has none: a save then (an autosave, or the one on focus loss when a call
// comes in mid-drag) must still write it, at the cell it will stand on, or a kill before the next save loses
// it.
TEST_F(MinerTest, AMinerInTheHandOrOnItsWayIsSavedAtTheCellItWillStandOn) {
    EmptyLevel();
    BaseMinerUnit* held = SpawnMiner(2, {0, 3, 3});
    SpawnMiner(1, {0, 1, 1});
    auto* saver = plat::GameObject::Create("SceneSaver")->AddComponent<SceneSaver>();
    saver->UseService(grid);
    Frames(1);
    auto miner = [&](const glm::ivec3& cell) {
        const auto info = Cell(cell);
        return info && info->UType == LevelUnitType::Zombie ? info->Id : 0;
    };

    held->Select();  // taken in hand: the touch turns the colliders off and the miner follows the finger
    held->GetComponent<plat::Collider>()->SetEnabled(false);
    held->transform()->SetPosition(grid->FindSegmentGridPos({0, 4, 4}) + glm::vec3(0.4f, 1.0f, 0.3f));
    saver->ForceSave();
    EXPECT_EQ(miner({0, 3, 3}), 2) << "held: saved where it was taken from";
    EXPECT_EQ(miner({0, 4, 4}), 0);
    EXPECT_EQ(miner({0, 1, 1}), 1);

    held->Deselect();
    held->Release(grid->FindSegmentGridPos({0, 4, 4}), 0.1f, glm::vec3(0));
    saver->ForceSave();
    EXPECT_EQ(miner({0, 4, 4}), 2) << "let go: saved where it lands";
    EXPECT_EQ(miner({0, 3, 3}), 0) << "and no longer where it was";

    // Taken again on its way: it still belongs where it was heading.
    held->Select();
    saver->ForceSave();
    EXPECT_EQ(miner({0, 4, 4}), 2);
    held->Deselect();
    held->Release(grid->FindSegmentGridPos({0, 4, 4}), 0.1f, glm::vec3(0));
    Frames(8);  // landed: the collider is back and the scan finds it
    EXPECT_TRUE(held->GetComponent<plat::Collider>()->enabled());
    saver->ForceSave();
    EXPECT_EQ(miner({0, 4, 4}), 2);
    EXPECT_EQ(miner({0, 3, 3}), 0);

    // One on its way to a cell the scan finds taken is not written over that cell's unit.
    held->Select();
    held->GetComponent<plat::Collider>()->SetEnabled(false);
    held->Deselect();
    held->Release(grid->FindSegmentGridPos({0, 1, 1}), 0.1f, glm::vec3(0));
    saver->ForceSave();
    EXPECT_EQ(miner({0, 1, 1}), 1);
}

TEST_F(MinerTest, AMinerDestroyedDuringItsDropIsLeftAlone) {
    EmptyLevel();
    BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3});
    Frames(1);
    miner->Select();
    miner->Deselect();
    miner->Release(grid->FindSegmentGridPos({0, 0, 0}), 0.2f, glm::vec3(0));
    miner->Dispose();
    Frames(20);  // the move's completion finds no miner
    EXPECT_EQ(UnitOnCell<BaseMinerUnit>({0, 3, 3}), nullptr);
}

TEST_F(MinerTest, WinDancesWithTheWidgetHiddenAndIdleBringsItBack) {
    EmptyLevel();
    RecordingMinable* block = Block({0, 3, 4});
    BaseMinerUnit* miner = SpawnMiner(5, {0, 3, 3});
    Frames(2);
    CharacterUI* widget = miner->_CharacterUI.Get();
    ASSERT_TRUE(widget->IsInstance());
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(widget->transform()->parent(), miner->transform());  // in place: it follows the miner

    miner->Win();
    EXPECT_EQ(miner->State(), BaseMinerUnit::States::Win);
    EXPECT_TRUE(block->attached.empty());
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    EXPECT_EQ(StateName(miner), "Dance");
    const float dance = miner->_Animator->GetFloat(plat::Animator::StringToHash("DanceRandom"));
    EXPECT_TRUE(dance == 1.0f || dance == 2.0f);
    Frames(60);
    EXPECT_EQ(block->adds, 1);  // a dancer does not dig

    miner->Idle();
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(StateName(miner), "Idle");
    const float idle = miner->_Animator->GetFloat(plat::Animator::StringToHash("IdleRandom"));
    EXPECT_TRUE(idle >= 0.0f && idle <= 3.0f && idle == std::floor(idle));
    Frames(2);
    EXPECT_EQ(block->adds, 2);
}

TEST_F(MinerTest, MiningFeedbacksPlayByTheEventNameOnlyWhileATargetLives) {
    EmptyLevel();
    Block({0, 3, 4});
    BaseMinerUnit* miner = SpawnMiner(1, {0, 3, 3});
    auto* relay = miner->_Animator->GetComponent<UnitAnimEvent>();
    auto* hit = miner->transform()->Find("Hit")->gameObject()->GetComponent<plat::FeedbackPlayer>();
    auto* dust = miner->transform()->Find("Dust")->gameObject()->GetComponent<plat::FeedbackPlayer>();
    relay->CallAnim("Hit");  // no target yet
    EXPECT_EQ(hit->playCount(), 0);
    Frames(2);
    relay->CallAnim("Hit");
    EXPECT_EQ(hit->playCount(), 1);
    EXPECT_EQ(dust->playCount(), 0);
    relay->CallAnim("hit");  // names match exactly
    EXPECT_EQ(hit->playCount(), 1);
}

TEST_F(MinerTest, AppearingFromAMergeWithADirectionKeepsTheFacing) {
    EmptyLevel();
    BaseMinerUnit* plain = SpawnMiner(1, {0, 0, 0});  // Appear(false): identity at once, turning to front
    EXPECT_NEAR(std::abs(glm::dot(plain->_Avatar->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(plain->DestRotation(), BaseMinerUnit::Yaw(kPi))), 1.0f, 1e-5f);

    auto tpl = UnitTemplates::Load(UnitTemplates::PathOf(LevelUnitType::Zombie, "Miner_Lv02"));
    plat::GameObject* g =
        plat::Instantiate(*tpl, grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 0)->gameObject());
    auto* merged = g->GetComponent<BaseMinerUnit>();
    merged->_Avatar->SetRotation(BaseMinerUnit::Yaw(0.3f));
    merged->Initialize(MinerData::From(*Benrow::Tables()->TbZombieMould()->Get(2)), {1, 0, 0}, true);
    merged->Appear(true);
    EXPECT_EQ(StateName(merged), "Merge");
    Frames(40);
    EXPECT_NEAR(YawOf(merged->_Avatar.Get()), 0.3f, 1e-4f);

    auto* g2 =
        plat::Instantiate(*tpl, grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 0)->gameObject());
    auto* facingFront = g2->GetComponent<BaseMinerUnit>();
    facingFront->Initialize(MinerData::From(*Benrow::Tables()->TbZombieMould()->Get(2)), {0, 0, 0}, true);
    facingFront->Appear(true);
    Frames(40);
    EXPECT_NEAR(std::abs(YawOf(facingFront->_Avatar.Get())), kPi, 1e-3f);
}

TEST_F(MinerTest, CriticalMultiplierIsTheTruncatedDamageOnADrawAtOrBelowTheRate) {
    EmptyLevel();
    BaseMinerUnit* miner = SpawnMiner(1, {0, 0, 0});
    struct Case {
        float rate, damage;
        int crits, zeros;  // out of 2000 draws
    };
    auto count = [&](float rate, float damage, float& value) {
        miner->Initialize(MinerData{1, 1, 10, rate, damage}, glm::vec3(0), true);
        int crit = 0;
        for (int i = 0; i < 2000; ++i) {
            const float m = miner->GetCritMultiplier();
            if (m != 0.0f) {
                ++crit;
                value = m;
            }
        }
        return crit;
    };
    float v = 0;
    EXPECT_EQ(count(1.0f, 2.9f, v), 2000);  // rate 1: always, truncated
    EXPECT_EQ(v, 2.0f);
    EXPECT_EQ(count(1.0f, 1.5f, v), 2000);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(count(1.0f, 0.9f, v), 0);  // a damage below 1 multiplies by nothing
    EXPECT_EQ(count(0.0f, 3.0f, v), 0);  // rate 0: only a draw of exactly 0
    const int some = count(0.5f, 3.0f, v);
    EXPECT_GT(some, 850);
    EXPECT_LT(some, 1150);
    EXPECT_EQ(v, 3.0f);
}

TEST_F(MinerTest, SavingWritesTheSameCellRecordInEveryState) {
    EmptyLevel();
    Block({0, 3, 4});
    BaseMinerUnit* miner = SpawnMiner(3, {0, 3, 3});
    auto expectRecord = [&] {
        auto r = miner->Save();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->RawInfo, "0,-1");
        EXPECT_EQ(r->UType, LevelUnitType::Zombie);
        EXPECT_EQ(r->Id, 3);
        EXPECT_EQ(r->SKey, "Miner_Lv03");
        EXPECT_EQ(r->Coords(), glm::ivec3(0));
    };
    expectRecord();  // idle
    Frames(2);
    expectRecord();  // mining
    miner->Select();
    expectRecord();  // held
    miner->Win();
    expectRecord();
}

TEST_F(MinerTest, MergeDisposesTheOtherThenItselfAndBothLetTheirMineralGo) {
    EmptyLevel();
    RecordingMinable* block = Block({0, 3, 4});
    BaseMinerUnit* a = SpawnMiner(1, {0, 3, 3});
    BaseMinerUnit* b = SpawnMiner(1, {0, 4, 4});
    Frames(2);
    ASSERT_EQ(block->attached.size(), 2u);
    a->Merge(b);
    EXPECT_TRUE(block->attached.empty());
    EXPECT_TRUE(a->gameObject()->IsDestroyed());
    EXPECT_TRUE(b->gameObject()->IsDestroyed());
    const plat::Ref<CharacterUI> widget(a->_CharacterUI.Get());
    Frames(1);
    EXPECT_FALSE(widget);  // the widget clone went with its miner
}

}  // namespace

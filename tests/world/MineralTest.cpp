// Ores and mineshaft stones on the real frame loop and the real state: the start delay, the damage of a tick
// at the fifth-frame cadence, the critical pass and its update of the saved cell, banked skips, the ore's
// loot and end, and the stone turning into its mineshaft.
#include <gtest/gtest.h>

#include "state/Messages.hpp"
#include "tests/world/UnitsFixture.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class MineralTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        grid->minerLayers = WorldLayers::Miner;
        loots = plat::EventBus::Register<Messages::DropLootsMsg>(
            [this](const Messages::DropLootsMsg& m) { drops.push_back(m); });
    }
    void TearDown() override {
        loots.Unregister();
        UnitsTest::TearDown();
    }
    // A 7 x 7 segment of level `lv` with units at the given cells.
    void LevelWith(int lv, const std::vector<std::pair<glm::ivec3, std::string>>& units) {
        std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(7, "0,0"));
        for (const auto& [c, text] : units) rows[static_cast<size_t>(c.y)][static_cast<size_t>(c.z)] = text;
        LoadLevel(Level({{rows}}), lv, 0);
    }
    // Frames until the ore's hit points change (at most `limit`); the frames counted.
    int UntilHpChanges(BaseMineral* ore, int limit = 200) {
        const int64_t hp = ore->Data().HP;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (ore->Data().HP != hp) return i;
        }
        return -1;
    }
    int Updates(const glm::ivec3& cell) {
        int n = 0;
        for (const auto& c : updatedCells)
            if (c == cell) ++n;
        return n;
    }
    void CountUpdates() {
        replace = Home().SceneGrids.RegisterOnReplace(
            [this](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>&,
                   const std::shared_ptr<SceneGridInfo>&) { updatedCells.push_back(c); });
    }

    const glm::ivec3 oreCell{0, 3, 3};
    std::vector<Messages::DropLootsMsg> drops;
    std::vector<glm::ivec3> updatedCells;
    plat::Registration loots;
    plat::ScopedRegistration replace;
};

TEST_F(MineralTest, DamageOfASpanFollowsTheSixtiethsOfASecondInSinglePrecision) {
    struct Case {
        float seconds;
        int64_t attack;
        int64_t expected;
    };
    const Case cases[] = {
        {5.0f / 60.0f, 3 + 5, 40},  // a fifth-frame tick of two miners
        {1.0f / 120.0f, 8, 8},      // shorter than a sixtieth still counts one
        {10.0f, 2, 1199},           // 599.99994 sixtieths: 1199.9999 truncates
        {1.0f / 60.0f, 0, 0},      {0.0f, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiningMechanic::Damage(c.seconds, c.attack), c.expected)
            << c.seconds << " s at " << c.attack;
    }
}

TEST_F(MineralTest, AFreshOreStartsFullASavedOneKeepsItsHitPointsAndADestroyedOneIsNeverDug) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"},
                  {{0, 3, 5}, "Ore_Copper_1x1,101"},
                  {{0, 5, 1}, "Ore_Copper_1x1,102"}});
    auto* fresh = UnitOnCell<BaseMineral>(oreCell);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Data().HP, 5000);
    EXPECT_EQ(fresh->Data().MaxHP, 5000);
    EXPECT_EQ(fresh->GetComponent<Updatable>()->UpdateLmt, 5);
    // Saved progress: one cell dug to 120, another saved destroyed.
    auto dug = Cell({0, 3, 5});
    dug->HP = 120;
    Home().SceneGrids.Set({0, 3, 5}, dug);
    auto gone = Cell({0, 5, 1});
    gone->HP = 300;
    gone->IsDestroyed = true;
    Home().SceneGrids.Set({0, 5, 1}, gone);
    grid->Clear();
    Frames(1);
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"},
                  {{0, 3, 5}, "Ore_Copper_1x1,101"},
                  {{0, 5, 1}, "Ore_Copper_1x1,102"}});
    auto* saved = UnitOnCell<BaseMineral>({0, 3, 5});
    auto* destroyed = UnitOnCell<BaseMineral>({0, 5, 1});
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(destroyed, nullptr);
    EXPECT_EQ(saved->Data().HP, 120);
    EXPECT_FALSE(saved->IsReady());
    EXPECT_TRUE(destroyed->IsReady());
    destroyed->AddListener(Scripted(1000));
    Frames(120);
    EXPECT_EQ(destroyed->Data().HP, 300);
}

TEST_F(MineralTest, WithoutMinersNothingChangesAndNoUpdateIsSent) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"}});
    CountUpdates();
    auto* ore = UnitOnCell<BaseMineral>(oreCell);
    Frames(300);
    EXPECT_EQ(ore->Data().HP, 5000);
    EXPECT_EQ(Updates(oreCell), 0);
}

TEST_F(MineralTest, DiggingStartsAfterOneSecondAndTakesSixtyTimesTheAttackASecondPlusTheCriticalPass) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"}});
    CountUpdates();
    auto* ore = UnitOnCell<BaseMineral>(oreCell);
    ore->AddListener(Scripted(3, 2.0f));
    ore->AddListener(Scripted(5, 2.0f));
    EXPECT_EQ(ore->Mining().TotalAttack(), 8);
    const int waited = UntilHpChanges(ore);
    EXPECT_GE(waited, 60);  // one second of ticks first
    EXPECT_LE(waited, 70);
    EXPECT_EQ(waited % 5, 0);  // at the fifth-frame cadence
    // Each tick of five frames takes 40; once a second the pass adds 2 * 3 + 2 * 5 and reports to the cell.
    int64_t hp = ore->Data().HP;
    int passes = 0;
    for (int tick = 0; tick < 30; ++tick) {
        Frames(5);
        const int64_t loss = hp - ore->Data().HP;
        hp = ore->Data().HP;
        if (loss == 40 + 16) {
            ++passes;
            EXPECT_EQ(Cell(oreCell)->HP, hp);
        } else {
            EXPECT_EQ(loss, 40) << "tick " << tick;
        }
    }
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(Updates(oreCell), 2);
}

TEST_F(MineralTest, ABrokenOreDropsItsLootEmptiesItsCellLetsItsMinersGoAndDisappears) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"}});
    auto* ore = UnitOnCell<BaseMineral>(oreCell);
    const plat::Ref<BaseMineral> oreRef(ore);
    BaseMinerUnit* a = SpawnMiner(12, {0, 3, 2});
    BaseMinerUnit* b = SpawnMiner(12, {0, 2, 3});
    Frames(2);
    EXPECT_EQ(ore->Mining().MinerCount(), 2u);
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("StartMine_100"));
    EXPECT_FALSE(TutorialServices::TempStorage().GetTempBool("FinishMine"));
    int64_t hpAtDrop = -1;
    auto atDrop = plat::EventBus::Register<Messages::DropLootsMsg>([&](const Messages::DropLootsMsg&) {
        if (oreRef) hpAtDrop = oreRef->Data().HP;
    });
    for (int frames = 0; drops.empty() && frames < 300; ++frames) Frames(1);
    atDrop.Unregister();
    EXPECT_EQ(hpAtDrop, 0);  // never below zero
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].DropUnitType, LevelUnitType::Coin);
    EXPECT_EQ(drops[0].DropUnitSubType, 0);
    EXPECT_EQ(drops[0].Num, "24");
    EXPECT_EQ(drops[0].Coords, oreCell);
    EXPECT_EQ(drops[0].Position, grid->FindSegmentGridPos(oreCell));
    EXPECT_TRUE(Home().SceneGrids.ContainsKey(oreCell));
    EXPECT_EQ(Cell(oreCell), nullptr);  // an empty cell now
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("FinishMine"));
    for (BaseMinerUnit* m : {a, b}) {
        EXPECT_EQ(m->State(), BaseMinerUnit::States::Idle);
        EXPECT_EQ(m->Target(), nullptr);
    }
    Frames(30);
    EXPECT_FALSE(oreRef);
    EXPECT_EQ(drops.size(), 1u);                         // it ended once
    EXPECT_EQ(a->State(), BaseMinerUnit::States::Idle);  // nothing left to dig
}

TEST_F(MineralTest, ABankedSkipIsAppliedWithMinersWaitsForMinersOnTheRingAndIsDroppedOtherwise) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"},
                  {{0, 0, 0}, "Ore_Copper_1x1,101"},
                  {{0, 6, 6}, "Ore_Copper_1x1,102"}});
    auto* dug = UnitOnCell<BaseMineral>(oreCell);
    auto* lonely = UnitOnCell<BaseMineral>({0, 0, 0});
    auto* waiting = UnitOnCell<BaseMineral>({0, 6, 6});
    dug->AddListener(Scripted(2));
    // A miner that stands next to the third ore but does not dig (loaded, not ready).
    auto* neighbour = SpawnMiner(1, {0, 5, 5});
    neighbour->Initialize(neighbour->Data(), glm::vec3(0), false);
    ASSERT_GT(UntilHpChanges(dug), 0);
    CountUpdates();
    auto& skips = Home().SceneMineralSkips;
    skips.Set(oreCell, SceneMineralSkipInfo{100, 10.0f});
    skips.Set({0, 0, 0}, SceneMineralSkipInfo{101, 10.0f});
    skips.Set({0, 6, 6}, SceneMineralSkipInfo{102, 10.0f});
    const int64_t before = dug->Data().HP;
    const float pending = dug->Mining().GatheredTime();
    Frames(5);
    // 1199 at once, the tick's own loss, and the pass the skip brought due in the same tick.
    const int64_t loss = before - dug->Data().HP;
    EXPECT_EQ(loss, 1199 + MiningMechanic::Damage(5.0f / 60.0f, 2));
    EXPECT_EQ(Updates(oreCell), 1);
    EXPECT_EQ(Cell(oreCell)->HP, dug->Data().HP);
    EXPECT_FALSE(skips.ContainsKey(oreCell));
    EXPECT_LT(dug->Mining().GatheredTime(), pending + 0.1f);  // the pass reset the gathered time
    EXPECT_FALSE(skips.ContainsKey({0, 0, 0}));               // nobody near: dropped
    EXPECT_EQ(lonely->Data().HP, 5000);
    EXPECT_TRUE(skips.ContainsKey({0, 6, 6}));  // a miner on the ring: it waits
    EXPECT_EQ(waiting->Data().HP, 5000);
    Frames(50);
    EXPECT_TRUE(skips.ContainsKey({0, 6, 6}));
    waiting->AddListener(Scripted(2));
    Frames(5);
    EXPECT_FALSE(skips.ContainsKey({0, 6, 6}));
    EXPECT_LE(waiting->Data().HP, 5000 - 1199);
}

TEST_F(MineralTest, AnOreWithAMissingLayoutEntryIsTheTablesMissingKeyError) {
    LevelWith(0, {{oreCell, "Ore_Copper_1x1,100"}});
    auto* ore = UnitOnCell<BaseMineral>(oreCell);
    MineralData data = ore->Data();
    data.Id = 9999;
    data.HP = 1;
    ore->Initialize(data, Cell(oreCell), grid);
    ore->AddListener(Scripted(10));
    plat::LogCapture log;
    Frames(80);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "level 1 has no unit 9999"));
    EXPECT_TRUE(drops.empty());
}

class StoneTest : public MineralTest {
protected:
    // Level 3 (index 2): its stone unit 11 hides building row 11.
    void StoneLevel(const std::string& key, glm::ivec3 at = {0, 3, 3}) { LevelWith(2, {{at, key + ",11"}}); }
    const glm::ivec3 stoneCell{0, 3, 3};
};

TEST_F(StoneTest, ADugOutStoneTurnsIntoItsMineshaftAndGoesTwoSecondsLater) {
    StoneLevel("MineshaftStoneR_3x3");
    auto* stone = UnitOnCell<BaseMineshaftStone>(stoneCell);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetRectSize(), glm::ivec2(3, 3));
    EXPECT_EQ(stone->Data().HP, 80000);
    const plat::Ref<BaseMineshaftStone> stoneRef(stone);
    const int stonesBefore = Home().MineshaftStoneCnt.Value();
    std::vector<BaseMinerUnit*> miners;
    for (glm::ivec3 c : {glm::ivec3{0, 3, 5}, glm::ivec3{0, 3, 1}, glm::ivec3{0, 1, 3}, glm::ivec3{0, 5, 3}})
        miners.push_back(SpawnMiner(12, c));
    Frames(2);
    EXPECT_EQ(stone->Mining().MinerCount(), 4u);
    int frames = 0;
    while (!stone->IsReady() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(stone->IsReady());
    EXPECT_EQ(
        stone->transform()->Find("Death")->gameObject()->GetComponent<plat::FeedbackPlayer>()->playCount(),
        1);
    EXPECT_FALSE(stone->GetComponent<plat::Collider>()->enabled());
    EXPECT_FALSE(stone->_MineralUI->gameObject()->activeSelf());
    for (BaseMinerUnit* m : miners) EXPECT_EQ(m->Target(), nullptr);
    // The cell is the mineshaft's now, and the grid has built it on the stone's cell.
    auto cell = Cell(stoneCell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->UType, LevelUnitType::Mineshaft);
    EXPECT_EQ(cell->SKey, "MineshaftR_3x3");
    EXPECT_EQ(cell->Coords(), stoneCell);
    EXPECT_EQ(Home().MineshaftStoneCnt.Value(), std::max(0, stonesBefore - 1));
    plat::Transform* blocks = grid->FindNodeBySegment(SceneGrid::SegmentNode::Blocks, 0);
    ASSERT_NE(blocks->Find("MineshaftR_3x3"), nullptr);
    EXPECT_EQ(blocks->Find("MineshaftR_3x3")->position(), grid->FindSegmentGridPos(stoneCell));
    EXPECT_TRUE(drops.empty());  // a stone drops no loot
    Frames(100);
    EXPECT_TRUE(stoneRef);
    Frames(25);
    EXPECT_FALSE(stoneRef);
}

TEST_F(StoneTest, TheStoneNamesTheMineshaftOfItsFacing) {
    LevelWith(2, {{{0, 1, 1}, "MineshaftStoneR_3x3,11"}, {{0, 5, 5}, "MineshaftStoneL_3x3,11"}});
    struct Case {
        glm::ivec3 cell;
        std::string key, shaft;
    };
    for (const Case& c : {Case{{0, 1, 1}, "MineshaftStoneR_3x3", "MineshaftR_3x3"},
                          Case{{0, 5, 5}, "MineshaftStoneL_3x3", "MineshaftL_3x3"}}) {
        const auto& [cell, key, shaft] = c;
        auto* stone = UnitOnCell<BaseMineshaftStone>(cell);
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->MineshaftKey(), shaft);
        auto saved = stone->Save();
        EXPECT_EQ(saved->UType, LevelUnitType::MineshaftStone);
        EXPECT_EQ(saved->RawInfo, key + ",11");
        EXPECT_EQ(saved->HP, 80000);
        EXPECT_EQ(saved->Coords(), cell);
    }
}

}  // namespace

namespace {

// The mechanic level chests and gates are built on, at their own cadences: the gate ticks every frame and
// reports once a second even with nobody digging; the chest ticks every fifth frame and reports only while
// dug.
class MiningMechanicTest : public MineralTest {
protected:
    struct Access : RuntimeAppAccess {};
    glm::ivec3 Minable(const glm::ivec3& c, int64_t hp) {
        Home().SceneGrids.Set(
            c, SceneGridInfoComposer::ComposeMineral("Unit", 20, 0, LevelUnitType::MineGate, hp, false, c));
        return c;
    }
    Access app;
};

TEST_F(MiningMechanicTest, EveryCadenceLosesSixtyTimesTheAttackASecondAndReportsOnceASecond) {
    LevelWith(0, {});
    CountUpdates();
    struct Case {
        const char* kind;
        MiningMechanic::Kind config;
        int framesPerTick;
        int64_t attack;
        bool reports;  // within the first second and a tick
    };
    const Case cases[] = {
        {"gate, dug", {{5, 1}, true, false}, 1, 7, true},
        {"gate, idle", {{5, 1}, true, false}, 1, 0, true},
        {"chest, dug", {{3, 3}, false, false}, 5, 7, true},
        {"chest, idle", {{3, 3}, false, false}, 5, 0, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const glm::ivec3 cell = Minable({0, row++, 0}, 100000);
        const int before = Updates(cell);
        MiningMechanic mining(c.config);
        if (c.attack > 0) mining.Add(Scripted(c.attack));
        int64_t hp = 100000;
        const float dt = static_cast<float>(c.framesPerTick) / 60.0f;
        const int perSecond = 60 / c.framesPerTick;
        int ticks = 0;
        while (Updates(cell) == before && ticks <= perSecond + 1) {
            mining.ApplyMining(app, dt, cell, hp);
            ++ticks;
        }
        if (!c.reports) {
            EXPECT_EQ(Updates(cell), before);
            EXPECT_EQ(hp, 100000);
            continue;
        }
        EXPECT_EQ(Updates(cell), before + 1);
        EXPECT_GE(ticks, perSecond);  // a second of ticks, whatever their length
        EXPECT_LE(ticks, perSecond + 1);
        EXPECT_EQ(100000 - hp, ticks * c.framesPerTick * c.attack);  // 60 * attack a second
        EXPECT_EQ(Cell(cell)->HP, hp);
    }
}

TEST_F(MiningMechanicTest, AStepThatOvershootsStopsAtZeroAndEndsOnce) {
    LevelWith(0, {});
    const glm::ivec3 cell = Minable({0, 0, 0}, 30);
    MiningMechanic mining({{3, 3}, false, false});
    mining.Add(Scripted(8));
    int64_t hp = 30;
    const MiningMechanic::Tick tick = mining.ApplyMining(app, 5.0f / 60.0f, cell, hp);
    EXPECT_TRUE(tick.ended);
    EXPECT_EQ(hp, 0);
    EXPECT_EQ(Cell(cell)->HP, 0);
    EXPECT_TRUE(Cell(cell)->IsDestroyed);  // kept: a chest or gate stays on its cell
}

}  // namespace

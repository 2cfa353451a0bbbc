// The reward draws over a seeded generator: the fair weighted pick, per-entry draw limits, random amounts and
// the delivered barrel's miner variants.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// The id is the key under which draws are counted. A limit of -1 means unlimited and 0 means never
// drawable.
RandomTimesReward Entry(const std::string& id, int type, const std::string& num, int weight, int limit,
                        int subtype = 0) {
    RandomTimesReward e;
    e.UniqueId = ConfigText(id);
    e.Reward.Type = type;
    e.Reward.Subtype = subtype;
    e.Reward.Num = ConfigText(num);
    e.Weight = weight;
    e.TriggerTimes = limit;
    return e;
}

// With weights {3, 1} the running sums are 3 and 4: seeds 0 to 2 are below 3 and pick index 0, and
// seed 3 picks index 1. In {2, 0, 1} the sums are 2, 2, 3, so seed 2 skips the weightless entry.
TEST(WeightedPick, FirstCandidateWhoseCumulativeWeightExceedsTheSeed) {
    struct Case {
        std::vector<int32_t> weights;
        // Has as many entries as the weights add up to, so each possible seed is tried once.
        std::vector<size_t> pickForSeed;  // index picked for seeds 0, 1, ...
    };
    const Case cases[] = {
        {{3, 1}, {0, 0, 0, 1}},
        {{1, 1, 1}, {0, 1, 2}},
        {{0, 5}, {1, 1, 1, 1, 1}},
        {{2, 0, 1}, {0, 0, 2}},
    };
    for (const auto& c : cases) {
        for (size_t seed = 0; seed < c.pickForSeed.size(); ++seed) {
            EXPECT_EQ(DrawRewardsHandler::PickIndex(c.weights, static_cast<int64_t>(seed)),
                      c.pickForSeed[seed])
                << "seed " << seed;
        }
    }
}

TEST_F(StateTest, FairPickDistributionAndEmptyLists) {
    plat::Random::Seed(12345);
    auto& draws = DrawRewardsHandler::Instance();
    // The weights add up to 10, which makes the expected shares 0.1, 0.2 and 0.7. The weightless
    // entry sits between the others, where a wrong comparison would let it be picked.
    std::vector<RandomTimesReward> list = {Entry("a", 1, "1", 1, -1), Entry("z", 1, "1", 0, -1),
                                           Entry("b", 1, "1", 2, -1), Entry("c", 1, "1", 7, -1)};
    std::map<std::string, int> seen;
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++seen[draws.DrawRandomTimesReward(list).UniqueId.Str()];
    EXPECT_EQ(seen["z"], 0);
    // Over 100000 draws the standard deviation is at most about 0.0015, so a tolerance of 0.01
    // leaves ample room.
    EXPECT_NEAR(seen["a"] / double(n), 0.1, 0.01);
    EXPECT_NEAR(seen["b"] / double(n), 0.2, 0.01);
    EXPECT_NEAR(seen["c"] / double(n), 0.7, 0.01);

    // An empty list and a list whose weights add up to 0 are both refused, since neither has
    // anything to pick.
    EXPECT_THROW(draws.DrawRandomTimesReward({}), InvalidOperationException);
    EXPECT_THROW(draws.DrawRandomTimesReward({Entry("z", 1, "1", 0, -1)}), InvalidOperationException);
    RewardDrop drop;
    drop.Weight = 0;
    EXPECT_THROW(draws.GetRandomRewardDrop({drop}), InvalidOperationException);
}

TEST_F(StateTest, DrawLimitsCountPerDrawAndResetWhenEverythingIsUsedUp) {
    plat::Random::Seed(7);
    auto& draws = DrawRewardsHandler::Instance();
    RandomReward group;
    // A holds 1000 of the 1001 parts and would win nearly each draw; only its limit of 2 leaves
    // the rest to B.
    group.GroupReward = {Entry("A", 1, "5", 1000, 2), Entry("B", 2, "1", 1, -1)};
    int a = 0;
    for (int i = 0; i < 10; ++i) a += draws.DrawRandomReward(group).Type == 1 ? 1 : 0;
    EXPECT_EQ(a, 2);  // A at most twice; B (unlimited) takes the rest
    EXPECT_EQ(draws.GetAccuDraw("A").Count, 2);
    EXPECT_EQ(draws.GetAccuDraw("B").Count, 8);
    // The counters are written to the store as well, so limits hold across a restart. The counts
    // add up to the ten draws.
    EXPECT_EQ(Stored("AccuDrawRepo"), R"({"A":{"Id":"A","Count":2},"B":{"Id":"B","Count":8}})");

    RandomReward limited;
    limited.GroupReward = {Entry("X", 1, "5", 1, 1), Entry("Y", 2, "1", 1, 1)};
    // Two draws use up X and Y in either order. The third finds no candidate, clears both counters
    // and draws again, which leaves a total of 1.
    draws.DrawRandomReward(limited);
    draws.DrawRandomReward(limited);
    const RuntimeReward third = draws.DrawRandomReward(limited);  // both used up: counters reset first
    EXPECT_EQ(draws.GetAccuDraw("X").Count + draws.GetAccuDraw("Y").Count, 1);
    EXPECT_EQ(third.TemplateId, 0);

    RandomReward never;
    // Clearing the counters cannot help an entry whose limit is 0, so the draw throws instead of
    // trying again.
    never.GroupReward = {Entry("N", 1, "5", 1, 0)};
    EXPECT_THROW(draws.DrawRandomReward(never), InvalidOperationException);
}

TEST_F(StateTest, GemDrawsAreWholeNumbers) {
    plat::Random::Seed(7);
    auto& draws = DrawRewardsHandler::Instance();
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        const std::string text = draws.GetRandomNumAsStr(2, 0, 5, 12, "1");
        seen.insert(text);
        const BNumber gems = BNumber::Parse(text);
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        EXPECT_GE(gems, BNumber::FromValue(5));
        EXPECT_LE(gems, BNumber::FromValue(12));
    }
    // Guards against a draw that is whole only because it is stuck on a few values.
    EXPECT_GT(seen.size(), 4u);
    EXPECT_EQ(draws.GetRandomNumAsStr(2, 0, 3, 3, "10"), "30");
}

TEST_F(StateTest, RandomAmounts) {
    plat::Random::Seed(99);
    auto& draws = DrawRewardsHandler::Instance();
    bool fractional = false;
    std::set<std::string> items;
    for (int i = 0; i < 500; ++i) {
        // The factor runs from 2 to 5 and "1K" is 1000, hence the bounds 2000 and 5000. Coins may
        // be fractional, unlike gems, and at least one of the 500 draws must show it.
        const BNumber coins = BNumber::Parse(draws.GetRandomNumAsStr(1, 0, 2, 5, "1K"));
        EXPECT_GE(coins, BNumber::FromValue(2000));
        EXPECT_LE(coins, BNumber::FromValue(5000));
        const std::string text = coins.ToString();
        fractional = fractional || text.find('.') != std::string::npos;
        items.insert(draws.GetRandomNumAsStr(6, 201, 2, 5, "10"));
    }
    EXPECT_TRUE(fractional);
    // For this type the factor is whole and the upper end is left out: 2, 3 or 4 times 10. Equal
    // ends, as in the next check, still give that value.
    EXPECT_EQ(items, (std::set<std::string>{"20", "30", "40"}));
    EXPECT_EQ(draws.GetRandomNumAsStr(6, 201, 4, 4, "10"), "40");
    EXPECT_THROW(draws.GetRandomNumAsStr(6, 201, 1, 2, "ten"), FormatException);

    SceneRewardDrop none;
    // Zero rolls yield nothing even though the group holds two items.
    none.RandomTimes = 0;
    none.DropType = RewardDropType::Independent;
    none.DropRewardItems.resize(2);
    EXPECT_TRUE(draws.DrawSceneGroup(none).empty());
}

TEST_F(StateTest, DeliveredBarrelsHoldTheMinerOfTheVariantLevel) {
    plat::Random::Seed(2024);
    auto& draws = DrawRewardsHandler::Instance();
    const DCalculateProductionCoins production = [](float s) { return BNumber::FromValue(s * 2); };
    std::map<std::string, int> last;
    std::set<std::string> kinds;
    for (int i = 0; i < 300; ++i) {
        // Roll count 1 uses the first capsule of the cannon row of level 1: group 101.
        const RuntimeBarrelData barrel = draws.NewDeliverBarrel(1, 0, 3, 1, production, 1);
        std::string drawn;
        // The barrel does not say which capsule entry it came from, so that is read from the draw
        // counters: the id whose count differs from the last round was drawn.
        for (const char* id : {"cap1_miner", "cap1_miner_up", "cap1_coins", "cap1_elixir"}) {
            const int count = draws.GetAccuDraw(id).Count;
            if (count != last[id]) drawn = id;
            last[id] = count;
        }
        kinds.insert(drawn);
        EXPECT_EQ(barrel.Key, "Barrel_Normal_1x1");
        if (drawn == "cap1_miner") {  // plain miner: the summon level
            EXPECT_EQ(barrel, (RuntimeBarrelData{"Barrel_Normal_1x1", "Miner_Lv03", LevelUnitType::Zombie, 0,
                                                 3, "1", false}));
        } else if (drawn == "cap1_miner_up") {  // "1#1": max(1, 3 + 1) + 1 = level 5
            EXPECT_EQ(barrel, (RuntimeBarrelData{"Barrel_Normal_1x1", "Miner_Lv05", LevelUnitType::Zombie, 0,
                                                 5, "1", false}));
        } else if (drawn == "cap1_coins") {
            EXPECT_EQ(barrel,
                      (RuntimeBarrelData{"Barrel_Normal_1x1", "", LevelUnitType::Coin, 0, 0, "60", false}));
        } else {
            // Also catches a round in which no counter moved, since drawn is then empty.
            ASSERT_EQ(drawn, "cap1_elixir");
            EXPECT_EQ(barrel, (RuntimeBarrelData{"Barrel_Normal_1x1", "", LevelUnitType::Prop, 101, 101, "1",
                                                 false}));
        }
    }
    // All four kinds must have come up, otherwise some branch above was never checked.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_NO_THROW(draws.NewDeliverBarrel(-1, 0, 3, 1, production, 1))
        << "a count below every range: the first";

    EXPECT_EQ(draws.NewProduceBarrel(2),
              (RuntimeBarrelData{"Barrel_Green_1x1", "Miner_Lv02", LevelUnitType::Zombie, 0, 2, "1", false}));
    EXPECT_THROW(draws.NewProduceBarrel(0), std::out_of_range);
}

TEST_F(StateTest, WheelVariantsAndTexts) {
    auto& draws = DrawRewardsHandler::Instance();
    // The text is a count and a level offset. Type 12 adds the offset to the first level argument,
    // 3 + 2 = 5, and type 13 to the second, 1 + 1 = 2. Both come out as type 3 with the level
    // resolved.
    EXPECT_EQ(draws.ApplyRewardVariants(RuntimeReward{12, 0, "1#2", 0}, 3, 1), (RuntimeReward{3, 0, "1", 5}));
    EXPECT_EQ(draws.ApplyRewardVariants(RuntimeReward{13, 0, "2#1", 0}, 3, 1), (RuntimeReward{3, 0, "2", 2}));
    EXPECT_EQ(draws.ApplyRewardVariants(RuntimeReward{10, 0, "1", 0}, 99, 1).TemplateId, 12);  // clamped
    // A type without variants keeps its amount, and the last member, 9 on the way in, is set to 0.
    EXPECT_EQ(draws.ApplyRewardVariants(RuntimeReward{1, 0, "50", 9}, 3, 1), (RuntimeReward{1, 0, "50", 0}));
    // A missing offset and an offset that is not a number raise different exceptions.
    EXPECT_THROW(draws.ApplyRewardVariants(RuntimeReward{12, 0, "1", 0}, 3, 1), std::out_of_range);
    EXPECT_THROW(draws.ApplyRewardVariants(RuntimeReward{12, 0, "1#x", 0}, 3, 1), FormatException);

    EXPECT_EQ(draws.GetFormattedNumString(12, 0, "1#2", 3, 1), "LVL 5");
    // 1 - 9 would be -8, so the level is held at 1. Type 3 in the next check shows its offset as
    // it stands, with no base level added.
    EXPECT_EQ(draws.GetFormattedNumString(13, 0, "1#-9", 3, 1), "LVL 1");
    EXPECT_EQ(draws.GetFormattedNumString(3, 0, "1#4", 3, 1), "LVL 4");
    EXPECT_EQ(draws.GetFormattedNumString(1, 0, "12345", 3, 1), "+12,345");
    EXPECT_EQ(draws.GetFormattedNumString(7, 0, "3", 3, 1), "+3");
    EXPECT_EQ(draws.GetFormattedDescString(3, 0), "No descriptions.");
    EXPECT_EQ(draws.GetFormattedDescString(20, 0), "");
    EXPECT_EQ(draws.GetFormattedIcon(2, 0)->second, "Icon_3");
    // A type without an icon gives an empty optional, so callers must test it before reading the
    // pair.
    EXPECT_FALSE(draws.GetFormattedIcon(7, 0).has_value());

    EXPECT_NO_THROW(draws.GetWheelOfFortuneRewards(0));
    EXPECT_THROW(draws.GetWheelOfFortuneRewards(100000), InvalidOperationException);

    // A reward that is no chest gives an empty list and an error naming the configured type, with
    // no exception.
    plat::LogCapture log;
    CommonReward notAChest;
    notAChest.Type = 1;
    EXPECT_TRUE(draws.DrawLevelChestReward(notAChest).empty());
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "矿门奖励异常: 配置类型为1"));
}

}  // namespace
}  // namespace ore::test

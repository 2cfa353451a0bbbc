// The gold upgrade of coin buildings as tables: how many levels the gold buys inside the rank window, what
// the display shows (cost, count, bars) at the window's edges, the last rank and the end of the price list,
// and which progress point a rank-up's floating texts name.
#include <gtest/gtest.h>

#include "world/BuildingUpgrade.hpp"

using namespace ore;

namespace {

// Ranks at levels 0, 10, 20 (points 0, 1, 2); prices 100 for every level of 0..24 (25 prices).
BuildingMould Mould() {
    BuildingMould m;
    m.Id = 7;
    int rank = 0;
    for (int lv : {0, 10, 20}) {
        LevelProgressPoint p;
        p.ProgressLv = lv;
        p.ProductionBonus = 2 + rank;
        p.BonusAll = ConfigText("1");
        m.LevelProgress.EmplaceNew(rank++, p);
    }
    return m;
}

BuildingLevelUp Prices(int count) {
    BuildingLevelUp up;
    for (int i = 0; i < count; ++i) {
        BuildingLevelCost c;
        c.Level = i;
        c.CoinCost = ConfigText("100");
        up.LevelInfo.push_back(c);
    }
    return up;
}

SceneBuildingInfo At(int lv, int rank) {
    SceneBuildingInfo s;
    s.UnitLv = lv;
    s.UnitRank = rank;
    return s;
}

TEST(BuildingUpgradeTest, LevelsCostAndBarsAcrossTheRankWindow) {
    struct Case {
        const char* name;
        int lv, rank, prices;
        double gold;
        int levels;
        double cost;
        bool affordable, atMax;
        int shown;
        float current, levelUp;
    };
    const Case cases[] = {
        // window 0..10 at rank 0: a click stops at level 9 (shown as 10)
        {"gold for 3 of 5 left", 4, 0, 25, 350, 3, 300, true, false, 3, 0.5f, 0.8f},
        {"gold for 10 of 4 left", 5, 0, 25, 1000, 4, 400, true, false, 4, 0.6f, 1.0f},
        {"gold below the next price", 4, 0, 25, 99, 0, 100, false, false, 1, 0.5f, 0.5f},
        {"exactly the next price", 4, 0, 25, 100, 1, 100, true, false, 1, 0.5f, 0.6f},
        {"the window's last level", 9, 0, 25, 1e6, 0, 100, true, false, 1, 1.0f, 1.0f},
        {"next window", 10, 1, 25, 250, 2, 200, true, false, 2, 0.1f, 0.3f},
        // last rank: n = a, nothing to buy, the next single price, full bars
        {"last rank", 21, 2, 25, 1e6, 0, 100, true, false, 1, 1.0f, 1.0f},
        // the price list ends before the window does
        {"price list ends inside the window", 12, 1, 14, 1e6, 2, 200, true, false, 2, 0.3f, 0.5f},
        {"no further price", 14, 1, 14, 1e6, 0, 0, false, true, 1, 1.0f, 1.0f},
    };
    const BuildingMould mould = Mould();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpgradePlan plan =
            BuildingUpgrade::Plan(mould, Prices(c.prices), At(c.lv, c.rank), BNumber(c.gold));
        EXPECT_EQ(plan.Levels, c.levels);
        EXPECT_TRUE(plan.Cost == BNumber(c.cost)) << plan.Cost.ToString();
        EXPECT_EQ(plan.Affordable, c.affordable);
        EXPECT_EQ(plan.AtMax, c.atMax);
        EXPECT_EQ(plan.ShownCount, c.shown);
        EXPECT_FLOAT_EQ(plan.CurrentBar, c.current);
        EXPECT_FLOAT_EQ(plan.LevelUpBar, c.levelUp);
    }
}

TEST(BuildingUpgradeTest, RankWindowAndRewardPoint) {
    const BuildingMould mould = Mould();
    EXPECT_EQ(BuildingUpgrade::RankWindow(mould, 0), std::make_pair(0, 10));
    EXPECT_EQ(BuildingUpgrade::RankWindow(mould, 1), std::make_pair(10, 20));
    EXPECT_EQ(BuildingUpgrade::RankWindow(mould, 2), std::make_pair(20, 20));
    // A rank past the table takes the last point rather than reading past it.
    EXPECT_EQ(BuildingUpgrade::RankWindow(mould, 9), std::make_pair(20, 20));
    EXPECT_EQ(BuildingUpgrade::RankWindow(BuildingMould{}, 0), std::make_pair(0, 0));

    struct Case {
        int lv, gained, bonus;
    };
    for (const Case& c : {Case{5, 4, 3}, Case{5, 3, 2}, Case{18, 1, 4}, Case{0, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.lv << "+" << c.gained);
        const LevelProgressPoint* p = BuildingUpgrade::RewardPoint(mould, c.lv, c.gained);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->ProductionBonus, c.bonus);
    }
}

}  // namespace

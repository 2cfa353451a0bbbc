#pragma once
// The gold upgrade of a coin building (forge and mineshaft alike), as plain arithmetic over the building's
// table rows and its saved state.
//
// Rank window: at rank r, a = the ProgressLv of point r of LevelProgress and n = that of point
// min(r + 1, count - 1) (n = a at the last rank). One click never raises the level past n - 1 (0-based, shown
// as n): cap = n - UnitLv - 1 levels. Counting: from UnitLv, while fewer than cap levels are counted and the
// level has a price in LevelInfo (entry i is the price from level i to i + 1), add the next price while the
// gold still covers the running total.
//
// The display (Plan): the levels k the gold buys, the cost shown (their sum when k >= 1, else the next single
// price), whether that cost is affordable, the "+n" count max(1, k), and the two bars (current and after the
// upgrade) over the rank window. At the end of LevelInfo there is no next price: the plan is the maximum
// state (no cost, not affordable, full bars); at the last rank point n - a is 0 and the bars are full. A
// point that the map lacks under its index is taken by position (clamped), so a broken table gives the
// nearest point rather than undefined reads.
#include <cstdint>

#include "config/BuildingTables.hpp"
#include "framework/core/BNumber.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

struct UpgradePlan {
    int Levels = 0;  // k: levels the gold buys now, within the rank window
    BNumber Cost;    // the sum of those prices, else the next price; zero at the maximum
    bool Affordable = false;
    bool AtMax = false;  // the level has no further price
    int ShownCount = 1;  // max(1, k)
    float CurrentBar = 1;
    float LevelUpBar = 1;
};

class BuildingUpgrade {
public:
    // The point of LevelProgress for rank index `rank`, or nullptr for an empty map.
    static const LevelProgressPoint* PointAt(const BuildingMould& mould, int rank);
    // (a, n) for the rank.
    static std::pair<int, int> RankWindow(const BuildingMould& mould, int rank);
    static UpgradePlan Plan(const BuildingMould& mould, const BuildingLevelUp& prices,
                            const SceneBuildingInfo& state, const BNumber& gold);
    // The point whose reward a rank-up of `gained` levels from `unitLv` pays: the last, in map order, whose
    // ProgressLv <= unitLv + gained + 1; nullptr when none.
    static const LevelProgressPoint* RewardPoint(const BuildingMould& mould, int unitLv, int gained);
};

}  // namespace ore

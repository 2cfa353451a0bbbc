/*
 * Works out what one upgrade click buys and what is shown for it, without changing any state. Plan
 * takes the level limits from RankWindow, which reads its two points through PointAt, then sums
 * prices until the limit, the price table or the gold ends.
 */
#include "world/BuildingUpgrade.hpp"

#include <algorithm>

namespace ore {

const LevelProgressPoint* BuildingUpgrade::PointAt(const BuildingMould& mould, int rank) {
    if (mould.LevelProgress.empty()) return nullptr;
    if (const LevelProgressPoint* p = mould.LevelProgress.Find(rank)) return p;
    const int last = static_cast<int>(mould.LevelProgress.size()) - 1;
    return &mould.LevelProgress.EntryAt(static_cast<size_t>(std::clamp(rank, 0, last))).second;
}

std::pair<int, int> BuildingUpgrade::RankWindow(const BuildingMould& mould, int rank) {
    const int count = static_cast<int>(mould.LevelProgress.size());
    const LevelProgressPoint* a = PointAt(mould, rank);
    const LevelProgressPoint* n = PointAt(mould, std::min(rank + 1, count - 1));
    return {a ? a->ProgressLv : 0, n ? n->ProgressLv : 0};
}

UpgradePlan BuildingUpgrade::Plan(const BuildingMould& mould, const BuildingLevelUp& prices,
                                  const SceneBuildingInfo& state, const BNumber& gold) {
    UpgradePlan plan;
    const auto [a, n] = RankWindow(mould, state.UnitRank);
    const int cap = n - state.UnitLv - 1;
    const int lv = state.UnitLv;
    const int priced = static_cast<int>(prices.LevelInfo.size());
    BNumber total = BNumber::Zero;
    int k = 0;
    while (k < cap && lv + k < priced && lv + k >= 0) {
        const BNumber c = BNumber::Parse(prices.LevelInfo[static_cast<size_t>(lv + k)].CoinCost.Str());
        // Prices 10, 20 and 40 with 50 gold: 10 and 30 fit, 70 does not, so k = 2 and the cost is
        // 30.
        if (gold < total + c) break;
        total = total + c;
        ++k;
    }
    plan.Levels = k;
    plan.ShownCount = std::max(1, k);
    plan.AtMax = lv < 0 || lv >= priced;
    if (plan.AtMax) {
        plan.Cost = BNumber::Zero;
        plan.Affordable = false;
        return plan;  // full bars
    }
    plan.Cost = k >= 1 ? total : BNumber::Parse(prices.LevelInfo[static_cast<size_t>(lv)].CoinCost.Str());
    // Looks at gold alone: with cap 0 it can be true while Levels is 0.
    plan.Affordable = gold >= plan.Cost;
    if (n - a > 0) {
        const float span = static_cast<float>(n - a);
        // With a = 10, n = 25, lv = 14 and k = 5 the bars are 5/15 and 10/15; at k = cap = 10 the
        // second is exactly full.
        plan.CurrentBar = static_cast<float>(lv - a + 1) / span;
        plan.LevelUpBar = static_cast<float>(lv + k - a + 1) / span;
    }
    return plan;
}

const LevelProgressPoint* BuildingUpgrade::RewardPoint(const BuildingMould& mould, int unitLv, int gained) {
    const LevelProgressPoint* found = nullptr;
    // No early exit, so the last match wins: with points at 0, 10 and 25, unitLv 8 and gained 1,
    // the bound is 10 and the second point is returned.
    for (const auto& [rank, point] : mould.LevelProgress)
        if (point.ProgressLv <= unitLv + gained + 1) found = &point;
    return found;
}

}  // namespace ore

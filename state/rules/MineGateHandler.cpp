/*
 * Walks a level's door effects and hands their bonus strings to BonusHandler, to apply or to undo
 * them. The two cumulative walks stop at the first effect past the segment, while the
 * single-segment walk scans the whole list. Nothing here records what was applied, so an undo must
 * be given the level and segment of the update it reverses.
 */
#include "state/rules/MineGateHandler.hpp"

#include "config/Benrow.hpp"
#include "state/rules/BonusHandler.hpp"

namespace ore {

namespace {

// The reference points into the table row, so callers hold the tables while using it.
const std::vector<DoorEffect>& EffectsOf(int32_t level) {
    return Benrow::Tables()->TbLevelUnit()->Get(level + 1)->Effect;
}

}  // namespace

void MineGateHandler::UpdateBonusKeyEffect(int32_t level, int32_t segment) {
    auto tables = Benrow::Tables();  // keeps the row alive while it is walked
    for (const DoorEffect& effect : EffectsOf(level)) {
        if (effect.Segment > segment) break;
        CalcSegmentBonusEffect(effect);
    }
}

void MineGateHandler::ResetBonusKeyEffect(int32_t level, int32_t segment) {
    auto tables = Benrow::Tables();
    for (const DoorEffect& effect : EffectsOf(level)) {
        if (effect.Segment > segment) break;
        ResetSegmentBonusEffect(effect);
    }
}

void MineGateHandler::UpdateSingleBonusKeyEffect(int32_t level, int32_t segment) {
    auto tables = Benrow::Tables();
    for (const DoorEffect& effect : EffectsOf(level)) {
        if (effect.Segment == segment) CalcSegmentBonusEffect(effect);
    }
}

void MineGateHandler::CalcSegmentBonusEffect(const DoorEffect& effect) {
    BonusHandler::Instance().ApplyBonusString(effect.BonusEffect.Str());
}

void MineGateHandler::ResetSegmentBonusEffect(const DoorEffect& effect) {
    BonusHandler::Instance().UndoBonusString(effect.BonusEffect.Str());
}

}  // namespace ore

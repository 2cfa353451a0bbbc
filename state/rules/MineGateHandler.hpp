#pragma once
// MineGateHandler: feeds the door bonuses of a level into the bonus table. The door effects are the Effect
// list of the level's TbLevelUnit row (level is the 0-based CurrentLv; the row is level + 1), in list order,
// which the data keeps in ascending Segment order: Update applies every effect up to the first one past the
// segment, Reset undoes the same effects, UpdateSingle applies only the effects of exactly that segment. A
// missing row raises the table's missing-key error. Process-wide (framework singleton base); main thread
// only.
#include <cstdint>

#include "config/ValueRecords.hpp"
#include "framework/core/Singleton.hpp"

namespace ore {

class MineGateHandler : public Singleton<MineGateHandler> {
public:
    void UpdateBonusKeyEffect(int32_t level, int32_t segment);
    void ResetBonusKeyEffect(int32_t level, int32_t segment);
    void UpdateSingleBonusKeyEffect(int32_t level, int32_t segment);
    void CalcSegmentBonusEffect(const DoorEffect& effect);
    void ResetSegmentBonusEffect(const DoorEffect& effect);
};

}  // namespace ore

#pragma once
// A unit that merges with an equal one (miners). The merger compares template ids and calls Merge on the
// dragged unit with the unit under it.
#include <cstdint>

namespace ore {

class IMergeableUnit {
public:
    virtual ~IMergeableUnit() = default;
    // Ends both units after a merge (disposes `other`, then itself).
    virtual void Merge(IMergeableUnit* other) = 0;
    // Stops work and removes the unit's object at once.
    virtual void Dispose() = 0;
    // The unit's row id in its template table (the miner table for miners).
    virtual int32_t GetTemplateId() = 0;
    // 0 for miners, the only kind in use.
    virtual int32_t GetTemplateType() = 0;
};

}  // namespace ore

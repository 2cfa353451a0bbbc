#pragma once
// A miner as the rest of the world sees it: minerals read its attack and critical multiplier and tell it when
// their mining ends, the merger reads its facing, the director idles it or makes it celebrate, and the grid
// and the summoner initialise it and then let it appear (Appear follows Initialize on both paths; `isMerge`
// is true for the miner a merge produced).
#include <cstdint>

#include <glm/vec3.hpp>

#include "world/units/MinerData.hpp"

namespace ore {

class IMinerUnit {
public:
    virtual ~IMinerUnit() = default;
    // The miner's attack (Atk).
    virtual int64_t GetMiningEffect() = 0;
    // Towards the mineral being mined; zero when not mining.
    virtual glm::vec3 GetMiningDirection() = 0;
    virtual float GetCritMultiplier() = 0;
    // The mineral it mined is gone, or the miner was taken.
    virtual void NotifyMiningStop() = 0;
    // A unique id of the unit's object.
    virtual int GetInstanceID() const = 0;
    // The level-won celebration.
    virtual void Win() = 0;
    virtual void Idle() = 0;
    virtual void Initialize(const MinerData& data, const glm::vec3& primaryDir, bool instantReady) = 0;
    virtual void Appear(bool isMerge) = 0;
};

}  // namespace ore

#pragma once
// Barrel: what the cannon fires; a pick bursts it into its content (a miner, or loot) through BarrelBlastCmd,
// `_PickEffectApplyDelay` seconds after the pick (at once without a delay), at the barrel's position then
// (its position at the pick when the barrel is gone by then; the burst is never lost with the visual).
// An express barrel opens its offer ("ExpressView", single mode) instead: taking the offer bursts it like a
// normal pick, declining it sends BarrelDestroyCmd and removes the barrel at once with its silent death and
// no burst. Barrel templates carry no `_InstantDeath`: the death feedback ends the object. Between the pick
// and its burst the barrel is on its way out with no collider: the autosave still writes it, unopened, at its
// cell (InTransit), so a kill in that moment loses neither the barrel nor what it holds.
#include "world/pickups/BasePickUpUnit.hpp"

namespace ore {

class Barrel final : public BasePickUpUnit {
public:
    static void DescribeFields(plat::FieldList<Barrel>& f) { DescribePickUpFields(f); }
    bool InTransit(glm::vec3& restPoint) const override;

protected:
    void DoApplyPickEffects() override;
    void DoApplyExpressEffects() override;

private:
    void Decline();

    bool m_BurstPending = false;
};

}  // namespace ore

/*
 * Adds the frame time before calling OnUpdate, so that hook can still alter deltaTime or
 * LoopInterval before the loop test.
 */
#include "ui/controls/BaseUITimer.hpp"

#include "platform/core/Time.hpp"

namespace ore {

void BaseUITimer::Update() {
    const float dt = plat::Time::deltaTime();
    deltaTime += dt;
    OnUpdate(dt);
    if (LoopInterval > 0 && deltaTime >= LoopInterval) {
        deltaTime = 0;
        OnLoop();
    }
}

}  // namespace ore

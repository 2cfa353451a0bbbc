#pragma once
// Internal to platform/anim: the one per-frame step of animators, feedback players and particle players. Live
// components (enabled on active objects) join while live; the clock steps them in the order they joined, once
// per frame after the routines (frame step 4), by the scaled frame time. A component leaving during the pass
// is skipped; one joining during it waits for the next frame.
namespace plat {

class Clocked {
public:
    // Leaves the clock, so a component freed without OnDisable (an engine torn down) is never stepped.
    virtual ~Clocked();
    virtual void ClockStep(double seconds) = 0;
};

class EffectClock {
public:
    static void Join(Clocked* c);
    static void Leave(Clocked* c);
    static void ResetForTests();
};

}  // namespace plat

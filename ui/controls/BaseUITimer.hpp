#pragma once
// BaseUITimer: a component that ticks every frame and fires a loop event every LoopInterval seconds (0 or
// less: never). Each frame: deltaTime += frame time, OnUpdate(frame time), then when deltaTime >=
// LoopInterval it is reset to 0 (not reduced, so loops drift by up to a frame) and OnLoop runs: at most one
// loop a frame. OnStart runs once when the component starts. The base hooks raise the matching events;
// countdown timers override them. Runs while its object is active; the accumulator survives deactivation.
// SimpleUITimer adds nothing.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UIEvent.hpp"

namespace ore {

class BaseUITimer : public plat::Component {
public:
    float LoopInterval = 1;
    plat::UIEvent<> OnStartEvt;
    plat::UIEvent<float> OnUpdateEvt;
    plat::UIEvent<> OnLoopEvt;
    float deltaTime = 0;

    template <typename T>
    static void DescribeTimerFields(plat::FieldList<T>& f) {
        f.Field("LoopInterval", static_cast<float T::*>(&BaseUITimer::LoopInterval));
    }

    virtual void OnStart() { OnStartEvt.Invoke(); }
    virtual void OnUpdate(float dt) { OnUpdateEvt.Invoke(dt); }
    virtual void OnLoop() { OnLoopEvt.Invoke(); }

protected:
    void Start() override { OnStart(); }
    void Update() override;
};

class SimpleUITimer : public BaseUITimer {
public:
    static void DescribeFields(plat::FieldList<SimpleUITimer>& f) { DescribeTimerFields(f); }
};

}  // namespace ore

/*
 * Spins the rotor to a chosen slot through three chained tweens and reports its current angle,
 * which the pointer polls.
 */
#include "ui/wheel/SpinWheelControl.hpp"

#include <cmath>

#include "platform/core/Random.hpp"
#include "platform/tween/Tweens.hpp"

namespace ore {

void SpinWheelControl::StartSpin(int stopIndex, std::function<void()> onComplete) {
    // A call during a spin is dropped together with its callback, which then never runs.
    if (IsSpinning) return;
    IsSpinning = true;
    plat::Transform* content = Content.Get();
    if (content) content->SetLocalEulerAngles({0, 0, 0});
    auto turn = [content](float degrees, float seconds, plat::Ease ease) {
        auto t = plat::Tweens::LocalRotate(content, {0, 0, degrees}, seconds, plat::RotateMode::Add);
        t->SetEase(ease);
        return t;
    };
    // The completion may outlive this control, so it holds a reference and checks it. IsSpinning
    // clears before onComplete, which lets the callback start another spin.
    plat::Ref<SpinWheelControl> self(this);
    auto done = [self, onComplete = std::move(onComplete)] {
        if (auto* s = self.Get()) s->IsSpinning = false;
        if (onComplete) onComplete();
    };
    if (!content) {  // nothing to turn: the spin ends at once
        done();
        return;
    }
    auto sequence = plat::Tweens::NewSequence();
    sequence->Append(turn(720, AccelerationDuration, plat::Ease::InCubic))
        .Append(turn(ConstantRounds * 360.0f, ConstantDuration, plat::Ease::Linear))
        .Append(turn(stopIndex * AnglePerReward + ExtraRounds * 360.0f, DecellerationDuration,
                     plat::Ease::OutCubic));
    sequence->OnComplete(std::move(done));
}

void SpinWheelControl::Test() {
    StartSpin(plat::Random::Range(0, 7), nullptr);
}

float SpinWheelControl::Angle() const {
    const plat::Transform* content = Content.Get();
    if (!content) return 0;
    float a = std::fmod(content->localEulerAngles().z, 360.0f);
    if (a < 0) a += 360;
    // Rounding can leave a rotor at rest just below zero; -0.0005 would become 359.9995, and this
    // reads it as 0.
    if (a >= 359.999f) a = 0;
    return a;
}

}  // namespace ore

#pragma once
// SpinWheelControl: the rotor of the wheel of fortune. Eight slots of 45 degrees: slot i rests under the
// pointer when Content is turned by i x 45 degrees about z (the template lays slot i out i x 45 degrees
// clockwise from the top).
//
// StartSpin(stopIndex, onComplete) does nothing while a spin runs. Otherwise it resets Content's local
// rotation and plays three turns in sequence, each added to the rotation reached: 720 degrees over
// AccelerationDuration (cubic ease-in), ConstantRounds x 360 over ConstantDuration (linear), then stopIndex x
// 45 + ExtraRounds x 360 over DecellerationDuration (cubic ease-out). Then IsSpinning clears and onComplete
// runs (also when Content is destroyed first). With the defaults a spin turns 3960 + 45 x stopIndex degrees
// in 9 s and always rests at stopIndex x 45 degrees. Test() spins to a random slot 0..6 without a callback.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Transform.hpp"

#include <functional>

namespace ore {

class SpinWheelControl : public plat::Component {
public:
    static constexpr float AnglePerReward = 45.0f;

    float AccelerationDuration = 1;
    float ConstantDuration = 4;
    float DecellerationDuration = 4;
    int ConstantRounds = 8;
    int ExtraRounds = 1;
    plat::Ref<plat::Transform> Content;
    bool IsSpinning = false;

    static void DescribeFields(plat::FieldList<SpinWheelControl>& f) {
        f.Field("AccelerationDuration", &SpinWheelControl::AccelerationDuration)
            .Field("ConstantDuration", &SpinWheelControl::ConstantDuration)
            .Field("DecellerationDuration", &SpinWheelControl::DecellerationDuration)
            .Field("ConstantRounds", &SpinWheelControl::ConstantRounds)
            .Field("ExtraRounds", &SpinWheelControl::ExtraRounds)
            .Field("Content", &SpinWheelControl::Content);
    }

    void StartSpin(int stopIndex, std::function<void()> onComplete);
    void Test();
    // Content's turn about z now, in degrees, in [0, 360).
    float Angle() const;
};

}  // namespace ore

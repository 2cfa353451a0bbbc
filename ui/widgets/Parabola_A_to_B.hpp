#pragma once
// Parabola_A_to_B: a test of the arc move. It sits at startPoint when created and on Reset; StartA flies it
// along the arc of ParabolaMoveTo toward the live position of target_trans (re-read every frame) at `speed`,
// and on arrival (closer than min_distance) snaps onto the target and stops. No screen uses it.
#include "platform/core/Task.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

namespace ore {

class Parabola_A_to_B : public plat::Component {
public:
    plat::Ref<plat::Transform> startPoint;
    plat::Ref<plat::Transform> target_trans;
    float speed = 10;
    float min_distance = 0.5f;
    float distanceToTarget = 0;
    bool move_flag = true;

    static void DescribeFields(plat::FieldList<Parabola_A_to_B>& f) {
        f.Field("startPoint", &Parabola_A_to_B::startPoint)
            .Field("target_trans", &Parabola_A_to_B::target_trans)
            .Field("speed", &Parabola_A_to_B::speed)
            .Field("min_distance", &Parabola_A_to_B::min_distance);
    }

    void StartA();
    // Back at startPoint.
    void Reset();

protected:
    void Awake() override;

private:
    static plat::Task<> Fly(plat::Ref<Parabola_A_to_B> self);
    plat::Transform* m_trans = nullptr;
};

}  // namespace ore

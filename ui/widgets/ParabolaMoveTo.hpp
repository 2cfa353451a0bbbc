#pragma once
// ParabolaMoveTo: flies an object to a point along an arc. Each frame the object turns to face the end point,
// pitches its nose up by 45 degrees times the share of the distance still to go (at most 42 degrees) and
// steps forward by speed * frame time, never past the end point; the pitch, large while far and zero on
// arrival, bends the path into an arc. Once closer than minDistance it snaps onto the end point, runs
// onComplete, then applies completeEvent (Reset puts the object back at `from`, Disable disables this
// component, Destroy destroys this component's object) and, in Loop mode, starts the same move again. Each
// StartMove starts an independent routine on this component (two moves on one object both steer it); the
// routines stop with the component, and a move whose object died ends quietly. With autoPlay, enabling the
// component places `target` at `from` and starts the move.
#include "platform/core/Task.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

#include <functional>

#include <glm/vec3.hpp>

namespace ore {

class ParabolaMoveTo : public plat::Component {
public:
    enum class PlayMode { Once = 0, Loop = 1 };
    enum class CompleteEvent { None = 0, Destroy = 1, Disable = 2, Reset = 3 };

    plat::Ref<plat::Transform> target;
    plat::Ref<plat::Transform> from;
    plat::Ref<plat::Transform> to;
    float speed = 5;
    float minDistance = 0.5f;
    bool autoPlay = false;
    PlayMode playMode = PlayMode::Once;
    CompleteEvent completeEvent = CompleteEvent::None;
    std::function<void()> onComplete;

    static void DescribeFields(plat::FieldList<ParabolaMoveTo>& f) {
        f.Field("target", &ParabolaMoveTo::target)
            .Field("from", &ParabolaMoveTo::from)
            .Field("to", &ParabolaMoveTo::to)
            .Field("speed", &ParabolaMoveTo::speed)
            .Field("minDistance", &ParabolaMoveTo::minDistance)
            .Field("autoPlay", &ParabolaMoveTo::autoPlay)
            .Field("playMode", &ParabolaMoveTo::playMode)
            .Field("completeEvent", &ParabolaMoveTo::completeEvent);
    }

    // `target` from `from` to `to` with this component's mode, completion event and callback.
    void StartMove();
    // The transforms' positions are taken now.
    void StartMove(plat::Transform* moved, plat::Transform* start, plat::Transform* end, PlayMode mode,
                   CompleteEvent event, std::function<void()> complete);
    void StartMove(plat::Transform* moved, const glm::vec3& start, const glm::vec3& end, PlayMode mode,
                   CompleteEvent event, std::function<void()> complete);

    // One step of the arc: faces `end`, pitches by the share r of the distance left (r = distance / d0,
    // at most 1; 0 when d0 is 0) and moves forward by at most `step`, never past the end point. Returns the
    // distance to the end point measured before the move.
    static float ArcStep(plat::Transform& moved, const glm::vec3& end, float d0, float step);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    static plat::Task<> MoveRoutine(plat::Ref<ParabolaMoveTo> self, plat::Ref<plat::Transform> moved,
                                    glm::vec3 start, glm::vec3 end, PlayMode mode, CompleteEvent event,
                                    std::function<void()> complete);
};

}  // namespace ore

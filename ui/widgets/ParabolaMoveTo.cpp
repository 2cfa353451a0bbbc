/*
 * Moves a transform to an end point along an arc, one step per frame, in a coroutine. The
 * StartMove overloads narrow down to positions and start MoveRoutine, which calls ArcStep until
 * the end is near, then runs the callback, the completion event and, in Loop mode, the next round.
 */
#include "ui/widgets/ParabolaMoveTo.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ore {

void ParabolaMoveTo::Awake() {
    if (!target) target = transform();
    if (!from) from = transform();
    if (!to) to = transform();
}

void ParabolaMoveTo::OnEnable() {
    if (!autoPlay) return;
    if (plat::Transform* t = target.Get(); t && from) t->SetPosition(from->position());
    StartMove();
}

void ParabolaMoveTo::StartMove() {
    StartMove(target.Get(), from.Get(), to.Get(), playMode, completeEvent, onComplete);
}

void ParabolaMoveTo::StartMove(plat::Transform* moved, plat::Transform* start, plat::Transform* end,
                               PlayMode mode, CompleteEvent event, std::function<void()> complete) {
    if (!moved || !start || !end) return;
    // Positions are read once here, so moving either transform later does not bend a running path.
    StartMove(moved, start->position(), end->position(), mode, event, std::move(complete));
}

void ParabolaMoveTo::StartMove(plat::Transform* moved, const glm::vec3& start, const glm::vec3& end,
                               PlayMode mode, CompleteEvent event, std::function<void()> complete) {
    if (!moved) return;
    StartRoutine(&ParabolaMoveTo::MoveRoutine, plat::Ref<ParabolaMoveTo>(this),
                 plat::Ref<plat::Transform>(moved), start, end, mode, event, std::move(complete));
}

// Aims at the end, tilts by an angle that shrinks with the remaining distance, and steps forward.
// With d0 = 10 the pitch is -42 degrees at distance 10 (-45 before the limit), -22.5 at 5 and near
// 0 at the end. The step is capped at the remaining distance; the result is the distance before
// the step.
float ParabolaMoveTo::ArcStep(plat::Transform& moved, const glm::vec3& end, float d0, float step) {
    const float before = glm::distance(moved.position(), end);
    moved.LookAt(end);
    const float r = d0 > 0 ? std::min(before / d0, 1.0f) : 0.0f;
    const float pitch = std::max(r * -45.0f, -42.0f);
    moved.SetRotation(moved.rotation() * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
    const float d = glm::distance(moved.position(), end);
    moved.SetPosition(moved.position() + moved.forward() * std::min(step, d));
    return d;
}

plat::Task<> ParabolaMoveTo::MoveRoutine(plat::Ref<ParabolaMoveTo> self, plat::Ref<plat::Transform> moved,
                                         glm::vec3 start, glm::vec3 end, PlayMode mode, CompleteEvent event,
                                         std::function<void()> complete) {
    if (!moved) co_return;
    moved->SetPosition(start);
    const float d0 = glm::distance(start, end);
    bool moving = true;
    while (moving) {
        const float d = ArcStep(*moved, end, d0, self->speed * plat::Time::deltaTime());
        if (d < self->minDistance) moving = false;
        co_await plat::NextFrame();
        // Either object may have been destroyed while the routine was suspended, and the next pass
        // uses both.
        if (!self || !moved) co_return;
    }
    // The loop ends near the target, not on it, so the exact end is set here.
    moved->SetPosition(end);
    if (complete) complete();
    // The callback may have destroyed this component.
    if (!self) co_return;
    switch (event) {
        case CompleteEvent::Reset:
            if (plat::Transform* t = self->target.Get(); t && self->from)
                t->SetPosition(self->from->position());
            break;
        case CompleteEvent::Disable:
            self->SetEnabled(false);
            break;
        case CompleteEvent::Destroy:
            plat::Object::Destroy(self->gameObject());
            break;
        case CompleteEvent::None:
            break;
    }
    // Each round is a new routine with the same endpoints; a component destroyed on completion
    // starts no further one.
    if (mode == PlayMode::Loop && !self->IsDestroyed())
        self->StartMove(moved.Get(), start, end, mode, event, complete);
}

}  // namespace ore

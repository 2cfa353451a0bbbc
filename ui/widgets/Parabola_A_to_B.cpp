/*
 * Moves the component's own transform toward a live target, one ArcStep per frame. Awake caches
 * the transform that Reset and Fly dereference, so it has to run before either. StartA starts Fly,
 * whose loop runs on the shared move_flag.
 */
#include "ui/widgets/Parabola_A_to_B.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/Time.hpp"
#include "ui/widgets/ParabolaMoveTo.hpp"

#include <glm/geometric.hpp>

namespace ore {

void Parabola_A_to_B::Awake() {
    m_trans = transform();
    Reset();
}

void Parabola_A_to_B::Reset() {
    if (plat::Transform* s = startPoint.Get()) m_trans->SetPosition(s->position());
}

void Parabola_A_to_B::StartA() {
    if (!target_trans) return;
    StartRoutine(&Parabola_A_to_B::Fly, plat::Ref<Parabola_A_to_B>(this));
}

plat::Task<> Parabola_A_to_B::Fly(plat::Ref<Parabola_A_to_B> self) {
    // Measured once, so the pitch share stays relative to the launch distance while the target
    // moves.
    const float d0 = glm::distance(self->m_trans->position(), self->target_trans->position());
    self->move_flag = true;
    while (self->move_flag) {
        const glm::vec3 end = self->target_trans->position();
        self->distanceToTarget =
            ParabolaMoveTo::ArcStep(*self->m_trans, end, d0, self->speed * plat::Time::deltaTime());
        // The distance dates from before this step: a reading of 1.2 with a step of 1 leaves 0.2,
        // yet the flight ends on the next frame's reading.
        if (self->distanceToTarget < self->min_distance) self->move_flag = false;
        co_await plat::NextFrame();
        // The bar between frames is where either object can die, so both are tested before the
        // loop reads them again.
        if (!self || !self->target_trans) co_return;
    }
    self->m_trans->SetPosition(self->target_trans->position());
}

}  // namespace ore

/*
 * Fans a component's frame calls out to its three listener lists and keeps the frame count and
 * accumulated time that pace them. Update only adds to those two values and LateUpdate clears
 * them, so both notifications of a frame work from the same accumulated time. Awake adds an event
 * bus subscription, which OnDestroy ends.
 */
#include "framework/core/Updatable.hpp"

#include "platform/arch/EventBus.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Ref.hpp"

namespace ore {

void Updatable::BindContext(IUpdatableImpl* ctx) {
    if (ctx == nullptr) return;
    if (dynamic_cast<plat::Object*>(ctx) != nullptr) {
        const plat::Ref<IUpdatableImpl> ref(ctx);
        OnStart.Add([ref] {
            if (auto* c = ref.Get()) c->OnStart();
        });
        OnUpdate.Add([ref](float dt) {
            if (auto* c = ref.Get()) c->OnUpdate(dt);
        });
        OnLateUpdate.Add([ref](float dt) {
            if (auto* c = ref.Get()) c->OnLateUpdate(dt);
        });
        return;
    }
    // A context that is not a scene object lives as long as its owner says; the owner outlives this
    // component.
    OnStart.Add([ctx] { ctx->OnStart(); });
    OnUpdate.Add([ctx](float dt) { ctx->OnUpdate(dt); });
    OnLateUpdate.Add([ctx](float dt) { ctx->OnLateUpdate(dt); });
}

void Updatable::OnUpdateChange(const UpdateChangedMsg& msg) {
    m_IsPaused = msg.IsPaused;
    TimeScale = msg.TimeScale;
}

void Updatable::Awake() {
    // The callback captures a Ref instead of this and resolves it on delivery, so a message that
    // finds the component gone is dropped.
    const plat::Ref<Updatable> self(this);
    m_ChangeRegistration = plat::EventBus::Register<UpdateChangedMsg>([self](const UpdateChangedMsg& msg) {
        if (auto* u = self.Get()) u->OnUpdateChange(msg);
    });
}

void Updatable::Start() {
    if (!m_IsPaused) OnStart.Notify();
}

void Updatable::Update() {
    if (m_IsPaused) return;
    ++m_UpdateCnt;
    m_DeltaTime += plat::Time::deltaTime();
    // With UpdateLmt 3, frames of 0.02 s and TimeScale 0.5, the third frame passes 0.06 * 0.5 =
    // 0.03.
    if (m_UpdateCnt >= UpdateLmt) OnUpdate.Notify(m_DeltaTime * TimeScale);
}

void Updatable::LateUpdate() {
    if (m_IsPaused) return;
    if (m_UpdateCnt >= UpdateLmt) OnLateUpdate.Notify(m_DeltaTime * TimeScale);
    if (m_UpdateCnt >= UpdateLmt) {
        m_UpdateCnt = 0;
        m_DeltaTime = 0.0f;
    }
}

void Updatable::OnDestroy() {
    m_ChangeRegistration.Unregister();
}

}  // namespace ore

/*
 * Turns each play request into a burst: a shared record of the completion callback plus a
 * coroutine that takes icons from the pool, launches them and waits in between. Arriving icons
 * call back into the effect, which announces them and returns them to the pool; the icon with the
 * last index completes the burst. Completion can also come from the coroutine's guard or from the
 * effect's destruction, and the record's done flag lets only the first of them run the callback.
 * Coroutine and callbacks hold references they check again, because the effect can go while icons
 * are still flying.
 */
#include "ui/fly/ParticleFlyEffect.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/Instantiate.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ore {

// Pairs the settings with their names. The pool, the active icons, the open bursts and the arrival
// event are runtime state and are left out.
void ParticleFlyEffect::DescribeFields(plat::FieldList<ParticleFlyEffect>& f) {
    f.Field("particleTemplate", &ParticleFlyEffect::particleTemplate)
        .Field("poolSize", &ParticleFlyEffect::poolSize)
        .Field("spawnCount", &ParticleFlyEffect::spawnCount)
        .Field("spawnInterval", &ParticleFlyEffect::spawnInterval)
        .Field("randomDelayOffset", &ParticleFlyEffect::randomDelayOffset)
        .Field("launchAngle", &ParticleFlyEffect::launchAngle)
        .Field("angleSpread", &ParticleFlyEffect::angleSpread)
        .Field("maxLaunchSpeed", &ParticleFlyEffect::maxLaunchSpeed)
        .Field("minLaunchSpeed", &ParticleFlyEffect::minLaunchSpeed)
        .Field("decelerationTime", &ParticleFlyEffect::decelerationTime)
        .Field("bufferTime", &ParticleFlyEffect::bufferTime)
        .Field("moveCurve", &ParticleFlyEffect::moveCurve)
        .Field("duration", &ParticleFlyEffect::duration)
        .Field("easeType", &ParticleFlyEffect::easeType)
        .Field("forceIntensity", &ParticleFlyEffect::forceIntensity)
        .Field("spreadRange", &ParticleFlyEffect::spreadRange)
        .Field("spreadType", &ParticleFlyEffect::spreadType)
        .Field("dwellTime", &ParticleFlyEffect::dwellTime)
        .Field("enableDwellSpread", &ParticleFlyEffect::enableDwellSpread)
        .Field("spreadRadius", &ParticleFlyEffect::spreadRadius)
        .Field("spreadSpeed", &ParticleFlyEffect::spreadSpeed)
        .Field("targetTransform", &ParticleFlyEffect::targetTransform)
        .Field("targetPosition", &ParticleFlyEffect::targetPosition)
        .Field("startTransform", &ParticleFlyEffect::startTransform)
        .Field("startPosition", &ParticleFlyEffect::startPosition)
        .Field("canvasRect", &ParticleFlyEffect::canvasRect);
}

// Angle 0 points along -y, 90 along +x and 180 along +y. For example, 150 degrees at speed 200
// gives about (100, 173).
glm::vec2 ParticleFlyEffect::CalculateLaunchVelocity(float angleDegrees, float speed) {
    const float a = angleDegrees * std::numbers::pi_v<float> / 180;
    return {std::sin(a) * speed, -std::cos(a) * speed};
}

// Used both when an icon is made and at each launch, so a canvasRect assigned later takes effect
// for pooled icons too.
plat::Transform* ParticleFlyEffect::IconParent() const {
    if (plat::RectTransform* rt = canvasRect.Get()) return rt;
    return transform();
}

// Builds the pool only after the template has passed its checks. On either error particlePool
// stays null, which Play tests before it starts a burst. A missing rect transform is only a
// warning: FlyParticle then tracks its position without writing it to a transform.
void ParticleFlyEffect::Awake() {
    plat::GameObject* tpl = particleTemplate.Get();
    if (!tpl) {
        plat::Log::Error("[ParticleFlyEffect] {}: the icon template is not assigned", gameObject()->name());
        return;
    }
    if (!tpl->GetComponent<FlyParticle>()) {
        plat::Log::Error("[ParticleFlyEffect] {}: the icon template must carry a FlyParticle",
                         gameObject()->name());
        return;
    }
    if (!tpl->rectTransform()) {
        plat::Log::Warning(
            "[ParticleFlyEffect] {}: the icon template lacks a rect transform and may not work in the UI",
            gameObject()->name());
    }
    plat::Ref<ParticleFlyEffect> self(this);
    particlePool = std::make_unique<ObjectPool<FlyParticle>>(
        [self]() -> FlyParticle* {
            ParticleFlyEffect* e = self.Get();
            plat::GameObject* icon =
                plat::Instantiate(e->particleTemplate.Get(), e->IconParent()->gameObject(), false);
            // The pool's constructor does not run the release action on the items it makes up
            // front, so without this line poolSize idle icons would be active from the start. The
            // get action switches an icon on when it is taken.
            icon->SetActive(false);
            return icon->GetComponent<FlyParticle>();
        },
        [](FlyParticle* p) { p->gameObject()->SetActive(true); },
        [](FlyParticle* p) { p->gameObject()->SetActive(false); },
        [](FlyParticle* p) { plat::Object::Destroy(p->gameObject()); }, poolSize);
}

// Clear destroys only idle icons, as those in flight are not in the pool.
void ParticleFlyEffect::OnDestroy() {
    if (particlePool) particlePool->Clear();
    // The list is moved out first, so a completion callback that touches bursts_ cannot disturb
    // the loop. Bursts already completed ignore the second call.
    auto pending = std::move(bursts_);
    for (auto& b : pending) b->Complete();
}

// Plays with the configured end points; an assigned transform wins over the fixed position. There
// is no completion callback.
void ParticleFlyEffect::Play() {
    if (!particleTemplate) return;
    const glm::vec3 start = startTransform ? startTransform->position() : startPosition;
    const glm::vec3 target = targetTransform ? targetTransform->position() : targetPosition;
    Play(start, target, false, nullptr);
}

void ParticleFlyEffect::Play(glm::vec3 start, glm::vec3 target, bool useScreenPos,
                             std::function<void()> onComplete) {
    (void)useScreenPos;  // the caller converts beforehand
    auto burst = std::make_shared<Burst>();
    burst->onComplete = std::move(onComplete);
    // Here the completion runs inside the call, before Play returns, so callers must be ready for
    // it at that point.
    if (!particleTemplate || !particlePool || spawnCount <= 0) {
        plat::Log::Warning("[ParticleFlyEffect] {}: nothing can fly; the burst completes at once",
                           gameObject()->name());
        burst->Complete();
        return;
    }
    if (!canvasRect) {
        plat::Log::Warning("[ParticleFlyEffect] {}: the canvas rect is not assigned; world space is used",
                           gameObject()->name());
    }
    // Registered before the routine starts, so that OnDestroy can complete the burst from its
    // first moment and onAll finds an entry to erase.
    bursts_.push_back(burst);
    StartRoutine(&ParticleFlyEffect::SpawnParticlesWithDelay, plat::Ref<ParticleFlyEffect>(this), start,
                 target, burst);
}

// Reads the target's position once, so the icons do not follow a target that moves later. The
// overloads below sample their transforms in the same way.
void ParticleFlyEffect::Play(glm::vec3 start, plat::Transform* target, bool useScreenPos,
                             std::function<void()> onComplete) {
    if (!target || !particleTemplate) return;
    Play(start, target->position(), useScreenPos, std::move(onComplete));
}

void ParticleFlyEffect::Play(plat::Transform* start, glm::vec3 target, bool useScreenPos,
                             std::function<void()> onComplete) {
    if (!start || !particleTemplate) return;
    Play(start->position(), target, useScreenPos, std::move(onComplete));
}

void ParticleFlyEffect::Play(plat::Transform* start, plat::Transform* target, bool useScreenPos,
                             std::function<void()> onComplete) {
    if (!start || !target || !particleTemplate) return;
    Play(start->position(), target->position(), useScreenPos, std::move(onComplete));
}

// The offset stays in the plane, with z always 0. Cube covers a square of side 2 * spreadRange,
// while Cylinder halves the height: a range of 10 gives y between -5 and 5.
glm::vec3 ParticleFlyEffect::GetRandomOffset() const {
    switch (spreadType) {
        case SpreadType::Sphere: {
            auto p = plat::Random::InsideUnitCircle();
            return {p.x * spreadRange, p.y * spreadRange, 0};
        }
        case SpreadType::Cube:
            return {plat::Random::Range(-spreadRange, spreadRange),
                    plat::Random::Range(-spreadRange, spreadRange), 0};
        case SpreadType::Cylinder: {
            auto p = plat::Random::InsideUnitCircle();
            return {p.x * spreadRange, plat::Random::Range(-spreadRange / 2, spreadRange / 2), 0};
        }
    }
    return {0, 0, 0};
}

// Static, with its arguments taken by value: they live in the coroutine's frame, so they survive
// both the return of Play and the end of the effect.
plat::Task<> ParticleFlyEffect::SpawnParticlesWithDelay(plat::Ref<ParticleFlyEffect> self, glm::vec3 start,
                                                        glm::vec3 target, std::shared_ptr<Burst> burst) {
    // Runs the burst's completion when the routine stops before its last icon left (the effect went).
    struct CompleteIfStopped {
        std::shared_ptr<Burst> burst;
        bool spawnedLast = false;
        ~CompleteIfStopped() {
            if (!spawnedLast) burst->Complete();
        }
    } guard{burst};
    ParticleFlyEffect* e = self.Get();
    if (!e) co_return;
    // The count and the fan are fixed for the whole burst, so the last index cannot shift under
    // icons already launched. The other settings are read anew for each icon.
    const int count = e->spawnCount;
    const float minAngle = e->launchAngle - e->angleSpread / 2;
    const float maxAngle = e->launchAngle + e->angleSpread / 2;
    for (int i = 0; i < count; ++i) {
        // The effect may have gone during the wait, so the pointer is fetched again on every pass.
        // Leaving here lets the guard complete the burst.
        e = self.Get();
        if (!e || !e->particlePool) co_return;
        const glm::vec3 offset = e->GetRandomOffset();
        FlyParticle* icon = e->particlePool->Get();
        icon->transform()->SetParent(e->IconParent(), false);
        icon->transform()->SetLocalScale({1, 1, 1});
        // Listed before the launch, because OnParticleComplete ignores icons it does not find in
        // the list.
        e->activeParticles.emplace_back(icon);
        const float angle = plat::Random::Range(minAngle, maxAngle);
        // Position of the angle within the fan, 0 to 1. With a fan of 120..180 degrees and speeds
        // 200..500, an angle of 135 gives t = 0.25 and a speed of 275. A zero spread would divide
        // by zero, so it takes the minimum speed.
        const float t =
            e->angleSpread != 0 ? std::clamp((angle - minAngle) / e->angleSpread, 0.0f, 1.0f) : 0.0f;
        const float speed = e->minLaunchSpeed + (e->maxLaunchSpeed - e->minLaunchSpeed) * t;
        auto onArrive = [self](FlyParticle* p, int, int) {
            if (ParticleFlyEffect* fx = self.Get()) fx->OnParticleComplete(p);
        };
        // Holds the burst itself, so the completion still works for an icon that outlives the
        // effect. The effect is looked up only after Complete, as that callback may have removed
        // it.
        auto onAll = [self, burst] {
            burst->Complete();
            if (ParticleFlyEffect* fx = self.Get()) std::erase(fx->bursts_, burst);
        };
        icon->InitializeWithLaunch(start + glm::vec3(offset.x, offset.y, 0), target, e->duration,
                                   MoveCurve{e->moveCurve}, e->dwellTime, e->easeType, e->forceIntensity,
                                   e->enableDwellSpread, e->spreadRadius, e->spreadSpeed,
                                   CalculateLaunchVelocity(angle, speed), e->decelerationTime, e->bufferTime,
                                   i, count, onArrive, onAll);
        // From here on the last icon, or OnDestroy, is responsible for the completion, so the
        // guard must no longer trigger it.
        if (i == count - 1) guard.spawnedLast = true;
        // The wait follows icon i and grows with i: at an interval of 0.05, random part aside, the
        // pauses are 0, 0.05, 0.10 and so on, and the last of 10 icons leaves after about 1.8
        // seconds. A wait of 0 or less launches the next icon in the same pass.
        const float wait =
            e->spawnInterval * i + plat::Random::Range(-e->randomDelayOffset, e->randomDelayOffset);
        if (wait > 0 && i < count - 1) co_await plat::WaitForSeconds(wait);
    }
}

// An icon that is not listed, such as one reported twice, is ignored. The event runs before
// Release, while the icon is still active and at its point of arrival.
void ParticleFlyEffect::OnParticleComplete(FlyParticle* icon) {
    auto it = std::find_if(activeParticles.begin(), activeParticles.end(),
                           [&](const plat::Ref<FlyParticle>& r) { return r.Get() == icon; });
    if (it == activeParticles.end()) return;
    OnParticleCompleteEvt.Invoke(icon->transform()->position());
    activeParticles.erase(it);
    if (particlePool) particlePool->Release(icon);
}

}  // namespace ore

/*
 * Drives one icon through its phases, each marked by a flag and timed by its own counter. The
 * launch call stores the settings, raises the first flag and places the icon; after that the
 * per-frame update runs the phase whose flag is up and, when its time is over, records the current
 * position as the base of the next one. Launch adds velocity step by step, while the later phases
 * compute an offset from their recorded base, so frame length does not build up error there.
 * Arrival lowers the last flag before the callbacks run.
 */
#include "ui/fly/FlyParticle.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ore {

// Finds the first key at or after t and blends from the key before it with u * u * (3 - 2 * u).
// With keys (0, 0) and (0.6, 0.2), t = 0.15 gives u = 0.25, s = 0.156 and a result of about 0.031.
// No keys means the identity, and a single key gives its value for every number t. The search
// relies on the keys being in time order.
float MoveCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const glm::vec2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            const float u = span > 0 ? (t - a.x) / span : 1.0f;
            const float s = u * u * (3 - 2 * u);
            return a.y + (b.y - a.y) * s;
        }
    }
    // A NaN t fails every comparison above and ends up here, with the last key's value.
    return keys.back().y;
}

// Expects t in 0..1; nothing is clamped here, so callers do it. In the in-out cases both halves
// give 0.5 at t = 0.5, so they join without a jump. Linear has no case of its own and falls to the
// default.
float FlyParticle::ApplyEasing(EaseType ease, float t, float force) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case EaseType::EaseInQuad:
            return t * t;
        case EaseType::EaseOutQuad:
            return 1 - (1 - t) * (1 - t);
        case EaseType::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case EaseType::EaseInCubic:
            return t * t * t;
        case EaseType::EaseOutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case EaseType::EaseInOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case EaseType::EaseInQuart:
            return t * t * t * t;
        case EaseType::EaseOutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case EaseType::EaseInOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case EaseType::EaseInQuint:
            return t * t * t * t * t;
        case EaseType::EaseOutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case EaseType::EaseInOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case EaseType::EaseInSine:
            return 1 - std::cos(t * pi / 2);
        case EaseType::EaseOutSine:
            return std::sin(t * pi / 2);
        case EaseType::EaseInOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case EaseType::EaseInExpo:
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case EaseType::EaseOutExpo:
            // The only case that uses force: with force 2, t = 0.1 already gives 1 - 2^-2 = 0.75.
            // The formula never quite reaches 1, hence the exact test for t == 1.
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t * force);
        case EaseType::EaseInOutExpo:
            if (t == 0) return 0;
            if (t == 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        default:
            return t;
    }
}

void FlyParticle::Awake() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
}

// The rect transform holds only x and y, so z comes from the copy that SetPosition keeps.
glm::vec3 FlyParticle::Position() const {
    if (plat::RectTransform* rt = rectTransform.Get()) return glm::vec3(rt->anchoredPosition(), position_.z);
    return position_;
}

void FlyParticle::SetPosition(glm::vec3 p) {
    position_ = p;
    if (plat::RectTransform* rt = rectTransform.Get()) rt->SetAnchoredPosition(glm::vec2(p));
}

// Re-arms the icon completely, because pooled icons come back with the state of their last flight.
// The rect transform has to be resolved before SetPosition(start), or the start would reach only
// position_. bufferTimer is not touched here; Update zeroes it when the launch phase ends.
void FlyParticle::InitializeWithLaunch(glm::vec3 start, glm::vec3 target, float flightDuration,
                                       const MoveCurve& curve, float dwell, EaseType ease, float force,
                                       bool enableDwellSpread, float radius, float speed, glm::vec2 velocity,
                                       float deceleration, float buffer, int index, int count,
                                       OnComplete complete, std::function<void()> allComplete) {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    startPosition = start;
    targetPosition = target;
    duration = flightDuration;
    moveCurve = curve;
    dwellTime = dwell;
    easeType = ease;
    forceIntensity = force;
    spreadRadius = radius;
    spreadSpeed = speed;
    initialVelocity = currentVelocity = velocity;
    decelerationTime = deceleration;
    bufferTime = buffer;
    initIndex = index;
    maxCounts = count;
    onComplete = std::move(complete);
    onAllComplete = std::move(allComplete);
    isLaunching = true;
    launchTimer = 0;
    isBuffering = isDwelling = isMoving = false;
    dwellStartPosition = start;
    // Spreading happens during the dwell phase, so a zero dwell time switches it off whatever the
    // setting says.
    isDwellSpreading = dwell > 0 && enableDwellSpread;
    spreadAngle = plat::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    SetPosition(start);
    elapsedTime = dwellElapsed = 0;
}

// Stops the icon where it is: no callback runs and the position stays.
void FlyParticle::ResetParticle() {
    isLaunching = isBuffering = isDwelling = isMoving = false;
    launchTimer = bufferTimer = dwellElapsed = elapsedTime = 0;
}

// The else-if chain runs one phase per frame. A phase that ends only sets up the next one, which
// starts moving on the following Update; time left over is not carried across.
void FlyParticle::Update() {
    const float dt = plat::Time::deltaTime();
    if (isLaunching) {
        launchTimer += dt;
        // The frame that ends the launch does not move the icon, so a decelerationTime of 0 skips
        // the launch movement altogether.
        if (launchTimer >= decelerationTime) {
            isLaunching = false;
            isBuffering = true;
            bufferTimer = 0;
            bufferStartPosition = startPosition = Position();
            if (isDwellSpreading) spreadAngle = plat::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
            return;
        }
        // k falls from 1 to 0, and the easing is applied to that remaining share. With EaseOutExpo
        // and force 2 the speed is still 99.9% at half time and 50% at k = 0.05, so the braking is
        // felt only near the end.
        const float k = decelerationTime > 0 ? 1 - launchTimer / decelerationTime : 0;
        currentVelocity = initialVelocity * ApplyEasing(easeType, k, forceIntensity);
        SetPosition(Position() + glm::vec3(currentVelocity * dt, 0));
    } else if (isBuffering) {
        bufferTimer += dt;
        const float u = bufferTime > 0 ? std::clamp(bufferTimer / bufferTime, 0.0f, 1.0f) : 1.0f;
        // One full sine cycle: +5 at u = 0.25, -5 at 0.75 and back to about 0 at 1. Clamping u
        // makes the last frame land on the base, so the next phase starts without a jump.
        const float w = std::sin(u * 2 * std::numbers::pi_v<float>) * 5;
        SetPosition(bufferStartPosition + glm::vec3(w, w, 0));
        if (bufferTimer >= bufferTime) {
            isBuffering = false;
            if (dwellTime > 0) {
                isDwelling = true;
                dwellStartPosition = Position();
                dwellElapsed = 0;
            } else {
                isMoving = true;
                moveStartPosition = Position();
                elapsedTime = 0;
            }
        }
    } else if (isDwelling) {
        dwellElapsed += dt;
        if (isDwellSpreading) {
            const float p = moveCurve.Evaluate(
                ApplyEasing(easeType, std::clamp(dwellElapsed / dwellTime, 0.0f, 1.0f), forceIntensity));
            // The curve value scales the radius: a value of 0.2 with spreadRadius 20 and
            // spreadSpeed 1 puts the icon 4 units out. spreadSpeed is thus a factor on distance,
            // not on time.
            const float r = p * spreadRadius * spreadSpeed;
            SetPosition(dwellStartPosition +
                        glm::vec3(std::cos(spreadAngle) * r, std::sin(spreadAngle) * r, 0));
        }
        if (dwellElapsed >= dwellTime) {
            isDwelling = false;
            isMoving = true;
            elapsedTime = 0;
            moveStartPosition = Position();
        }
    } else if (isMoving) {
        elapsedTime += dt;
        const float t = duration > 0 ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
        // Negative curve values are cut to 0 because std::pow of a negative base with a fractional
        // exponent is NaN.
        const float curved = std::max(0.0f, moveCurve.Evaluate(ApplyEasing(easeType, t, forceIntensity)));
        // A force above 1 lifts values between 0 and 1: with force 2, 0.25 becomes 0.5. The icon
        // is at the target only once this value reaches 1.
        const float p = std::pow(curved, 1 / forceIntensity);
        const float cp = std::clamp(p, 0.0f, 1.0f);
        glm::vec3 pos = moveStartPosition + (targetPosition - moveStartPosition) * cp;
        // The sway shrinks with the distance left and is gone at p = 1. It is added after the
        // clamped blend, so it never feeds into the next frame.
        pos.x += std::sin(5 * elapsedTime) * 0.5f * (1 - p);
        pos.y += std::cos(3 * elapsedTime) * 0.5f * (1 - p);
        SetPosition(pos);
        if (t >= 1) {
            // The flag goes down and the callbacks and indices are copied first, since a callback
            // may launch this same icon again and overwrite the members. onComplete comes before
            // onAllComplete, so the icon has been handed back by the time the burst reports its
            // end.
            isMoving = false;
            plat::Ref<FlyParticle> self(this);
            auto complete = onComplete;
            auto all = onAllComplete;
            const int index = initIndex, count = maxCounts;
            if (complete) complete(this, index, count);
            if (index >= count - 1 && all) all();
            (void)self;
        }
    }
}

}  // namespace ore

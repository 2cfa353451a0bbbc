#pragma once
// FlyParticle: one reward icon of a ParticleFlyEffect burst. Armed by InitializeWithLaunch, it runs four
// phases, one at a time, every frame:
//   launch  (decelerationTime): moves by the launch velocity, eased down to 0;
//   wobble  (bufferTime): one diagonal swing of 5 units about where the launch ended;
//   dwell   (dwellTime, skipped when 0): drifts outward along spreadAngle when spreading;
//   flight  (duration): eased arc to the target with a small fading sway; on arrival onComplete(icon, index,
//           count) runs, then onAllComplete when this icon has the last spawn index.
// Positions are anchored positions in its parent (the effect's canvas rect). MoveCurve is a key curve: linear
// segments smoothed (ease in and out) between keys, clamped outside them.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace ore {

struct MoveCurve {
    std::vector<glm::vec2> keys;  // (time, value), in time order
    float Evaluate(float t) const;
};

class FlyParticle : public plat::Component {
public:
    enum class EaseType {
        Linear = 0,
        EaseInQuad,
        EaseOutQuad,
        EaseInOutQuad,
        EaseInCubic,
        EaseOutCubic,
        EaseInOutCubic,
        EaseInQuart,
        EaseOutQuart,
        EaseInOutQuart,
        EaseInQuint,
        EaseOutQuint,
        EaseInOutQuint,
        EaseInSine,
        EaseOutSine,
        EaseInOutSine,
        EaseInExpo,
        EaseOutExpo,
        EaseInOutExpo
    };
    using OnComplete = std::function<void(FlyParticle*, int index, int count)>;

    static float ApplyEasing(EaseType ease, float t, float forceIntensity);

    plat::Ref<plat::RectTransform> rectTransform;
    glm::vec3 startPosition{0}, targetPosition{0};
    float duration = 1, elapsedTime = 0, dwellTime = 0, dwellElapsed = 0;
    MoveCurve moveCurve;
    EaseType easeType = EaseType::EaseOutExpo;
    OnComplete onComplete;
    std::function<void()> onAllComplete;
    bool isDwelling = false, isMoving = false;
    float forceIntensity = 2;
    bool isDwellSpreading = false;
    float spreadRadius = 20, spreadSpeed = 1;
    glm::vec3 dwellStartPosition{0};
    float spreadAngle = 0;
    glm::vec3 moveStartPosition{0};
    bool isLaunching = false;
    float launchTimer = 0;
    glm::vec2 initialVelocity{0};
    float decelerationTime = 0.2f;
    glm::vec2 currentVelocity{0};
    bool isBuffering = false;
    float bufferTimer = 0, bufferTime = 0.1f;
    glm::vec3 bufferStartPosition{0};
    int initIndex = 0, maxCounts = 0;

    void InitializeWithLaunch(glm::vec3 start, glm::vec3 target, float flightDuration, const MoveCurve& curve,
                              float dwell, EaseType ease, float force, bool enableDwellSpread, float radius,
                              float speed, glm::vec2 velocity, float deceleration, float buffer, int index,
                              int count, OnComplete complete, std::function<void()> allComplete);
    void ResetParticle();
    // In flight (any phase).
    bool IsFlying() const { return isLaunching || isBuffering || isDwelling || isMoving; }
    glm::vec3 Position() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPosition(glm::vec3 p);
    glm::vec3 position_{0};
};

}  // namespace ore

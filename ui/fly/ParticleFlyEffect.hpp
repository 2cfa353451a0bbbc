#pragma once
// ParticleFlyEffect: plays bursts of reward icons (FlyParticle) that spring out of a point in a fan, wobble,
// optionally spread, and fly to a target; the fly layer credits the reward when a burst completes.
//
// Play(start, target, useScreenPos, onComplete) is the main entry: positions are local to canvasRect (the
// caller converts; useScreenPos has no effect). Each Play runs its own spawn routine: spawnCount icons from
// the pool, icon i after a wait of spawnInterval * i +- randomDelayOffset (no wait when that is <= 0), each
// launched at a uniform angle of the fan [launchAngle - angleSpread/2, launchAngle + angleSpread/2] with a
// speed from minLaunchSpeed (low-angle edge) to maxLaunchSpeed (high-angle edge), from start plus a random
// offset of spreadType and spreadRange. Each arriving icon raises OnParticleCompleteEvt with its world
// position and goes back to the pool; onComplete runs when the icon with the last spawn index arrives. Bursts
// may overlap and share the pool, which grows on demand. Randomness comes from the game's seedable generator
// (plat::Random).
//
// A reward is never lost: when a burst cannot fly (no icon template, a template without FlyParticle, no icons
// to spawn) its onComplete runs at once (a warning is logged), and when the effect goes (or its routine
// stops) with bursts not yet complete, their onComplete runs then. Icons in flight at that moment are left as
// they are. A missing canvasRect is logged and the icons are parented to the effect. Main thread only.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/UIEvent.hpp"
#include "ui/fly/FlyParticle.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ore {

class ParticleFlyEffect : public plat::Component {
public:
    enum class SpreadType { Sphere = 0, Cube = 1, Cylinder = 2 };

    // A pool of idle items: made up front (defaultCapacity, without the release action), got (popped, or made
    // when none is idle), released (ignored when already idle).
    template <typename T>
    class ObjectPool {
    public:
        ObjectPool(std::function<T*()> createFunc, std::function<void(T*)> actionOnGet,
                   std::function<void(T*)> actionOnRelease, std::function<void(T*)> actionOnDestroy,
                   int defaultCapacity)
            : createFunc_(std::move(createFunc)),
              onGet_(std::move(actionOnGet)),
              onRelease_(std::move(actionOnRelease)),
              onDestroy_(std::move(actionOnDestroy)),
              defaultCapacity_(defaultCapacity) {
            if (!createFunc_) throw std::invalid_argument("createFunc");
            for (int i = 0; i < defaultCapacity_; ++i) pool_.emplace_back(createFunc_());
        }
        T* Get() {
            T* item = nullptr;
            while (!pool_.empty() && !item) {
                item = pool_.back().Get();
                pool_.pop_back();
            }
            if (!item) item = createFunc_();
            if (onGet_) onGet_(item);
            return item;
        }
        void Release(T* item) {
            for (auto& r : pool_) {
                if (r.Get() == item) return;
            }
            if (onRelease_) onRelease_(item);
            pool_.emplace_back(item);
        }
        void Preload(int count) {
            for (int i = 0; i < count; ++i) {
                T* item = createFunc_();
                if (onRelease_) onRelease_(item);
                pool_.emplace_back(item);
            }
        }
        void Clear() {
            for (auto& r : pool_) {
                if (T* item = r.Get(); item && onDestroy_) onDestroy_(item);
            }
            pool_.clear();
        }
        int CountInactive() const { return static_cast<int>(pool_.size()); }

    private:
        std::vector<plat::Ref<T>> pool_;
        std::function<T*()> createFunc_;
        std::function<void(T*)> onGet_, onRelease_, onDestroy_;
        int defaultCapacity_;
    };

    plat::Ref<plat::GameObject> particleTemplate;
    int poolSize = 50;
    int spawnCount = 10;
    float spawnInterval = 0.05f;
    float randomDelayOffset = 0.02f;
    float launchAngle = 150;
    float angleSpread = 60;
    float maxLaunchSpeed = 500;
    float minLaunchSpeed = 200;
    float decelerationTime = 0.2f;
    float bufferTime = 0.1f;
    std::vector<glm::vec2> moveCurve{{0, 0}, {0.6f, 0.2f}};
    float duration = 1.5f;
    FlyParticle::EaseType easeType = FlyParticle::EaseType::EaseOutExpo;
    float forceIntensity = 2;
    float spreadRange = 1;
    SpreadType spreadType = SpreadType::Sphere;
    float dwellTime = 0;
    bool enableDwellSpread = true;
    float spreadRadius = 20;
    float spreadSpeed = 1;
    plat::Ref<plat::Transform> targetTransform;
    glm::vec3 targetPosition{0};
    plat::Ref<plat::Transform> startTransform;
    glm::vec3 startPosition{0};
    plat::Ref<plat::RectTransform> canvasRect;
    plat::UIEvent<glm::vec3> OnParticleCompleteEvt;

    static void DescribeFields(plat::FieldList<ParticleFlyEffect>& f);

    void Play();
    void Play(glm::vec3 start, glm::vec3 target, bool useScreenPos, std::function<void()> onComplete);
    void Play(glm::vec3 start, plat::Transform* target, bool useScreenPos, std::function<void()> onComplete);
    void Play(plat::Transform* start, glm::vec3 target, bool useScreenPos, std::function<void()> onComplete);
    void Play(plat::Transform* start, plat::Transform* target, bool useScreenPos,
              std::function<void()> onComplete);

    static glm::vec2 CalculateLaunchVelocity(float angleDegrees, float speed);

    // Icons in flight, and the pool (nullptr when the template is unusable).
    const std::vector<plat::Ref<FlyParticle>>& ActiveParticles() const { return activeParticles; }
    ObjectPool<FlyParticle>* Pool() const { return particlePool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Burst {
        std::function<void()> onComplete;
        bool done = false;
        void Complete() {
            if (done) return;
            done = true;
            if (onComplete) onComplete();
        }
    };
    static plat::Task<> SpawnParticlesWithDelay(plat::Ref<ParticleFlyEffect> self, glm::vec3 start,
                                                glm::vec3 target, std::shared_ptr<Burst> burst);
    glm::vec3 GetRandomOffset() const;
    void OnParticleComplete(FlyParticle* icon);
    plat::Transform* IconParent() const;

    std::unique_ptr<ObjectPool<FlyParticle>> particlePool;
    std::vector<plat::Ref<FlyParticle>> activeParticles;
    std::vector<std::shared_ptr<Burst>> bursts_;
};

}  // namespace ore

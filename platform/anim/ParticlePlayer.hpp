#pragma once
// ParticlePlayer: a particle effect's timing. Headless nothing is drawn; the effect plays for `duration`
// seconds of scaled time (for ever when it loops) and then stops by itself, destroying its object when
// `destroyOnEnd` is set (bursts that remove themselves). `playOnAwake` plays it whenever it becomes live.
// It advances with the animators (frame step 4); played during frame N it starts counting in frame N + 1.
// Playing an inactive or disabled player does nothing. What draws the particles reads its clock
// (UIParticles). Document fields: "duration" (1), "loop" (false), "playOnAwake" (false), "destroyOnEnd"
// (false).
#include "platform/anim/EffectClock.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace plat {

class ParticlePlayer : public Component, private Clocked {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool destroyOnEnd = false;

    static void DescribeFields(FieldList<ParticlePlayer>& f) {
        f.Field("duration", &ParticlePlayer::duration)
            .Field("loop", &ParticlePlayer::loop)
            .Field("playOnAwake", &ParticlePlayer::playOnAwake)
            .Field("destroyOnEnd", &ParticlePlayer::destroyOnEnd);
    }

    // Starts (again, from the beginning).
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    // Seconds of scaled time since the last Play (0 until its first counted frame; counts on while looping),
    // for a drawing of the particles.
    double time() const { return elapsed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClockStep(double seconds) override;
    bool playing_ = false;
    double elapsed_ = 0;
    int64_t playedFrame_ = -1;
    int playCount_ = 0;
};

}  // namespace plat

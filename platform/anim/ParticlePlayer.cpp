/*
 * Keeps time for one effect: OnEnable joins EffectClock, whose ClockStep calls add to elapsed_
 * until the effect ends.
 */
#include "platform/anim/ParticlePlayer.hpp"

#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

void ParticlePlayer::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0;
    playedFrame_ = Time::frameCount();
    ++playCount_;
}

void ParticlePlayer::Stop() {
    playing_ = false;
}

void ParticlePlayer::OnEnable() {
    EffectClock::Join(this);
    if (playOnAwake) Play();
}

void ParticlePlayer::OnDisable() {
    EffectClock::Leave(this);
    playing_ = false;
}

void ParticlePlayer::ClockStep(double seconds) {
    if (!playing_ || playedFrame_ >= Time::frameCount()) return;
    elapsed_ += seconds;
    // The tolerance absorbs rounding: ten steps of 0.1 sum to just under 1, yet still end a
    // duration of 1 on the tenth.
    if (loop || elapsed_ < double(duration) - 1e-6) return;
    playing_ = false;
    if (destroyOnEnd) Object::Destroy(gameObject());
}

}  // namespace plat

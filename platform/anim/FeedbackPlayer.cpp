/*
 * Runs an effect as a timed sequence with sound and particles. Play resets the elapsed time and
 * starts the particle players, the clock adds time through ClockStep while the player is enabled,
 * and reaching the duration leads to Finish. Finish and OnDisable both end the run through Stop,
 * but only Finish calls the completion listeners.
 */
#include "platform/anim/FeedbackPlayer.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

#include <algorithm>

namespace plat {

std::vector<FeedbackPlayer*> FeedbackPlayer::Named(const std::vector<Ref<FeedbackPlayer>>& players,
                                                   std::string_view name) {
    std::vector<FeedbackPlayer*> out;
    if (name.empty()) return out;
    for (const Ref<FeedbackPlayer>& ref : players) {
        FeedbackPlayer* p = ref.Get();
        if (p && p->gameObject()->name() == name) out.push_back(p);
    }
    return out;
}

void FeedbackPlayer::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    elapsed_ = 0;
    playedFrame_ = Time::frameCount();
    ++playCount_;
    for (auto& p : particles) {
        if (ParticlePlayer* pp = p.Get()) pp->Play();
    }
    if (!sound.empty()) Audio::Play(sound, volume);
}

void FeedbackPlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    for (auto& p : particles) {
        if (ParticlePlayer* pp = p.Get()) pp->Stop();
    }
}

bool FeedbackPlayer::SetFloatingText(std::string text) {
    if (!hasFloatingText) return false;
    floatingText = std::move(text);
    return true;
}

int FeedbackPlayer::AddCompletionListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void FeedbackPlayer::RemoveCompletionListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void FeedbackPlayer::OnEnable() {
    EffectClock::Join(this);
}

void FeedbackPlayer::OnDisable() {
    EffectClock::Leave(this);
    Stop();
}

void FeedbackPlayer::ClockStep(double seconds) {
    if (!playing_ || playedFrame_ >= Time::frameCount()) return;
    elapsed_ += seconds;
    // The tolerance absorbs rounding in the summed steps: thirty steps of 1/60 may land just under
    // 0.5 and would otherwise cost an extra frame.
    if (elapsed_ >= double(duration) - 1e-6) Finish();
}

void FeedbackPlayer::Finish() {
    // Stopping comes first, so a listener that calls Play starts a fresh run which nothing here
    // ends again.
    Stop();
    if (GameObject* g = destroyOnComplete.Get()) Object::Destroy(g);
    // A copy: a listener may add or remove listeners, or play the player again.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
}

}  // namespace plat

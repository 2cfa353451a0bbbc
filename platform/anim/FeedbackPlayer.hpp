#pragma once
// FeedbackPlayer: a named effect sequence (the name is its object's name; units and screens play effects by
// that name). Headless it keeps the sequence's timing and reports it: Play runs it for `duration` seconds of
// scaled time, then it completes — its particle players stop with it, `destroyOnComplete` (when set) is
// destroyed, and the completion listeners run, in the order they were added. Play while playing starts over
// (the interrupted run does not complete); Stop ends it without completing. Playing an inactive or disabled
// player does nothing. It advances with the animators (frame step 4); played during frame N it starts
// counting in frame N + 1, so a 0.5 s effect played before frame 1 completes in frame 30.
//
// Optional floating text: a player with `hasFloatingText` shows a text while it plays (set by the game, e.g.
// "+1,200"); FloatingText() is what a drawing shows.
//
// Sound: a player with a `sound` (the location of a WAV file of the asset package) plays it once through
// Audio at each Play, at `volume` (0..1); muted or headless, Audio keeps it silent.
//
// Document fields: "duration" (0), "hasFloatingText" (false), "floatingText" (""), "particles" (particle
// players played with it), "destroyOnComplete" (an object of the same document, usually the unit's root),
// "playOnStart" (false; a one-shot effect object that plays itself once when it enters the scene), "sound"
// (""), "volume" (1).
#include "platform/anim/EffectClock.hpp"
#include "platform/anim/ParticlePlayer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class FeedbackPlayer : public Component, private Clocked {
public:
    float duration = 0;
    bool hasFloatingText = false;
    std::string floatingText;
    std::vector<Ref<ParticlePlayer>> particles;
    Ref<GameObject> destroyOnComplete;
    bool playOnStart = false;
    std::string sound;
    float volume = 1;

    static void DescribeFields(FieldList<FeedbackPlayer>& f) {
        f.Field("duration", &FeedbackPlayer::duration)
            .Field("hasFloatingText", &FeedbackPlayer::hasFloatingText)
            .Field("floatingText", &FeedbackPlayer::floatingText)
            .Field("particles", &FeedbackPlayer::particles)
            .Field("destroyOnComplete", &FeedbackPlayer::destroyOnComplete)
            .Field("playOnStart", &FeedbackPlayer::playOnStart)
            .Field("sound", &FeedbackPlayer::sound)
            .Field("volume", &FeedbackPlayer::volume);
    }

    // The players of `players` (gone ones skipped) whose object is named exactly `name`, in list order; none
    // for an empty name. Units and screens play their effects by name through it.
    static std::vector<FeedbackPlayer*> Named(const std::vector<Ref<FeedbackPlayer>>& players,
                                              std::string_view name);

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // How often it was played (a drawing or a test can tell a replay).
    int playCount() const { return playCount_; }

    // Sets the floating text; false (and nothing changes) when the player has none.
    bool SetFloatingText(std::string text);
    const std::string& FloatingText() const { return floatingText; }

    // Runs on every completion; returns an id for removal.
    int AddCompletionListener(std::function<void()> listener);
    void RemoveCompletionListener(int id);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override {
        if (playOnStart) Play();
    }

private:
    void ClockStep(double seconds) override;
    void Finish();

    bool playing_ = false;
    double elapsed_ = 0;
    int64_t playedFrame_ = -1;
    int playCount_ = 0;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
};

}  // namespace plat

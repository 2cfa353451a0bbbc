#pragma once
// Tween: something that changes over time on the frame clock — a tweener (one value from its start to an end)
// or a Sequence of them. Tweens are made by Tweens (Tweens.hpp), run by its frame hooks and shared: the
// caller may keep the returned pointer, and a tween that has ended stays a harmless, inactive object.
//
// Timing. A tween made during frame N first advances in frame N + 1, by that frame's deltaTime (scaled;
// unscaledDeltaTime with SetUpdate(..., true)), in the tween phase of its update mode: Normal after the
// routines (frame step 4), Late after LateUpdate (step 5). Its clock runs its delay first, then its duration
// once per loop; it ends in the frame its clock reaches the end, at exactly its end value. A 1 s tween made
// before frame 1 ends in frame 60 at 60 frames per second.
//
// Ends, and which callbacks each runs (OnKill runs on every one of them, last):
// - it reaches its end, or Complete() / Kill(true): the end values are applied, then OnComplete;
// - Kill(false): stops where it is; OnComplete does not run;
// - its target is gone (removed, see Ref.hpp): it stops without touching the target, and still runs the
//   callbacks it had left (a sequence's callbacks, its tweens' OnComplete, its own OnComplete), so the
//   bookkeeping tied to a visual effect is not lost with the visual.
// Callbacks run on the main thread inside the tween phase; they may make, kill or complete tweens.
// Only Tweens' root tweens run by themselves: a tween put into a sequence is run by the sequence.
#include "platform/core/Curve.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tween/Ease.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

class Object;
class Sequence;

enum class TweenUpdate { Normal, Late };
enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- set-up (before the tween starts, unless noted) ---
    Tween& SetEase(Ease ease);
    // Eases by the curve's value over time 0..1.
    Tween& SetEase(Curve curve);
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetDelay(float seconds);
    // `loops` runs of the duration (-1: for ever; a tween in a sequence may not loop for ever). Yoyo runs
    // every other loop backwards; sequences always restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenUpdate mode, bool ignoreTimeScale = false);
    // The object the tween is about: Tweens::Kill and IsTweening find tweens by it, and its removal ends the
    // tween. Shortcut tweens (Move, Fade, ...) target what they change.
    Tween& SetTarget(const Object* target);
    // Callbacks (any time; each setter replaces the previous callback).
    Tween& OnStart(Callback callback);   // once, when the delay is over, before the first change
    Tween& OnUpdate(Callback callback);  // after every change
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    // --- control ---
    void Play();
    void Pause();
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Not yet ended.
    bool IsActive() const { return !ended_; }
    bool IsPlaying() const { return !ended_ && playing_; }
    // Ended through its end (naturally, Complete or Kill(true)).
    bool IsComplete() const { return completed_; }
    bool HasTarget() const { return !target_.IsEmpty(); }
    Handle Target() const { return target_; }
    // One loop, without the delay.
    float Duration() const { return float(duration_); }
    float Delay() const { return float(delay_); }
    int Loops() const { return loops_; }
    // Seconds run since it was made (delay included), over all loops.
    float Elapsed() const { return float(elapsed_); }

protected:
    explicit Tween(double duration) : duration_(duration) {}
    // Captures the start values: once, when the delay is over.
    virtual void Begin() {}
    // Shows the state at `eased` progress of one loop.
    virtual void Apply(float eased) = 0;
    // Runs the callbacks left of the current loop without applying anything (the target is gone).
    virtual void Drain() {}
    // Back to the start of a loop (sequences replay their contents).
    virtual void Rewind() {}
    // Ends the contents of a sequence along with it.
    virtual void Ended() {}
    bool TargetLost() const { return !target_.IsEmpty() && !target_.IsAlive(); }
    void SetDuration(double duration) { duration_ = duration; }
    bool begun() const { return begun_; }

private:
    friend class Sequence;
    friend class TweenRunner;
    friend class Tweens;
    // Shows the state `time` seconds after the delay (at the end: the end, and completes); `forceEnd` shows
    // the end of the last loop (of the current one when looping for ever).
    void Seek(double time, bool forceEnd);
    // The frame's step of a root tween.
    void Advance(double seconds);
    void Reach();  // the end was shown: OnComplete, then (for a root) the end
    void Lose();   // the target is gone: the callbacks left, OnComplete, the end
    void End();    // OnKill; the tween is inactive from now on
    double Total() const { return loops_ < 0 ? -1 : duration_ * loops_; }
    float Eased(double loopTime) const;

    double duration_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    int loop_ = 0;  // the loop being shown
    LoopType loopType_ = LoopType::Restart;
    TweenUpdate update_ = TweenUpdate::Normal;
    bool ignoreTimeScale_ = false;
    Ease ease_ = Ease::OutQuad;
    std::function<float(float)> customEase_;
    Handle target_;
    Callback onStart_, onUpdate_, onComplete_, onKill_;
    bool playing_ = true;
    bool begun_ = false;
    bool ended_ = false;
    bool completed_ = false;
    bool nested_ = false;
    int64_t madeInFrame_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace plat

/*
 * Keeps a tween's clock and decides how it ends. Advance adds a frame's time and, once the delay
 * is over, hands the rest to Seek, which begins the tween, closes the loops it has passed and
 * shows the eased state. Reach and Lose mark it completed_, and End marks it ended_ unless a
 * sequence holds it.
 */
#include "platform/tween/Tween.hpp"

#include "platform/scene/Object.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plat {
namespace {

constexpr double kEps = 1e-6;  // frame times are floats: a clock within this of an end has reached it

}  // namespace

// Clears the custom function, which Eased would otherwise prefer to ease_.
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    customEase_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    customEase_ = [c = std::move(curve)](float t) { return c.Evaluate(t); };
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    customEase_ = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

// Any negative count becomes -1, the mark for endless, and 0 becomes 1, so loops_ - 1 is a usable
// last loop otherwise.
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate mode, bool ignoreTimeScale) {
    update_ = mode;
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    target_ = target ? target->GetHandle() : Handle{};
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

void Tween::Play() {
    playing_ = true;
}
void Tween::Pause() {
    playing_ = false;
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (nested_) throw std::logic_error("a tween inside a sequence ends with its sequence");
    auto keep = shared_from_this();  // callbacks may drop the last other owner
    if (!complete) {
        End();
    } else if (TargetLost()) {
        Lose();
    } else {
        // The 0 has no effect on what is shown, since forceEnd picks the end. A tween still in its
        // delay is begun first, so its start values are captured.
        Seek(0, true);
    }
}

float Tween::Eased(double local) const {
    float p = duration_ > 0 ? float(std::clamp(local / duration_, 0.0, 1.0)) : 1.0f;
    // Mirrors before easing: 0.25 s into loop 1 of a 1 s tween gives 0.75.
    if (loopType_ == LoopType::Yoyo && loop_ % 2 == 1) p = 1 - p;
    return customEase_ ? customEase_(p) : EaseValue(ease_, p);
}

void Tween::Advance(double seconds) {
    elapsed_ += seconds;
    if (!begun_ && elapsed_ < delay_ - kEps) {
        if (TargetLost()) Lose();
        return;
    }
    // The frame that ends the delay starts the tween at its very beginning, whatever the float rounding.
    double t = elapsed_ - delay_;
    Seek(t < kEps ? 0.0 : t, false);
}

void Tween::Seek(double t, bool forceEnd) {
    if (ended_ || completed_) return;
    if (!begun_) {
        begun_ = true;
        if (!TargetLost()) Begin();
        if (onStart_) onStart_();
        // OnStart may have killed the tween.
        if (ended_) return;
    }
    if (TargetLost()) {
        Lose();
        return;
    }
    double total = Total();
    // An endless tween has a total of -1, so just forceEnd can end it.
    bool atEnd = forceEnd || (total >= 0 && t >= total - kEps);
    int loop = loop_;
    if (duration_ > 0) {
        if (atEnd) {
            loop = loops_ < 0 ? loop_ : loops_ - 1;
        } else {
            // With a duration of 0.5 and t = 1.2 this is loop 2, so loops 0 and 1 are each shown
            // at their end and rewound before loop 2 is shown at 0.2 s.
            loop = int(std::floor(t / duration_ + kEps));
            if (loops_ >= 0) loop = std::min(loop, loops_ - 1);
        }
    }
    while (loop_ < loop) {
        Apply(Eased(duration_));  // the rest of the loop just left
        ++loop_;
        Rewind();
        if (ended_) return;
    }
    Apply(Eased(atEnd ? duration_ : t - double(loop_) * duration_));
    if (onUpdate_) onUpdate_();
    if (atEnd && !ended_) Reach();
}

void Tween::Reach() {
    // Set before the callback, so that a Complete() made inside it returns from Seek at once.
    completed_ = true;
    if (onComplete_) onComplete_();
    if (!nested_) End();
}

void Tween::Lose() {
    if (!completed_) {
        Drain();
        completed_ = true;
        if (onComplete_) onComplete_();
    }
    if (!nested_) End();
}

void Tween::End() {
    if (ended_) return;
    ended_ = true;
    Ended();
    if (onKill_) onKill_();
}

}  // namespace plat

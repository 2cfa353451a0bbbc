/*
 * The Roll overloads all hand over to the MakeRoll template, and the value type picks the matching
 * Interpolate. The generator, the tween's step and the completion callback share one RollState,
 * which therefore outlives the Roll call. On each step the eased x goes through Interpolate into
 * the state's value, and Show formats that for the label.
 */
#include "ui/widgets/RollNumberUtil.hpp"

#include "platform/scene/Ref.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"
#include "ui/widgets/FallbackCurves.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace ore {

namespace {

template <typename T>
struct RollState {
    T from{};
    T to{};
    float rollingDuration = 0;
    float currentAnimTimer = 0;
    T value{};
    plat::Ref<plat::Label> target;
    RollNumberUtil::RollAnimFormatter<T> formatter;
    plat::Curve curve;
    // Weak because the sequence's callback owns this state; a strong pointer back would form a
    // cycle that keeps both alive.
    std::weak_ptr<plat::Tween> rollAnim;

    void Show(const T& v) const {
        // A dead label or an empty formatter skips the write, and the roll itself goes on.
        if (plat::Label* label = target.Get(); label && formatter) label->SetText(formatter(v));
    }
};

template <typename T>
RollNumberUtil::RollAnimGenerator MakeRoll(plat::Label* target, const T& from, const T& to,
                                           float rollingDuration,
                                           RollNumberUtil::RollAnimFormatter<T> formatter) {
    // Happens at the Roll call, not when the generator is invoked.
    if (target) plat::Tweens::Kill(target, false);
    auto state = std::make_shared<RollState<T>>();
    state->from = from;
    state->to = to;
    state->rollingDuration = rollingDuration;
    state->value = from;
    state->target = target;
    state->formatter = std::move(formatter);
    state->curve = FallbackCurves::Load().FastToSlow;
    return [state]() -> plat::TweenPtr {
        // The timer is 0 before the first run and after completion, giving the full duration. At a
        // duration of 2 and a timer of 0.5 this gives 1.5; the max holds it at 0 for a negative
        // duration or a timer past the end.
        const float animTime = std::max(0.0f, state->rollingDuration - state->currentAnimTimer);
        const T origin = state->from;
        plat::TweenPtr roll = plat::Tweens::To([] { return 0.0f; },
                                               [state, animTime, origin](float x) {
                                                   // NaN would pass through the clamp in Interpolate
                                                   // and also spoil the timer, so it counts as the
                                                   // start of the roll.
                                                   if (std::isnan(x)) x = 0;
                                                   state->currentAnimTimer = animTime * x;
                                                   state->value =
                                                       RollNumberUtil::Interpolate(origin, state->to, x);
                                                   state->Show(state->value);
                                               },
                                               1, animTime);
        roll->SetEase(state->curve).SetUpdate(plat::TweenUpdate::Late);
        plat::SequencePtr seq = plat::Tweens::NewSequence();
        // The rest delays OnComplete: with an animTime of 1.5 the count stops at 1.5 seconds and
        // completion comes at 3.
        seq->Append(roll).AppendInterval(animTime);
        seq->SetUpdate(plat::TweenUpdate::Late);
        seq->OnComplete([state] {
            state->currentAnimTimer = 0;
            state->value = state->to;
            state->Show(state->to);  // the end value, also when the curve does not end at 1
            state->rollAnim.reset();
        });
        state->rollAnim = seq;
        return seq;
    };
}

}  // namespace

float RollNumberUtil::Interpolate(float from, float to, float x) {
    return from + std::clamp(x, 0.0f, 1.0f) * (to - from);
}

int64_t RollNumberUtil::Interpolate(int64_t from, int64_t to, float x) {
    int64_t diff = 0;
    // Signed overflow is undefined, so the subtraction is checked, and a span too wide for 64 bits
    // is taken in floats. Otherwise the exact integer difference is used, since 100000000 and
    // 100000001 round to the same float and would give a span of 0.
    const float span = __builtin_sub_overflow(to, from, &diff) ? float(to) - float(from) : float(diff);
    // Floats hold every whole number only up to 16777216, so a roll from 0 to 16777217 shows
    // 16777216 at x = 1 until OnComplete writes the exact end value.
    const float v = float(from) + std::clamp(x, 0.0f, 1.0f) * span;
    // 2^63 is the first float outside the 64-bit range.
    constexpr float kLimit = 9223372036854775808.0f;
    // Converting an out-of-range float to an integer is undefined, so the limits are returned
    // instead. The largest 64-bit value itself rounds up to kLimit and ends here, as does NaN.
    if (!(v < kLimit)) return std::numeric_limits<int64_t>::max();
    // Strict, because -2^63 is itself a valid 64-bit value.
    if (v < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

BNumber RollNumberUtil::Interpolate(const BNumber& from, const BNumber& to, float x) {
    return BNumber::Lerp(from, to, x);
}

RollNumberUtil::RollAnimGenerator RollNumberUtil::Roll(plat::Label* target, float from, float to,
                                                       float rollingDuration,
                                                       RollAnimFormatter<float> formatter) {
    return MakeRoll(target, from, to, rollingDuration, std::move(formatter));
}

RollNumberUtil::RollAnimGenerator RollNumberUtil::Roll(plat::Label* target, int64_t from, int64_t to,
                                                       float rollingDuration,
                                                       RollAnimFormatter<int64_t> formatter) {
    return MakeRoll(target, from, to, rollingDuration, std::move(formatter));
}

RollNumberUtil::RollAnimGenerator RollNumberUtil::Roll(plat::Label* target, const BNumber& from,
                                                       const BNumber& to, float rollingDuration,
                                                       RollAnimFormatter<BNumber> formatter) {
    return MakeRoll(target, from, to, rollingDuration, std::move(formatter));
}

}  // namespace ore

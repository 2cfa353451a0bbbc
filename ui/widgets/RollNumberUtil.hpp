#pragma once
// RollNumberUtil: counts a label from one number to another instead of letting it jump (the currency bar
// after coins arrive, a forge's production, the offline earnings, a card's bonus after an upgrade).
//
// A roll call kills, without completing them, the tweens that target the label, reads the shared FastToSlow
// pacing curve (FallbackCurves; a missing curve rolls linearly) and returns a generator; the call itself does
// not touch the label. Each invocation of the generator builds a sequence for the time not yet rolled: a
// late-updated tween of x from 0 to 1 eased by the curve, whose every step writes formatter(lerp(from, to,
// x)) into the label, followed by a rest as long as the tween, so the count rests on its end value for the
// second half. On completion the label shows formatter(to) whatever the curve's last value, and the roll
// forgets its timer. Callers invoke each generator once; the sequence plays as soon as it is made.
//
// Interpolation at x: float from + clamp01(x) * (to - from); 64-bit from + clamp01(x) * (to - from) in single
// precision, truncated toward zero (and kept inside the 64-bit range); BNumber::Lerp(from, to, x).
// A roll's own tweens carry no target, so a second roll on a label does not stop the first: both write until
// each ends. A label that dies during a roll is no longer written; the roll still runs to its end.
// Roll and RollRichText are the same operation (labels here all read the rich-text subset). Main thread.
#include "framework/core/BNumber.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Label.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace ore {

class RollNumberUtil {
public:
    template <typename T>
    using RollAnimFormatter = std::function<std::string(const T&)>;
    using RollAnimGenerator = std::function<plat::TweenPtr()>;

    static RollAnimGenerator Roll(plat::Label* target, float from, float to, float rollingDuration,
                                  RollAnimFormatter<float> formatter);
    static RollAnimGenerator Roll(plat::Label* target, int64_t from, int64_t to, float rollingDuration,
                                  RollAnimFormatter<int64_t> formatter);
    static RollAnimGenerator Roll(plat::Label* target, const BNumber& from, const BNumber& to,
                                  float rollingDuration, RollAnimFormatter<BNumber> formatter);

    template <typename T>
    static RollAnimGenerator RollRichText(plat::Label* target, const T& from, const T& to,
                                          float rollingDuration, RollAnimFormatter<T> formatter) {
        return Roll(target, from, to, rollingDuration, std::move(formatter));
    }

    // The value shown at eased progress x.
    static float Interpolate(float from, float to, float x);
    static int64_t Interpolate(int64_t from, int64_t to, float x);
    static BNumber Interpolate(const BNumber& from, const BNumber& to, float x);
};

}  // namespace ore

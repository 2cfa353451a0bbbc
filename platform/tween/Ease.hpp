#pragma once
// Easing functions: the progress curve of a tween, from t in [0, 1] to eased progress (0 at 0, 1 at 1; Back
// and Elastic overshoot in between). The standard set: linear, and the in, out and in-out forms of the sine,
// quadratic, cubic, quartic, quintic, exponential, circular, back, elastic and bounce curves. A tween can
// also ease by a Curve (its value over time 0..1) or any function.
namespace plat {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress at t (t is clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace plat

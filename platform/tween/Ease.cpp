#include "platform/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half of the in-out form

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// In, out and in-out forms of a curve given by its in form.
template <typename F>
float Form(int form, float t, F in) {
    switch (form) {
        case 0:
            return in(t);
        case 1:
            return 1 - in(1 - t);
        default:
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Linear) return t;
    int family = (int(ease) - 1) / 3, form = (int(ease) - 1) % 3;
    switch (family) {
        case 0:
            return Form(form, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
        case 1:
            return Form(form, t, [](float x) { return x * x; });
        case 2:
            return Form(form, t, [](float x) { return x * x * x; });
        case 3:
            return Form(form, t, [](float x) { return x * x * x * x; });
        case 4:
            return Form(form, t, [](float x) { return x * x * x * x * x; });
        case 5:
            return Form(form, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
        case 6:
            return Form(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case 7: {
            float c = form == 2 ? kBackInOut : kBack;
            return Form(form, t, [c](float x) { return (c + 1) * x * x * x - c * x * x; });
        }
        case 8: {
            // A decaying sine: three swings for the in and out forms, the in-out form stretched to match.
            float period = form == 2 ? 0.45f : 0.3f;
            return Form(form, t, [period](float x) {
                if (x <= 0 || x >= 1) return x;
                return -std::pow(2.0f, 10 * x - 10) * std::sin((x - 1 - period / 4) * 2 * kPi / period);
            });
        }
        default:
            return Form(form, t, [](float x) { return 1 - OutBounce(1 - x); });
    }
}

}  // namespace plat

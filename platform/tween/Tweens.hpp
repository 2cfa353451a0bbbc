#pragma once
// Tweens: makes tweens and runs them on the frame (update-mode tweens after the routines, late-mode ones
// after LateUpdate; see Tween.hpp). Every tween plays as soon as it is made.
//
// Shortcuts change one property of their target, which they also take as the tween's target; each captures
// its start value when its delay is over, and holds the target only through a weak handle:
// - Move / LocalMove / LocalMoveY: position (world, local, local y) to a point;
// - Scale: local scale;
// - Rotate / LocalRotate: to Euler angles (degrees) by the shortest turn (RotateMode::Fast), or by adding the
//   angles to the start rotation, turns above 360 degrees included (RotateMode::Add);
// - Path / LocalPath: along straight segments from the start position through every point, at even speed;
// - PunchScale / PunchPosition / PunchRotation: a swing away from the start value and back, `vibrato` swings
//   per second (at least one), each smaller than the last; `elasticity` (0..1) scales the swings back past
//   the start; ends exactly at the start value;
// - Fade: the alpha of anything with a float `alpha` member or a colour member `color` with an `a`;
// - To: any float through a getter and a setter (no target unless one is set).
// Default ease: OutQuad (punches: Linear).
//
// Kill(target) ends the root tweens that target an object (completing them or not); IsTweening asks whether
// any does. Destroying the Engine forgets every tween without running its callbacks (what they would report
// on went with the engine's scenes). ResetForTests ends nothing and forgets every tween (between tests), and
// puts the frame hooks back after FrameHooks::ResetForTests.
#include "platform/scene/Transform.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tween.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <type_traits>
#include <vector>

namespace plat {

enum class RotateMode { Fast, Add };

class Tweens {
public:
    static TweenPtr Move(Transform* target, glm::vec3 to, float duration);
    static TweenPtr LocalMove(Transform* target, glm::vec3 to, float duration);
    static TweenPtr LocalMoveY(Transform* target, float to, float duration);
    static TweenPtr Scale(Transform* target, glm::vec3 to, float duration);
    static TweenPtr Scale(Transform* target, float to, float duration) {
        return Scale(target, glm::vec3(to), duration);
    }
    static TweenPtr Rotate(Transform* target, glm::vec3 euler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* target, glm::vec3 euler, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenPtr Path(Transform* target, std::vector<glm::vec3> points, float duration);
    static TweenPtr LocalPath(Transform* target, std::vector<glm::vec3> points, float duration);
    static TweenPtr PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static TweenPtr PunchPosition(Transform* target, glm::vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenPtr PunchRotation(Transform* target, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                                  float elasticity = 1);
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);

    template <typename T>
    requires(std::is_base_of_v<Object, T>) static TweenPtr Fade(T* target, float to, float duration);

    static SequencePtr NewSequence();

    // A tween of `target` (may be null) that calls `begin` once when its delay is over and `apply` with the
    // eased progress every frame: the building block of the shortcuts. Neither is called once the target is
    // gone.
    static TweenPtr Custom(const Object* target, float duration, std::function<void()> begin,
                           std::function<void(float)> apply);

    // Ends every active root tween whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);
    static size_t ActiveCount();
    static void ResetForTests();
};

namespace detail {
template <typename T>
float& AlphaOf(T& target) {
    if constexpr (requires { target.alpha; }) {
        return target.alpha;
    } else {
        static_assert(
            requires { target.color.a; }, "Fade needs an `alpha` or a `color` with an `a`");
        return target.color.a;
    }
}
}  // namespace detail

template <typename T>
requires(std::is_base_of_v<Object, T>) TweenPtr Tweens::Fade(T* target, float to, float duration) {
    Ref<T> ref(target);
    auto from = std::make_shared<float>(0);
    return Custom(
        target, duration, [ref, from] { *from = detail::AlphaOf(*ref.Get()); },
        [ref, from, to](float e) { detail::AlphaOf(*ref.Get()) = *from + (to - *from) * e; });
}

}  // namespace plat

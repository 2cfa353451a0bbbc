/*
 * Makes tweens, keeps the root ones in one list and moves them from frame hooks. A shortcut
 * supplies a begin function, which stores the start value in shared state, and an apply function,
 * which writes the value for an eased progress. Custom wraps both in a Tweener, sets its target
 * and adds it to TweenRunner. Each pass of the runner advances the tweens of its update mode, then
 * drops those that have ended or now belong to a sequence.
 */
#include "platform/tween/Tweens.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/core/Time.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace plat {

// Runs the root tweens, one pass per update mode.
class TweenRunner {
public:
    // Made on first use, and its constructor installs the hooks, so no hook exists until a tween
    // is made or the list is asked for.
    static TweenRunner& Get() {
        static TweenRunner runner;
        return runner;
    }

    void Add(const TweenPtr& t) {
        // Run skips a tween until the frame count passes this stamp: one made in frame 7 first
        // moves in frame 8.
        t->madeInFrame_ = Time::frameCount();
        roots_.push_back(t);
    }

    void Run(TweenUpdate mode) {
        // Tweens made during the pass are appended and wait for the next frame anyway.
        const size_t n = roots_.size();
        const int64_t frame = Time::frameCount();
        for (size_t i = 0; i < n; ++i) {
            // A copy of the pointer, not a reference: a callback run by Advance may add a tween,
            // and the growing vector may move its elements.
            TweenPtr t = roots_[i];
            if (t->ended_ || t->nested_ || !t->playing_ || t->update_ != mode || t->madeInFrame_ >= frame)
                continue;
            t->Advance(t->ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
        Compact();
    }

    // Custom adds every tween as a root, so one that is later put into a sequence has to leave the
    // list here, or it would stay as a dead entry.
    void Compact() {
        std::erase_if(roots_, [](const TweenPtr& t) { return t->ended_ || t->nested_; });
    }

    template <typename F>
    int ForTarget(const Object* target, F&& f) {
        if (!target) return 0;
        Handle h = target->GetHandle();
        // Matches are gathered before f runs, because f may kill a tween whose callbacks add to
        // roots_ and so upset the loop. The result counts matches, paused tweens included, and is
        // 0 for a null target.
        std::vector<TweenPtr> hit;
        for (auto& t : roots_) {
            if (!t->ended_ && !t->nested_ && t->target_ == h) hit.push_back(t);
        }
        for (auto& t : hit) f(*t);
        return int(hit.size());
    }

    std::vector<TweenPtr> roots_;
    int updateHook_ = 0, lateHook_ = 0, teardownHook_ = 0;

    // Removes the earlier hooks before adding new ones, so a repeated call, as from ResetForTests,
    // does not leave two sets that advance each tween twice a frame.
    void Hook() {
        FrameHooks::Remove(updateHook_);
        FrameHooks::Remove(lateHook_);
        FrameHooks::Remove(teardownHook_);
        updateHook_ = FrameHooks::AddUpdateTweens([this] { Run(TweenUpdate::Normal); });
        lateHook_ = FrameHooks::AddLateTweens([this] { Run(TweenUpdate::Late); });
        // The tweens of a torn-down engine are forgotten, callbacks unrun: what they would report on is gone.
        teardownHook_ = FrameHooks::AddEngineTeardown([this] { roots_.clear(); });
    }

private:
    TweenRunner() { Hook(); }
};

namespace {

// A tween of one value, through two functions.
class Tweener final : public Tween {
public:
    Tweener(double duration, std::function<void()> begin, std::function<void(float)> apply)
        : Tween(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

protected:
    void Begin() override {
        // begin_ may be empty; apply_ is called without such a test and must hold a function.
        if (begin_) begin_();
    }
    void Apply(float eased) override { apply_(eased); }

private:
    std::function<void()> begin_;
    std::function<void(float)> apply_;
};

glm::quat EulerToQuat(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));  // Transform's order: z, then x, then y
}

// Move-like tweens of a vec3 property read and written through a transform.
using Get3 = glm::vec3 (*)(Transform&);
using Set3 = void (*)(Transform&, glm::vec3);

// The target must be a live transform, as both lambdas go through the reference unchecked. They
// share `from` by pointer because begin writes it and apply reads it later. Progress is not
// clamped: from 2 to 10, e = 0.25 gives 4, and an ease that overshoots to 1.1 gives 10.8.
TweenPtr Vec3Tween(Transform* target, glm::vec3 to, float duration, Get3 get, Set3 set) {
    Ref<Transform> ref(target);
    auto from = std::make_shared<glm::vec3>(0);
    return Tweens::Custom(
        target, duration, [ref, from, get] { *from = get(*ref.Get()); },
        [ref, from, to, set](float e) { set(*ref.Get(), *from + (to - *from) * e); });
}

glm::vec3 GetPosition(Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, glm::vec3 v) {
    t.SetPosition(v);
}
glm::vec3 GetLocalPosition(Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, glm::vec3 v) {
    t.SetLocalPosition(v);
}
glm::vec3 GetLocalScale(Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, glm::vec3 v) {
    t.SetLocalScale(v);
}

TweenPtr RotateTween(Transform* target, glm::vec3 euler, float duration, RotateMode mode, bool local) {
    Ref<Transform> ref(target);
    auto from = std::make_shared<glm::quat>(1, 0, 0, 0);
    auto read = [local](Transform& t) { return local ? t.localRotation() : t.rotation(); };
    auto write = [local](Transform& t, const glm::quat& q) {
        if (local)
            t.SetLocalRotation(q);
        else
            t.SetRotation(q);
    };
    glm::quat end = EulerToQuat(euler);
    return Tweens::Custom(
        target, duration, [ref, from, read] { *from = read(*ref.Get()); },
        [ref, from, read, write, euler, end, mode](float e) {
            // Add scales the angles before making the quaternion, since a quaternion cannot hold
            // more than a full turn: 720 degrees at e = 0.25 is a half turn. Multiplying on the
            // right turns about the object's own axes as they were at the start.
            glm::quat q =
                mode == RotateMode::Add ? *from * EulerToQuat(euler * e) : glm::slerp(*from, end, e);
            write(*ref.Get(), q);
        });
}

TweenPtr PathTween(Transform* target, std::vector<glm::vec3> points, float duration, bool local) {
    Ref<Transform> ref(target);
    struct Track {
        std::vector<glm::vec3> points;
        std::vector<float> along;  // distance from the start to each point
    };
    auto track = std::make_shared<Track>();
    track->points = std::move(points);
    return Tweens::Custom(
        target, duration,
        [ref, track, local] {
            Transform& t = *ref.Get();
            // The start point goes in when the tween begins, not when it is made, so a move during
            // the delay is respected. This must run once per tween, as a second run would insert
            // another start point; Seek's begun_ flag sees to that.
            track->points.insert(track->points.begin(), local ? t.localPosition() : t.position());
            float sum = 0;
            track->along.assign(1, 0);
            for (size_t i = 1; i < track->points.size(); ++i) {
                sum += glm::length(track->points[i] - track->points[i - 1]);
                track->along.push_back(sum);
            }
        },
        [ref, track, local](float e) {
            const auto& along = track->along;
            // The clamp keeps an overshooting ease on the path.
            float d = std::clamp(e, 0.0f, 1.0f) * along.back();
            // Finds the first point farther along than d. With distances 0, 3 and 7, e = 0.5 gives
            // d = 3.5, so i = 2 and f = 0.5 / 4 = 0.125 of the last segment. Since along[0] is 0,
            // i is at least 1. At the full distance i equals the size and p stays the last point,
            // which is the start itself when no points were given. Repeated points are stepped
            // over.
            size_t i = size_t(std::upper_bound(along.begin(), along.end(), d) - along.begin());
            glm::vec3 p = track->points.back();
            if (i < along.size()) {
                float len = along[i] - along[i - 1];
                float f = len > 0 ? (d - along[i - 1]) / len : 1;
                p = track->points[i - 1] + (track->points[i] - track->points[i - 1]) * f;
            }
            if (local)
                ref->SetLocalPosition(p);
            else
                ref->SetPosition(p);
        });
}

// The swing of a punch at progress e: out to the full amount first, smaller each time, back to zero at the
// end.
float Swing(float e, float swings, float elasticity) {
    // One sine period per swing. With two swings, e = 0.125 gives 1 * 0.875; e = 0.375 with
    // elasticity 0.5 gives -0.5 * 0.625 = -0.3125.
    float s = std::sin(e * swings * 6.2831853f);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    // This factor is 0 at e = 1, so the punch ends at the start value even when the number of
    // swings is not whole.
    return s * (1 - e);
}

enum class PunchOf { Scale, Position, Rotation };

TweenPtr PunchTween(Transform* target, glm::vec3 amount, float duration, int vibrato, float elasticity,
                    PunchOf what) {
    Ref<Transform> ref(target);
    auto from = std::make_shared<std::pair<glm::vec3, glm::quat>>();
    // A vibrato of 10 over 0.3 s gives 3 swings; over 0.05 s it would give half a swing, which is
    // raised to 1.
    float swings = std::max(1.0f, float(vibrato) * duration);
    TweenPtr t = Tweens::Custom(
        target, duration,
        [ref, from, what] {
            Transform& tr = *ref.Get();
            // Scale and position share this slot, as a tween punches one of them; a rotation punch
            // uses the second slot.
            from->first = what == PunchOf::Scale ? tr.localScale() : tr.localPosition();
            from->second = tr.localRotation();
        },
        [ref, from, amount, swings, elasticity, what](float e) {
            glm::vec3 offset = amount * Swing(e, swings, elasticity);
            Transform& tr = *ref.Get();
            switch (what) {
                case PunchOf::Scale:
                    tr.SetLocalScale(from->first + offset);
                    break;
                case PunchOf::Position:
                    tr.SetLocalPosition(from->first + offset);
                    break;
                case PunchOf::Rotation:
                    tr.SetLocalRotation(from->second * EulerToQuat(offset));
                    break;
            }
        });
    // Swing shapes the motion itself; the default OutQuad would crowd the swings into the early
    // part.
    t->SetEase(Ease::Linear);
    return t;
}

}  // namespace

TweenPtr Tweens::Custom(const Object* target, float duration, std::function<void()> begin,
                        std::function<void(float)> apply) {
    // A negative duration becomes 0, and such a tween with a finite loop count shows its end in
    // the first step after the delay.
    auto t = std::make_shared<Tweener>(std::max(0.0f, duration), std::move(begin), std::move(apply));
    t->SetTarget(target);
    TweenRunner::Get().Add(t);
    return t;
}

TweenPtr Tweens::Move(Transform* target, glm::vec3 to, float duration) {
    return Vec3Tween(target, to, duration, GetPosition, SetPosition);
}

TweenPtr Tweens::LocalMove(Transform* target, glm::vec3 to, float duration) {
    return Vec3Tween(target, to, duration, GetLocalPosition, SetLocalPosition);
}

TweenPtr Tweens::LocalMoveY(Transform* target, float to, float duration) {
    Ref<Transform> ref(target);
    auto from = std::make_shared<float>(0);
    return Custom(
        target, duration, [ref, from] { *from = ref->localPosition().y; },
        [ref, from, to](float e) {
            // Reads the position again every frame, so changes to x and z made by others during
            // the tween are kept.
            glm::vec3 p = ref->localPosition();
            p.y = *from + (to - *from) * e;
            ref->SetLocalPosition(p);
        });
}

TweenPtr Tweens::Scale(Transform* target, glm::vec3 to, float duration) {
    return Vec3Tween(target, to, duration, GetLocalScale, SetLocalScale);
}

TweenPtr Tweens::Rotate(Transform* target, glm::vec3 euler, float duration, RotateMode mode) {
    return RotateTween(target, euler, duration, mode, false);
}

TweenPtr Tweens::LocalRotate(Transform* target, glm::vec3 euler, float duration, RotateMode mode) {
    return RotateTween(target, euler, duration, mode, true);
}

TweenPtr Tweens::Path(Transform* target, std::vector<glm::vec3> points, float duration) {
    return PathTween(target, std::move(points), duration, false);
}

TweenPtr Tweens::LocalPath(Transform* target, std::vector<glm::vec3> points, float duration) {
    return PathTween(target, std::move(points), duration, true);
}

TweenPtr Tweens::PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato,
                            float elasticity) {
    return PunchTween(target, punch, duration, vibrato, elasticity, PunchOf::Scale);
}

TweenPtr Tweens::PunchPosition(Transform* target, glm::vec3 punch, float duration, int vibrato,
                               float elasticity) {
    return PunchTween(target, punch, duration, vibrato, elasticity, PunchOf::Position);
}

TweenPtr Tweens::PunchRotation(Transform* target, glm::vec3 punch, float duration, int vibrato,
                               float elasticity) {
    return PunchTween(target, punch, duration, vibrato, elasticity, PunchOf::Rotation);
}

// With no target there is no loss to detect, so whatever the getter and setter use must outlive
// the tween, unless the caller sets a target.
TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    auto from = std::make_shared<float>(0);
    return Custom(
        nullptr, duration, [getter, from] { *from = getter(); },
        [setter, from, to](float e) { setter(*from + (to - *from) * e); });
}

SequencePtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    TweenRunner::Get().Add(s);
    return s;
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenRunner::Get().ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

bool Tweens::IsTweening(const Object* target) {
    return TweenRunner::Get().ForTarget(target, [](Tween&) {}) > 0;
}

void Tweens::KillAll(bool complete) {
    // Works on a copy, as callbacks may add tweens; those new ones are not killed.
    auto roots = TweenRunner::Get().roots_;
    for (auto& t : roots) {
        // Kill throws for a nested tween, and an earlier callback in this loop may have put one
        // into a sequence.
        if (!t->nested_) t->Kill(complete);
    }
    TweenRunner::Get().Compact();
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    // Ended tweens can stay listed until the next Compact, so they are filtered out here; paused
    // ones count.
    for (auto& t : TweenRunner::Get().roots_) n += !t->ended_ && !t->nested_;
    return n;
}

void Tweens::ResetForTests() {
    TweenRunner::Get().roots_.clear();
    TweenRunner::Get().Hook();
}

}  // namespace plat

namespace {
// Registers the reset during static initialisation; the constant exists just for that call.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Tweens::ResetForTests);
}  // namespace

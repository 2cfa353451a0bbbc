/*
 * Plays an animator controller's states on the effect clock: it moves the state's time, fires clip
 * events, follows transitions and poses the object's scale and rotation. ClockStep runs Advance
 * and then ApplyPose, while OnEnable and OnDisable join and leave the clock. The controller is
 * resolved lazily, so the public methods that need it go through controller() first. The values in
 * values_ line up by index with the controller's parameters, and state_ is an index into its
 * states, or -1 when there is none.
 */
#include "platform/anim/Animator.hpp"

#include "platform/anim/AnimationEventReceiver.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {
namespace {

constexpr double kEps = 1e-6;  // frame times are floats: a clock within this of an event has reached it

Animator::ControllerResolver& Resolver() {
    static Animator::ControllerResolver resolver;
    return resolver;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // This is the 32-bit FNV-1a hash. The product wraps modulo 2^32 as intended, and the id may be
    // negative: an empty name gives -2128831035.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return int(h);
}

void Animator::SetControllerResolver(ControllerResolver resolver) {
    Resolver() = std::move(resolver);
}

const AnimatorController* Animator::controller() {
    if (!manual_ && controllerLocation != resolvedFor_) {
        // Recorded before the lookup, so a missing controller is looked up and warned about once,
        // not on each call, until the location changes.
        resolvedFor_ = controllerLocation;
        std::shared_ptr<const AnimatorController> c;
        if (!controllerLocation.empty() && Resolver()) c = Resolver()(controllerLocation);
        if (!c && !controllerLocation.empty()) {
            Log::Warning("Animator {}: controller '{}' not found", gameObject()->name(), controllerLocation);
        }
        Install(std::move(c));
    }
    return controller_.get();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    // From here on controller() ignores controllerLocation and does not replace this controller.
    manual_ = true;
    Install(std::move(c));
}

void Animator::Install(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Values and state belong to the old controller's indices, so both are dropped before the new
    // defaults are added in parameter order.
    values_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    Enter(controller_->defaultState(), 0);
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState& s = controller_->states()[size_t(state)];
    // Turns a fraction of the state into seconds: 0.5 in a 2 s state starts at 1.0 s. Negative
    // fractions start at 0.
    time_ = double(std::max(0.0f, normalizedTime)) * s.length;
    // The fresh flag lets an event exactly at the start time fire, and the frame number makes
    // Advance wait until the next frame before it moves the new state.
    fresh_ = true;
    enteredFrame_ = Time::frameCount();
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller()) return;
    int i = controller_->FindState(state);
    if (i < 0) {
        Log::Warning("Animator {}: no state '{}'", gameObject()->name(), state);
        return;
    }
    Enter(i, normalizedTime);
}

void Animator::Play(int stateId, float normalizedTime) {
    if (!controller()) return;
    int i = controller_->FindStateById(stateId);
    if (i < 0) {
        Log::Warning("Animator {}: no state with id {}", gameObject()->name(), stateId);
        return;
    }
    Enter(i, normalizedTime);
}

std::string_view Animator::CurrentState() {
    if (!controller() || state_ < 0) return {};
    return controller_->states()[size_t(state_)].name;
}

bool Animator::IsInState(std::string_view state) {
    return controller() && state_ >= 0 && CurrentState() == state;
}

float Animator::NormalizedTime() {
    if (!controller() || state_ < 0) return 0;
    float length = controller_->states()[size_t(state_)].length;
    // Looping states go past 1, so 2.5 s in a 1 s loop gives 2.5. A state without length counts as
    // finished.
    return length > 0 ? float(time_ / length) : 1.0f;
}

float Animator::CurrentStateLength() {
    if (!controller() || state_ < 0) return 0;
    return controller_->states()[size_t(state_)].length;
}

int Animator::Parameter(int id, AnimatorParameterType type, const char* what) {
    if (!controller()) return -1;
    int i = controller_->FindParameter(id);
    // The type has to match as well, so a trigger cannot be set through SetBool. After -1 the
    // setters do nothing and the getters return 0 or false.
    if (i < 0 || controller_->parameters()[size_t(i)].type != type) {
        Log::Warning("Animator {}: no {} parameter with id {}", gameObject()->name(), what, id);
        return -1;
    }
    return i;
}

void Animator::SetFloat(int id, float value) {
    if (int i = Parameter(id, AnimatorParameterType::Float, "float"); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(int id) {
    int i = Parameter(id, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[size_t(i)] : 0;
}
void Animator::SetInteger(int id, int value) {
    // All parameter types share float storage, which holds whole numbers exactly up to 16777216.
    if (int i = Parameter(id, AnimatorParameterType::Int, "int"); i >= 0) values_[size_t(i)] = float(value);
}
int Animator::GetInteger(int id) {
    int i = Parameter(id, AnimatorParameterType::Int, "int");
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}
void Animator::SetBool(int id, bool value) {
    if (int i = Parameter(id, AnimatorParameterType::Bool, "bool"); i >= 0)
        values_[size_t(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(int id) {
    int i = Parameter(id, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::SetTrigger(int id) {
    // Stays set until a transition that tests it is taken or ResetTrigger clears it.
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 0;
}

void Animator::OnEnable() {
    EffectClock::Join(this);
    controller();  // a template's animator starts its default state in its first frame
}
void Animator::OnDisable() {
    // State and time are kept while disabled, so the animator goes on from there when enabled
    // again; only the pose is undone.
    EffectClock::Leave(this);
    RestorePose();
}

void Animator::RestorePose() {
    // Without a pose in place there is nothing to undo, and writing the old values would overwrite
    // changes made by other code.
    if (!posed_) return;
    posed_ = false;
    Transform* t = gameObject()->transform();
    t->SetLocalScale(restScale_);
    t->SetLocalEulerAngles(restEuler_);
}

void Animator::ApplyPose() {
    const AnimatorState* s = controller_ && state_ >= 0 ? &controller_->states()[size_t(state_)] : nullptr;
    if (!s || s->pose.empty()) {
        RestorePose();
        return;
    }
    Transform* t = gameObject()->transform();
    // The rest values are taken once, before the first pose is applied. Taking them on each step
    // would compound the pose: a scale of 1.1 would become 1.21 on the next step.
    if (!posed_) {
        posed_ = true;
        restScale_ = t->localScale();
        restEuler_ = t->localEulerAngles();
    }
    // Wraps a looping time into one pass: 2.5 s in a 1 s loop poses as 0.5 s.
    const double at = s->loop && s->length > 0 ? std::fmod(time_, double(s->length)) : time_;
    const std::vector<PoseKey>& keys = s->pose;
    // The last key holds when the time is past all keys. The search below relies on keys sorted by
    // time.
    PoseKey k = keys.back();
    if (at <= keys.front().time) {
        k = keys.front();
    } else {
        for (size_t i = 1; i < keys.size(); ++i) {
            if (at > keys[i].time) continue;
            const PoseKey &a = keys[i - 1], &b = keys[i];
            // Blends linearly within the first segment that ends at or after the time: a scale
            // going from 1 at 0 s to 1.5 at 0.2 s is 1.25 at 0.1 s.
            const float f = b.time > a.time ? float((at - a.time) / (b.time - a.time)) : 1.0f;
            k.scale = a.scale + (b.scale - a.scale) * f;
            k.rotation = a.rotation + (b.rotation - a.rotation) * f;
            break;
        }
    }
    t->SetLocalScale(restScale_ * k.scale);
    t->SetLocalEulerAngles({restEuler_.x, restEuler_.y, restEuler_.z + k.rotation});
}

void Animator::Fire(const ClipEvent& e) {
    bool answered = false;
    for (AnimationEventReceiver* r : gameObject()->GetComponents<AnimationEventReceiver>()) {
        // The |= operator does not short-circuit, so the remaining receivers are still called
        // after one has answered.
        answered |= r->ReceiveAnimationEvent(e.function, e.argument);
    }
    // The set remembers each unanswered name, so a repeated event logs one warning per animator.
    if (!answered && unanswered_.insert(e.function).second) {
        Log::Warning("Animator {}: no component receives the event '{}'", gameObject()->name(), e.function);
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Compares whole parts, so 2.7 equals 2. A transition without conditions skips
                // this loop and holds.
                ok = int(v) == int(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = int(v) != int(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ClockStep(double seconds) {
    Advance(seconds);
    // An event may have disabled the animator during Advance, and OnDisable has then already
    // restored the pose; posing again would leave it stuck.
    if (isActiveAndEnabled()) ApplyPose();
}

void Animator::Advance(double seconds) {
    if (!controller() || state_ < 0 || enteredFrame_ >= Time::frameCount()) return;
    // Copies: an event may play another state, or remove this animator's object (not its memory: removal
    // waits for the end of the frame).
    const int state = state_;
    const AnimatorState& s = controller_->states()[size_t(state)];
    const bool first = std::exchange(fresh_, false);
    const double before = time_;
    double after = before + seconds * double(s.speed) * double(speed);
    // A state that does not loop stops at its end, where exit times up to 1 are still met.
    if (!s.loop) after = std::min(after, double(s.length));
    time_ = after;

    // Events in (before, after], or [before, after] in the state's first counted frame; per loop when
    // looping.
    auto fireBetween = [&](double offset, double lo, double hi, bool inclusive) {
        for (const ClipEvent& e : s.events) {
            double at = offset + e.time;
            // The tolerance is added at both ends so that neighbouring steps do not fire an event
            // twice: one at 0.5 s fires when the clock stops at 0.4999995, and the next step,
            // starting there, leaves it out.
            bool past = inclusive ? at >= lo - kEps : at > lo + kEps;
            if (past && at <= hi + kEps) {
                Fire(e);
                // The event played a state, restarted this one or disabled the animator, so the
                // remaining events and the transitions of this step are dropped.
                if (state_ != state || time_ != after || !isActiveAndEnabled()) return false;
            }
        }
        return true;
    };
    if (s.loop && s.length > 0) {
        // Splits the step at loop borders. With length 1, going from 0.9 to 1.1 covers loop 0 over
        // (0.9, 1.0] and loop 1 over [1.0, 1.1], so an event at time 0 fires as the new loop
        // starts.
        long firstLoop = long(std::floor(before / s.length + kEps));
        long lastLoop = long(std::floor(after / s.length + kEps));
        for (long k = firstLoop; k <= lastLoop; ++k) {
            double start = double(k) * s.length;
            bool inclusive = k > firstLoop || first;
            double lo = std::max(before, start);
            if (!fireBetween(start, lo, std::min(after, start + s.length), inclusive)) return;
        }
    } else if (!fireBetween(0, before, after, first)) {
        return;
    }

    // Transitions.
    for (const AnimatorTransition& t : s.transitions) {
        // A negative exit time means that there is none. Looping time keeps counting up, so an
        // exit time of 0.75 still holds at 1.2.
        if (t.exitTime >= 0 && NormalizedTime() < t.exitTime - float(kEps)) continue;
        if (!ConditionsHold(t)) continue;
        for (const AnimatorCondition& c : t.conditions) {
            // Only the transition that is taken uses up its triggers; those of transitions that
            // did not hold stay set.
            if (controller_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger) {
                values_[size_t(c.parameter)] = 0;
            }
        }
        // The first matching transition in list order wins, and the new state starts at 0 without
        // the time left over from this step.
        Enter(t.to, 0);
        return;
    }
}

}  // namespace plat

#pragma once
// Animator: runs an AnimatorController on its object — the current state's clock, its clip events, the
// parameters, the transitions and the states' poses. Headless it keeps all of its timing.
//
// Poses: a state with pose keys turns and scales the animator's object about the pose it had when a posed
// state first applied (its rest pose), each frame after the clock has moved; a state without keys, or the
// animator going out of play, puts the rest pose back. States without keys change nothing of the object.
//
// Clock: animators advance once per frame after the routines (frame step 4) by the scaled frame time times
// the state's speed and the animator's speed, while the component is enabled on an active object. A state
// entered during frame N (by Play or a transition) starts counting in frame N + 1. A clip event at time t
// fires in the frame in which the state's clock reaches t (events at 0 in the state's first counted frame),
// once per loop for looping states; a clip that does not loop stops at its end. Each event calls its function
// with its argument on the object's AnimationEventReceivers; an event nobody receives is logged as a warning,
// once per animator and function. After the events, the first transition of the state whose conditions hold
// (and whose exit time has come) switches state; triggers it used are reset.
//
// Document fields: "controller" (the controller asset's location, looked up through the installed resolver
// when the animator becomes live and whenever the location has changed), "speed" (1). SetController installs
// one directly (and the location is no longer looked up). Parameters are set by name or by id (StringToHash);
// an unknown one, or one of another type, is logged as a warning and ignored. Play of an unknown state is
// logged and ignored; without a controller calls are no-ops.
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/EffectClock.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Animator : public Component, private Clocked {
public:
    // A stable id for a state or parameter name (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    using ControllerResolver =
        std::function<std::shared_ptr<const AnimatorController>(const std::string& location)>;
    static void SetControllerResolver(ControllerResolver resolver);

    std::string controllerLocation;
    float speed = 1;

    static void DescribeFields(FieldList<Animator>& f) {
        f.Field("controller", &Animator::controllerLocation).Field("speed", &Animator::speed);
    }

    // The controller (resolving controllerLocation on first need); null when there is none.
    const AnimatorController* controller();
    // Installs a controller and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Enters the state at `normalizedTime` (0..1 of its clip).
    void Play(std::string_view state, float normalizedTime = 0);
    void Play(int stateId, float normalizedTime = 0);

    // "" without a controller.
    std::string_view CurrentState();
    bool IsInState(std::string_view state);
    // Seconds / clip length of the current state; counts on past 1 while a looping state repeats.
    float NormalizedTime();
    float CurrentStateLength();

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClockStep(double seconds) override;
    void Advance(double seconds);
    int Parameter(int id, AnimatorParameterType type, const char* what);
    void Enter(int state, float normalizedTime);
    void Fire(const ClipEvent& e);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyPose();
    void RestorePose();

    void Install(std::shared_ptr<const AnimatorController> controller);

    std::shared_ptr<const AnimatorController> controller_;
    bool manual_ = false;      // installed by SetController: the location is not looked up
    std::string resolvedFor_;  // the location last looked up
    int state_ = -1;
    double time_ = 0;     // seconds into the current state
    bool fresh_ = false;  // entered, its first counted frame still to come
    int64_t enteredFrame_ = -1;
    std::vector<float> values_;
    std::set<std::string> unanswered_;
    bool posed_ = false;  // the rest pose below is held while a posed state moves the object
    glm::vec3 restScale_{1, 1, 1};
    glm::vec3 restEuler_{0, 0, 0};
};

}  // namespace plat

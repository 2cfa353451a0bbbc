#pragma once
// AnimatorController: an animator's configuration asset — its parameters, states (clip length, looping,
// speed, clip events) and the transitions between states. Shared and immutable once built; Animators run it.
//
// JSON form (a configuration asset):
//   { "$type": "AnimatorController",
//     "parameters": [ {"name": "IdleRandom", "type": "Float", "default": 0}, {"name": "Open", "type":
//     "Trigger"} ], "defaultState": "Idle",                                  (default: the first state)
//     "states": [ { "name": "Idle", "length": 1.5, "loop": true, "speed": 1,
//                   "events": [ {"time": 0.5, "function": "CallAnim", "argument": "step"} ],
//                   "pose": [ {"time": 0, "scale": 1, "rotation": 0}, {"time": 0.75, "scale": 1.1} ],
//                   "transitions": [ {"to": "Open", "exitTime": 1,
//                                     "conditions": [ {"parameter": "Open", "mode": "If"} ]} ] } ] }
// A state's "pose" keys (optional; time in the clip's seconds, in order) move the animator's object: its
// scale is multiplied by "scale" (1) and "rotation" (0, degrees) is added to its turn about z, linearly
// between keys and held after the last. Parameter types: Float, Int, Bool, Trigger. Condition modes: If /
// IfNot (bool or trigger), Greater, Less (float or int against "threshold"), Equals, NotEqual (int). A
// transition with an "exitTime" waits until the state's normalized time reaches it; one without conditions
// then fires on its own (a clip that moves on). Everything unknown or inconsistent (a state or parameter
// named twice or not at all, a bad type or mode, a negative length or time) is a std::invalid_argument naming
// the asset and the item.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bool and trigger: 0 or 1
};

struct AnimatorCondition {
    int parameter = 0;  // index into the parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = 0;           // index into the states
    float exitTime = -1;  // normalized time to wait for; < 0: none
    std::vector<AnimatorCondition> conditions;
};

struct ClipEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    std::string argument;
};

struct PoseKey {
    float time = 0;
    float scale = 1;
    float rotation = 0;  // degrees about z
};

struct AnimatorState {
    std::string name;
    int id = 0;
    float length = 1;  // seconds of the clip
    bool loop = false;
    float speed = 1;
    std::vector<ClipEvent> events;  // by time
    std::vector<PoseKey> pose;      // by time; empty: the state does not move the object
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& asset,
                                                              const std::string& assetName);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    int defaultState() const { return defaultState_; }
    // -1 when absent.
    int FindState(std::string_view name) const;
    int FindStateById(int id) const;
    int FindParameter(int id) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    int defaultState_ = 0;
};

}  // namespace plat

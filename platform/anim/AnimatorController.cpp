/*
 * Builds an animator controller from parsed JSON and answers lookups on the result. FromJson reads
 * the parameters first, then the states with their events and pose keys, then the transitions and
 * last the default state, because the later stages look up what the earlier ones stored.
 * Transitions and conditions keep list indices instead of names, so both lists must hold their
 * order once they are filled. The helpers ahead of it fetch and convert members and carry a path
 * to the item, which ends up in the exception when a check fails.
 */
#include "platform/anim/AnimatorController.hpp"

#include "platform/anim/Animator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace plat {
namespace {

using nlohmann::json;

// Never returns, so callers can use the checked value right after the call without an else branch.
// A message reads like "door: states[0].length: must not be negative".
[[noreturn]] void Fail(const std::string& asset, const std::string& where, const std::string& problem) {
    throw std::invalid_argument(fmt::format("{}: {}: {}", asset, where, problem));
}

// The check has to come first, because indexing a const json object requires the key to exist. The
// result refers into `o` and is valid only as long as `o` is.
const json& Member(const json& o, const char* key, const std::string& asset, const std::string& where) {
    if (!o.is_object() || !o.contains(key)) Fail(asset, where, fmt::format("'{}' is missing", key));
    return o[key];
}

std::string Text(const json& v, const std::string& asset, const std::string& where) {
    if (!v.is_string()) Fail(asset, where, "expected a string");
    return v.get<std::string>();
}

// A boolean becomes 1 or 0, so a Bool parameter can write its default as true although defaults
// are stored as floats.
float Number(const json& v, const std::string& asset, const std::string& where) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (!v.is_number()) Fail(asset, where, "expected a number");
    return v.get<float>();
}

// An absent list reads as an empty one, so callers can loop without a test. The empty array is
// static because a reference to it is returned.
const json& List(const json& o, const char* key) {
    static const json empty = json::array();
    return o.is_object() && o.contains(key) ? o[key] : empty;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& a,
                                                                       const std::string& asset) {
    // Held only by this function until it returns, so an exception part way frees the half-built
    // controller and no caller ever sees it.
    auto c = std::make_shared<AnimatorController>();
    c->name_ = asset;
    if (!a.is_object()) Fail(asset, "asset", "expected an object");
    if (a.contains("$type") && a["$type"] != "AnimatorController")
        Fail(asset, "$type", "expected \"AnimatorController\"");
    // A misspelt top-level member such as "defaultstate" fails here instead of quietly leaving the
    // default in force.
    for (auto& [key, value] : a.items()) {
        if (key != "$type" && key != "parameters" && key != "states" && key != "defaultState") {
            Fail(asset, key, "unknown member");
        }
        (void)value;
    }

    const json& params = List(a, "parameters");
    if (!params.is_array()) Fail(asset, "parameters", "expected a list");
    for (size_t i = 0; i < params.size(); ++i) {
        std::string where = fmt::format("parameters[{}]", i);
        AnimatorParameter p;
        p.name = Text(Member(params[i], "name", asset, where), asset, where + ".name");
        std::string type = Text(Member(params[i], "type", asset, where), asset, where + ".type");
        if (type == "Float")
            p.type = AnimatorParameterType::Float;
        else if (type == "Int")
            p.type = AnimatorParameterType::Int;
        else if (type == "Bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "Trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            Fail(asset, where + ".type", fmt::format("unknown parameter type '{}'", type));
        if (params[i].contains("default"))
            p.defaultValue = Number(params[i]["default"], asset, where + ".default");
        p.id = Animator::StringToHash(p.name);
        // Compares hashed ids, so two different names with the same hash are refused too;
        // otherwise the second parameter could never be found by id. The test runs before the
        // parameter is stored, or it would find itself.
        if (c->FindParameter(p.id) >= 0)
            Fail(asset, where, fmt::format("parameter '{}' is named twice", p.name));
        c->parameters_.push_back(std::move(p));
    }

    const json& states = Member(a, "states", asset, "asset");
    // At least one state is required so that the initial default index 0 refers to a real state.
    if (!states.is_array() || states.empty()) Fail(asset, "states", "expected a list of at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string where = fmt::format("states[{}]", i);
        AnimatorState s;
        s.name = Text(Member(states[i], "name", asset, where), asset, where + ".name");
        s.id = Animator::StringToHash(s.name);
        if (c->FindState(s.name) >= 0) Fail(asset, where, fmt::format("state '{}' is named twice", s.name));
        if (states[i].contains("length")) s.length = Number(states[i]["length"], asset, where + ".length");
        // Zero is allowed. The length must be settled before the events and pose keys are read,
        // since their times are checked against it: with a length of 1.5, a time of 1.5 passes and
        // 1.6 fails.
        if (s.length < 0) Fail(asset, where + ".length", "must not be negative");
        if (states[i].contains("loop")) {
            if (!states[i]["loop"].is_boolean()) Fail(asset, where + ".loop", "expected true or false");
            s.loop = states[i]["loop"].get<bool>();
        }
        if (states[i].contains("speed")) s.speed = Number(states[i]["speed"], asset, where + ".speed");
        const json& events = List(states[i], "events");
        for (size_t k = 0; k < events.size(); ++k) {
            std::string ew = fmt::format("{}.events[{}]", where, k);
            ClipEvent e;
            e.time = Number(Member(events[k], "time", asset, ew), asset, ew + ".time");
            if (e.time < 0 || e.time > s.length) Fail(asset, ew + ".time", "must lie within the clip");
            e.function = Text(Member(events[k], "function", asset, ew), asset, ew + ".function");
            if (events[k].contains("argument"))
                e.argument = Text(events[k]["argument"], asset, ew + ".argument");
            s.events.push_back(std::move(e));
        }
        // Events may be written in any order. The stable sort keeps document order among equal
        // times: a at 0.5, b at 0.2 and c at 0.5 become b, a, c.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const ClipEvent& x, const ClipEvent& y) { return x.time < y.time; });
        const json& pose = List(states[i], "pose");
        for (size_t k = 0; k < pose.size(); ++k) {
            std::string pw = fmt::format("{}.pose[{}]", where, k);
            PoseKey key;
            key.time = Number(Member(pose[k], "time", asset, pw), asset, pw + ".time");
            if (key.time < 0 || key.time > s.length) Fail(asset, pw + ".time", "must lie within the clip");
            // Pose keys are not sorted, unlike events. Equal times pass: 0, 0.5, 0.5 is accepted,
            // while 0, 0.5, 0.4 fails.
            if (!s.pose.empty() && key.time < s.pose.back().time)
                Fail(asset, pw + ".time", "keys must come in time order");
            if (pose[k].contains("scale")) key.scale = Number(pose[k]["scale"], asset, pw + ".scale");
            if (pose[k].contains("rotation"))
                key.rotation = Number(pose[k]["rotation"], asset, pw + ".rotation");
            s.pose.push_back(key);
        }
        // Each state is stored at its index in the document; the transition pass relies on this
        // when it appends to `states_[i]`.
        c->states_.push_back(std::move(s));
    }
    // Transitions, once every state is known.
    for (size_t i = 0; i < states.size(); ++i) {
        const json& transitions = List(states[i], "transitions");
        for (size_t k = 0; k < transitions.size(); ++k) {
            std::string where = fmt::format("states[{}].transitions[{}]", i, k);
            AnimatorTransition t;
            std::string to = Text(Member(transitions[k], "to", asset, where), asset, where + ".to");
            // The target may be a state further down the document or the state itself.
            t.to = c->FindState(to);
            if (t.to < 0) Fail(asset, where + ".to", fmt::format("no state '{}'", to));
            if (transitions[k].contains("exitTime")) {
                t.exitTime = Number(transitions[k]["exitTime"], asset, where + ".exitTime");
                // A negative value is refused because -1 is what marks a transition without an
                // exit time. An explicit 0 is kept as a real exit time.
                if (t.exitTime < 0) Fail(asset, where + ".exitTime", "must not be negative");
            }
            const json& conds = List(transitions[k], "conditions");
            for (size_t m = 0; m < conds.size(); ++m) {
                std::string cw = fmt::format("{}.conditions[{}]", where, m);
                AnimatorCondition cond;
                std::string param = Text(Member(conds[m], "parameter", asset, cw), asset, cw + ".parameter");
                cond.parameter = c->FindParameter(Animator::StringToHash(param));
                // Tested before the index is converted to size_t below, where -1 would turn into a
                // huge value.
                if (cond.parameter < 0)
                    Fail(asset, cw + ".parameter", fmt::format("no parameter '{}'", param));
                AnimatorParameterType type = c->parameters_[size_t(cond.parameter)].type;
                // The mode defaults to If, which suits only Bool and Trigger; a condition on a
                // Float or Int parameter therefore has to name its mode.
                std::string mode =
                    conds[m].contains("mode") ? Text(conds[m]["mode"], asset, cw + ".mode") : "If";
                bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                // Each branch accepts a mode only for the parameter types it suits. Greater and
                // Less take Float or Int, Equals and NotEqual take Int alone, and IfNot takes Bool
                // but not Trigger. Equals on a Float parameter, for example, matches no branch and
                // fails.
                if (mode == "If" && flag)
                    cond.mode = AnimatorConditionMode::If;
                else if (mode == "IfNot" && type == AnimatorParameterType::Bool)
                    cond.mode = AnimatorConditionMode::IfNot;
                else if (mode == "Greater" && !flag)
                    cond.mode = AnimatorConditionMode::Greater;
                else if (mode == "Less" && !flag)
                    cond.mode = AnimatorConditionMode::Less;
                else if (mode == "Equals" && type == AnimatorParameterType::Int)
                    cond.mode = AnimatorConditionMode::Equals;
                else if (mode == "NotEqual" && type == AnimatorParameterType::Int)
                    cond.mode = AnimatorConditionMode::NotEqual;
                else
                    Fail(asset, cw + ".mode",
                         fmt::format("mode '{}' does not fit parameter '{}'", mode, param));
                // Optional in any mode; left out, it stays 0, so Greater then compares against
                // zero.
                if (conds[m].contains("threshold"))
                    cond.threshold = Number(conds[m]["threshold"], asset, cw + ".threshold");
                t.conditions.push_back(cond);
            }
            c->states_[i].transitions.push_back(std::move(t));
        }
    }
    // Resolved after the states are stored, since the name is looked up among them. Without this
    // member the index stays 0, the first state.
    if (a.contains("defaultState")) {
        std::string d = Text(a["defaultState"], asset, "defaultState");
        c->defaultState_ = c->FindState(d);
        if (c->defaultState_ < 0) Fail(asset, "defaultState", fmt::format("no state '{}'", d));
    }
    return c;
}

// Exact, case-sensitive match in list order. FromJson also calls it while the list is still
// growing, where it sees just the states stored so far; that is how a repeated name is noticed.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return int(i);
    }
    return -1;
}

// Returns the first state whose id matches. Ids come from Animator::StringToHash, so a caller has
// to hash the name the same way.
int AnimatorController::FindStateById(int id) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].id == id) return int(i);
    }
    return -1;
}

// At most one entry can match, because FromJson refuses a second parameter with the same id.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].id == id) return int(i);
    }
    return -1;
}

}  // namespace plat

/*
 * Converts the guide configuration records from parsed JSON and back. Reading goes top down, from
 * document to groups, steps and their optional records, and a Reader at each level carries the
 * path of its object for error messages. Records start from their defaults and only members that
 * are present overwrite them; the first bad member throws, so no partly read group is returned.
 * Writing uses the same member names.
 */
#include "guide/GuidanceConfigJson.hpp"

#include <fmt/format.h>

namespace ore::Lintor {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reads members of one JSON object, naming the place of a fault.
class Reader {
public:
    // Both members are set before the check, so Fail can already name the place. The other methods
    // rely on object_ being an object.
    Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Fail("", "is not an object");
    }

    // With where_ "a.json.steps[2]" and field "delay" the text begins "guide configuration
    // a.json.steps[2].delay:". An empty field drops the dot, for faults of the object itself.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw GuideConfigError(
            fmt::format("guide configuration {}{}{}: {}", where_, field.empty() ? "" : ".", field, what));
    }
    const json* Find(const char* field) const {
        auto it = object_.find(field);
        return it == object_.end() ? nullptr : &*it;
    }
    // Present and not null.
    const json* Value(const char* field) const {
        const json* v = Find(field);
        return v && !v->is_null() ? v : nullptr;
    }
    const std::string& where() const { return where_; }

    // Leaves out untouched when the member is missing or null, so the record's default survives; a
    // value of another type throws instead of being converted. Bool, Number and Texts follow the
    // same rule.
    void Text(const char* field, std::string& out) const {
        if (const json* v = Value(field)) {
            if (!v->is_string()) Fail(field, "is not a text");
            out = v->get<std::string>();
        }
    }
    void Bool(const char* field, bool& out) const {
        if (const json* v = Value(field)) {
            if (!v->is_boolean()) Fail(field, "is not a boolean");
            out = v->get<bool>();
        }
    }
    void Number(const char* field, float& out) const {
        if (const json* v = Value(field)) {
            if (!v->is_number()) Fail(field, "is not a number");
            out = v->get<float>();
        }
    }
    void Texts(const char* field, std::vector<std::string>& out) const {
        if (const json* v = Value(field)) {
            if (!v->is_array()) Fail(field, "is not a list of texts");
            // A given list replaces the default and does not extend it, so [] yields an empty
            // list.
            out.clear();
            for (const json& e : *v) {
                if (!e.is_string()) Fail(field, "is not a list of texts");
                out.push_back(e.get<std::string>());
            }
        }
    }
    // Returns exactly count numbers, or an empty vector for a missing or null member. Callers tell
    // the two apart by empty(), which works because count is 4 or 2 here, never 0.
    std::vector<float> Numbers(const char* field, size_t count) const {
        const json* v = Value(field);
        if (!v) return {};
        if (!v->is_array() || v->size() != count)
            Fail(field, fmt::format("is not a list of {} numbers", count));
        std::vector<float> out;
        for (const json& e : *v) {
            if (!e.is_number()) Fail(field, fmt::format("is not a list of {} numbers", count));
            out.push_back(e.get<float>());
        }
        return out;
    }
    void Colour(const char* field, plat::Color& out) const {
        auto n = Numbers(field, 4);
        if (!n.empty()) out = {n[0], n[1], n[2], n[3]};
    }
    void Vector(const char* field, glm::vec2& out) const {
        auto n = Numbers(field, 2);
        if (!n.empty()) out = {n[0], n[1]};
    }
    // E must have the values 0 and 1, with name0 belonging to 0 and name1 to 1; the callers pass
    // the names in the order of the enum declarations.
    template <typename E>
    void Enum(const char* field, E& out, const char* name0, const char* name1) const {
        const json* v = Value(field);
        if (!v) return;
        // 2 is refused, and so is 1.0, which the library parses as a floating-point number and not
        // as an integer.
        if (v->is_number_integer() && (v->get<int>() == 0 || v->get<int>() == 1)) {
            out = static_cast<E>(v->get<int>());
        } else if (v->is_string() && (*v == name0 || *v == name1)) {
            out = static_cast<E>(*v == name0 ? 0 : 1);
        } else {
            Fail(field, fmt::format("is neither \"{}\" nor \"{}\"", name0, name1));
        }
    }

private:
    // Held by reference: the JSON value must outlive the reader, so a reader should live no longer
    // than one read call.
    const json& object_;
    std::string where_;
};

// Serves a step's interaction and the group's templateHighlight alike, so a member added here is
// read for both. It needs its counterpart in InteractionJson under the same name, or it is lost
// when written.
InteractionConfig ReadInteraction(const Reader& r) {
    InteractionConfig c;
    r.Bool("blockAll", c.blockAll);
    r.Enum("areaType", c.areaType, "UI", "World");
    r.Enum("followType", c.followType, "Follow", "Fixed");
    r.Texts("allowInteractAreas", c.allowInteractAreas);
    r.Text("highlightPrefab", c.highlightPrefab);
    r.Colour("highlightColor", c.highlightColor);
    r.Vector("highlightSize", c.highlightSize);
    r.Vector("highlightOffset", c.highlightOffset);
    r.Number("highlightRadius", c.highlightRadius);
    r.Number("delay", c.delay);
    r.Bool("showMask", c.showMask);
    r.Colour("maskColor", c.maskColor);
    return c;
}

FingerConfig ReadFinger(const Reader& r) {
    FingerConfig c;
    r.Enum("areaType", c.areaType, "UI", "World");
    r.Enum("followType", c.followType, "Follow", "Fixed");
    r.Text("targetArea", c.targetArea);
    r.Vector("offset", c.offset);
    r.Number("rotation", c.rotation);
    r.Text("fingerPrefab", c.fingerPrefab);
    r.Number("delay", c.delay);
    r.Text("animation", c.animation);
    r.Number("scale", c.scale);
    return c;
}

// Missing and null both give nullopt, while {} gives a present record full of defaults. For a step
// that difference counts: "executor": {} is an executor with empty functions, "executor": null is
// none.
template <typename T, typename F>
std::optional<T> ReadRecord(const Reader& parent, const char* field, F read) {
    const json* v = parent.Value(field);
    if (!v) return std::nullopt;
    return read(Reader(*v, parent.where() + "." + field));
}

StepConfig ReadStep(const Reader& r) {
    StepConfig s;
    r.Text("stepId", s.stepId);
    r.Number("delay", s.delay);
    r.Number("completeDelay", s.completeDelay);
    r.Bool("waitForComplete", s.waitForComplete);
    s.trigger = ReadRecord<TriggerConfig>(r, "trigger", [](const Reader& t) {
        TriggerConfig c;
        t.Text("function", c.function);
        return c;
    });
    s.executor = ReadRecord<ExecutorConfig>(r, "executor", [](const Reader& e) {
        ExecutorConfig c;
        e.Texts("startFunction", c.startFunction);
        e.Text("completeConditionFunction", c.completeConditionFunction);
        e.Number("completeConditionDelay", c.completeConditionDelay);
        e.Texts("completeFunction", c.completeFunction);
        return c;
    });
    s.interaction = ReadRecord<InteractionConfig>(r, "interaction", ReadInteraction);
    s.finger = ReadRecord<FingerConfig>(r, "finger", ReadFinger);
    return s;
}

// The order of the four must match the indexes in Reader::Colour.
ordered_json Colour(const plat::Color& c) {
    return ordered_json::array({c.r, c.g, c.b, c.a});
}
ordered_json Vector(const glm::vec2& v) {
    return ordered_json::array({v.x, v.y});
}

// The braces become a JSON object because each inner pair begins with a text; ordered_json keeps
// the pairs in the order written here. The enums go out as the names that ReadInteraction accepts.
ordered_json InteractionJson(const InteractionConfig& c) {
    return {{"blockAll", c.blockAll},
            {"areaType", AreaTypeName(c.areaType)},
            {"followType", FollowTypeName(c.followType)},
            {"allowInteractAreas", c.allowInteractAreas},
            {"highlightPrefab", c.highlightPrefab},
            {"highlightColor", Colour(c.highlightColor)},
            {"highlightSize", Vector(c.highlightSize)},
            {"highlightOffset", Vector(c.highlightOffset)},
            {"highlightRadius", c.highlightRadius},
            {"delay", c.delay},
            {"showMask", c.showMask},
            {"maskColor", Colour(c.maskColor)}};
}

ordered_json FingerJson(const FingerConfig& c) {
    return {{"areaType", AreaTypeName(c.areaType)},
            {"followType", FollowTypeName(c.followType)},
            {"targetArea", c.targetArea},
            {"offset", Vector(c.offset)},
            {"rotation", c.rotation},
            {"fingerPrefab", c.fingerPrefab},
            {"delay", c.delay},
            {"animation", c.animation},
            {"scale", c.scale}};
}

ordered_json StepJson(const StepConfig& s) {
    ordered_json j{{"stepId", s.stepId},
                   {"delay", s.delay},
                   {"completeDelay", s.completeDelay},
                   {"waitForComplete", s.waitForComplete}};
    // A default-constructed ordered_json is null, so an absent record still has its key in the
    // output and ReadRecord turns it back into nullopt.
    j["trigger"] = s.trigger ? ordered_json{{"function", s.trigger->function}} : ordered_json();
    j["executor"] = s.executor
                        ? ordered_json{{"startFunction", s.executor->startFunction},
                                       {"completeConditionFunction", s.executor->completeConditionFunction},
                                       {"completeConditionDelay", s.executor->completeConditionDelay},
                                       {"completeFunction", s.executor->completeFunction}}
                        : ordered_json();
    j["interaction"] = s.interaction ? InteractionJson(*s.interaction) : ordered_json();
    j["finger"] = s.finger ? FingerJson(*s.finger) : ordered_json();
    return j;
}

}  // namespace

// The id is looked up by hand because the Reader needs it for its messages: source "a.json" and id
// "7" give "a.json group 7". An id of the wrong type is left out here and refused by r.Text below.
GuidanceConfig GuidanceConfigFromJson(const json& group, const std::string& source) {
    std::string where = source;
    if (group.is_object()) {
        auto id = group.find("groupId");
        if (id != group.end() && id->is_string()) where += " group " + id->get<std::string>();
    }
    Reader r(group, where);
    GuidanceConfig c;
    r.Text("groupId", c.groupId);
    r.Bool("customStepId", c.customStepId);
    r.Bool("isEnabled", c.isEnabled);
    r.Text("triggerFunction", c.triggerFunction);
    r.Text("startConditionFunction", c.startConditionFunction);
    r.Text("restoreConditionFunction", c.restoreConditionFunction);
    r.Texts("startFunction", c.startFunction);
    if (const json* steps = r.Value("steps")) {
        if (!steps->is_array()) r.Fail("steps", "is not a list");
        for (size_t i = 0; i < steps->size(); ++i)
            c.steps.push_back(ReadStep(Reader((*steps)[i], fmt::format("{}.steps[{}]", where, i))));
    }
    // templateHighlight and templateFinger are plain members, not optional, so null or missing
    // leaves their defaults in place.
    if (auto t = ReadRecord<InteractionConfig>(r, "templateHighlight", ReadInteraction))
        c.templateHighlight = *t;
    if (auto t = ReadRecord<FingerConfig>(r, "templateFinger", ReadFinger)) c.templateFinger = *t;
    return c;
}

// An object with an assets member is a list of groups; everything else is taken as one group. An
// empty assets list gives no groups. One faulty group throws, and the groups already read are
// dropped with it.
std::vector<GuidanceConfig> GuidanceConfigsFromJson(const json& document, const std::string& source) {
    std::vector<GuidanceConfig> out;
    if (document.is_object()) {
        auto assets = document.find("assets");
        if (assets != document.end()) {
            // Only an array will do: a null assets is an error, not an absent member.
            if (!assets->is_array())
                throw GuideConfigError("guide configuration " + source + ": assets is not a list");
            for (size_t i = 0; i < assets->size(); ++i)
                out.push_back(GuidanceConfigFromJson((*assets)[i], fmt::format("{} assets[{}]", source, i)));
            return out;
        }
    }
    // A document that is not an object also comes here and fails in the Reader constructor.
    out.push_back(GuidanceConfigFromJson(document, source));
    return out;
}

ordered_json ToJson(const GuidanceConfig& c) {
    ordered_json steps = ordered_json::array();
    for (const StepConfig& s : c.steps) steps.push_back(StepJson(s));
    return {{"$type", "GuidanceConfig"},
            {"groupId", c.groupId},
            {"customStepId", c.customStepId},
            {"isEnabled", c.isEnabled},
            {"triggerFunction", c.triggerFunction},
            {"startConditionFunction", c.startConditionFunction},
            {"restoreConditionFunction", c.restoreConditionFunction},
            {"startFunction", c.startFunction},
            {"steps", std::move(steps)},
            {"templateHighlight", InteractionJson(c.templateHighlight)},
            {"templateFinger", FingerJson(c.templateFinger)}};
}

// Exactly one group is written bare; none or several go under assets, so an empty vector becomes
// "assets": [] and reads back as an empty vector.
ordered_json GuidanceConfigsToJson(const std::vector<GuidanceConfig>& configs) {
    if (configs.size() == 1) return ToJson(configs.front());
    ordered_json assets = ordered_json::array();
    for (const GuidanceConfig& c : configs) {
        ordered_json j = ToJson(c);
        assets.push_back(std::move(j));
    }
    return {{"$type", "GuidanceConfig"}, {"assets", std::move(assets)}};
}

}  // namespace ore::Lintor

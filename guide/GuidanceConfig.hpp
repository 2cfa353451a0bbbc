#pragma once
// The configuration records of a tutorial group, as authored in the configuration asset
// "Assets/MorvaneAssets/Modules/Configs/Guide/1001.asset" of "DefaultPackage" and in guide sheets.
//
// A group (GuidanceConfig) has its id, switches, function strings and ordered steps; a step (StepConfig) has
// its timing and four optional records: the step trigger, the executor (start functions, completion
// condition, complete functions), the interaction (mask and highlight frames) and the pointer hand. An absent
// record means: no step trigger; the step is skipped with an error; no mask, highlights or hand; no hand.
// Defaults are those of a new record (isEnabled false, waitForComplete true, the hand plays "Tap" at scale 1,
// highlight radius 10). customStepId, completeConditionDelay and the two template records are carried for the
// sheet tool only. Plain data, read-only once loaded.
#include "platform/render/Color.hpp"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ore::Lintor {

enum class AreaType { UI = 0, World = 1 };
enum class FollowType { Follow = 0, Fixed = 1 };

struct TriggerConfig {
    std::string function;

    bool operator==(const TriggerConfig&) const = default;
};

struct ExecutorConfig {
    std::vector<std::string> startFunction;
    std::string completeConditionFunction;
    float completeConditionDelay = 0;
    std::vector<std::string> completeFunction;

    bool operator==(const ExecutorConfig&) const = default;
};

struct InteractionConfig {
    bool blockAll = false;
    AreaType areaType = AreaType::UI;
    FollowType followType = FollowType::Follow;
    std::vector<std::string> allowInteractAreas;
    std::string highlightPrefab;
    plat::Color highlightColor{1, 1, 0, 0.3f};
    glm::vec2 highlightSize{100, 100};
    glm::vec2 highlightOffset{0, 0};
    float highlightRadius = 10;
    float delay = 0;
    bool showMask = true;
    plat::Color maskColor{0, 0, 0, 0.75f};

    bool operator==(const InteractionConfig&) const = default;
};

struct FingerConfig {
    AreaType areaType = AreaType::UI;
    FollowType followType = FollowType::Follow;
    std::string targetArea;
    glm::vec2 offset{0, 0};
    float rotation = 0;
    std::string fingerPrefab;
    float delay = 0;
    std::string animation = "Tap";
    float scale = 1;

    bool operator==(const FingerConfig&) const = default;
};

struct StepConfig {
    std::string stepId;
    float delay = 0;
    float completeDelay = 0;
    bool waitForComplete = true;
    std::optional<TriggerConfig> trigger;
    std::optional<ExecutorConfig> executor;
    std::optional<InteractionConfig> interaction;
    std::optional<FingerConfig> finger;

    bool operator==(const StepConfig&) const = default;
};

struct GuidanceConfig {
    std::string groupId;
    bool customStepId = false;
    bool isEnabled = false;
    std::string triggerFunction;
    std::string startConditionFunction;
    std::string restoreConditionFunction;
    std::vector<std::string> startFunction;
    std::vector<StepConfig> steps;
    InteractionConfig templateHighlight;
    FingerConfig templateFinger;

    bool operator==(const GuidanceConfig&) const = default;
};

const char* AreaTypeName(AreaType type);
const char* FollowTypeName(FollowType type);

}  // namespace ore::Lintor

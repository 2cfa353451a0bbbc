#pragma once
// One step of a tutorial group: a state machine Waiting -> Executing -> WaitForComplete -> Completed, or
// Skipped. Execute starts the content (start functions, mask, highlights, hand) at once or after `delay`
// seconds; while Executing the content runs again every `delay` seconds and the completion condition is
// polled every frame; once met (or at once without a condition) the step waits `completeDelay` seconds and
// completes. Completion is announced first (the group may clean this step up and start the next), then this
// step's complete functions run. A content failure skips the step with an error. Cleanup clears the mask
// layer, unregisters the step trigger and drops every subscriber, so a cleaned step raises nothing more.
// Owned by its group (shared, so a step stays alive through a chain of calls it started). Main thread only.
#include "guide/GuidanceConfig.hpp"
#include "guide/IFunctionResolver.hpp"
#include "guide/TriggerListener.hpp"
#include "platform/arch/ListenerList.hpp"
#include "platform/scene/Ref.hpp"

#include <memory>
#include <string>
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

class GuideInteraction;
class GuidanceManager;

enum class StepState { Waiting = 0, Executing = 1, WaitForComplete = 2, Completed = 3, Skipped = 4 };

class Step : public std::enable_shared_from_this<Step> {
public:
    void Initialize(std::string groupId, int32_t stepIndex, StepConfig config,
                    std::shared_ptr<IFunctionResolver> functionResolver, GuideInteraction* interaction,
                    plat::Canvas* canvas, plat::Camera* uiCamera);

    void RegisterTriggerListener();
    void OnTriggered();
    void Execute();
    void ExecuteStepContent();
    void SetupInteraction();
    void CheckCompleteCondition();
    void SetToComplete();
    void SetToWaitForComplete() { State = StepState::WaitForComplete; }
    void SkipStep();
    void SkipOrComplete();
    void UpdateFingerPosition();
    void Cleanup();
    void Update(float seconds);

    std::string GroupId;
    int32_t StepIndex = 0;
    StepConfig Config;
    StepState State = StepState::Waiting;

    plat::ListenerList<Step&> OnStepCompleted;
    plat::ListenerList<Step&> OnStepSkipped;

private:
    std::shared_ptr<IFunctionResolver> m_FunctionResolver;
    plat::Ref<GuideInteraction> m_GuideInteraction;
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::Camera> m_UiCamera;
    float m_StartDelayTimer = 0;
    float m_CompleteDelayTimer = 0;
    std::shared_ptr<TriggerListener> m_TriggerListener;
    std::string m_TriggerName;
    plat::Ref<GuidanceManager> m_GuidanceManager;
};

}  // namespace ore::Lintor

#pragma once
// A tutorial group: its steps played one after another. States Waiting, Running, Paused, and the final
// Completed and Stopped (a final group never runs again in the process).
//
// StartNow (from Waiting or Paused) runs the group's start functions, then starts the first step (NextStep)
// or the given one. NextStep cleans the current step up, advances the index and saves it at once through the
// manager's saver, before the end test: a finished group has saved its step count. A completed step advances
// the group when its waitForComplete is set; a skipped one always does. Starts and completions of steps are
// reported to analytics with the step that started or completed. The group trigger (triggerFunction) asks the
// manager to start the group. All events are synchronous: one call may run a whole chain. Owned by the
// manager (shared, so a chain keeps it alive). Main thread only.
#include "guide/GuidanceConfig.hpp"
#include "guide/IFunctionResolver.hpp"
#include "guide/Step.hpp"

#include <memory>
#include <vector>

namespace ore::Lintor {

enum class GroupState { Waiting = 0, Running = 1, Completed = 2, Paused = 3, Stopped = 4 };

class Group : public std::enable_shared_from_this<Group> {
public:
    void Initialize(const GuidanceConfig& config, std::shared_ptr<IFunctionResolver> functionResolver,
                    GuideInteraction* interaction, plat::Canvas* canvas, plat::Camera* uiCamera);
    void RegisterTriggerListener();

    void StartNow(int32_t initialStep);
    void NextStep();
    void Stop();
    void Pause();
    void Resume();
    void SkipCurrentStep();
    void SkipGroup();
    void Cleanup();
    void UpdateTick(float seconds);
    void OnTriggered();

    // The step at CurrentStepIndex, or nullptr outside 0 .. step count - 1.
    Step* CurrentStep() const;

    std::string GroupId;
    GuidanceConfig Config;
    GroupState State = GroupState::Waiting;
    int32_t CurrentStepIndex = -1;
    bool IsRestored = false;
    std::vector<std::shared_ptr<Step>> Steps;

    plat::ListenerList<Group&> OnGroupStarted;
    plat::ListenerList<Group&> OnGroupCompleted;
    plat::ListenerList<Group&> OnGroupStopped;
    plat::ListenerList<Group&, Step&> OnStepStarted;
    plat::ListenerList<Group&, Step&> OnStepCompleted;

private:
    void OnStepCompletedHandler(Step& step);
    void OnStepSkippedHandler(Step& step);

    std::shared_ptr<IFunctionResolver> m_FunctionResolver;
    plat::Ref<GuideInteraction> m_GuideInteraction;
    plat::Ref<plat::Canvas> m_Canvas;
    plat::Ref<plat::Camera> m_UiCamera;
    std::shared_ptr<TriggerListener> m_TriggerListener;
    std::string m_TriggerName;
    plat::Ref<GuidanceManager> m_GuidanceManager;
};

}  // namespace ore::Lintor

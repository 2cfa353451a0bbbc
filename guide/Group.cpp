/*
 * Runs one guidance group through its steps, one at a time. A trigger asks the manager to start
 * the group, StartNow sets it Running, and NextStep cleans up the old step and executes the next;
 * the steps report back through the two handlers, which move the group on. State guards the entry
 * points, so calls that do not fit the current state do nothing. The group must already be owned
 * by a shared_ptr when Initialize runs, since its callbacks and methods rely on weak_from_this and
 * shared_from_this.
 */
#include "guide/Group.hpp"

#include "guide/GuidanceManager.hpp"
#include "guide/GuideInteraction.hpp"
#include "guide/LogUtil.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "state/AdsServices.hpp"

#include <fmt/format.h>

namespace ore::Lintor {

void Group::Initialize(const GuidanceConfig& config, std::shared_ptr<IFunctionResolver> functionResolver,
                       GuideInteraction* interaction, plat::Canvas* canvas, plat::Camera* uiCamera) {
    GroupId = config.groupId;
    Config = config;
    State = GroupState::Waiting;
    Steps.clear();
    CurrentStepIndex = -1;
    m_FunctionResolver = std::move(functionResolver);
    m_GuideInteraction = interaction;
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    m_GuidanceManager = GuidanceManager::Instance();
    // The callbacks hold the group weakly: a shared_ptr here would make group and steps own each
    // other, and neither would be freed.
    std::weak_ptr<Group> self = weak_from_this();
    for (size_t i = 0; i < Config.steps.size(); ++i) {
        auto step = std::make_shared<Step>();
        step->Initialize(GroupId, static_cast<int32_t>(i), Config.steps[i], m_FunctionResolver, interaction,
                         canvas, uiCamera);
        step->OnStepCompleted.Add([self](Step& s) {
            if (auto g = self.lock()) g->OnStepCompletedHandler(s);
        });
        step->OnStepSkipped.Add([self](Step& s) {
            if (auto g = self.lock()) g->OnStepSkippedHandler(s);
        });
        Steps.push_back(std::move(step));
    }
    RegisterTriggerListener();
    LogUtil::Log(fmt::format("引导组{0}初始化完成: 一共 {1} 个步骤", GroupId, Steps.size()));
}

// Without a trigger function, or when it does not resolve, no listener is registered and the group
// has to be started by a direct call.
void Group::RegisterTriggerListener() {
    if (Config.triggerFunction.empty() || !m_GuidanceManager) return;
    auto parsed = m_FunctionResolver->ResolveFunction(Config.triggerFunction);
    if (!parsed) return;
    std::weak_ptr<Group> self = weak_from_this();
    m_TriggerName = parsed->name;
    m_TriggerListener = std::make_shared<TriggerListener>(parsed->name, parsed->parameters, [self] {
        if (auto g = self.lock()) g->OnTriggered();
    });
    m_GuidanceManager->GetTriggerEventCenter().RegisterListener(m_TriggerName, m_TriggerListener);
}

void Group::OnTriggered() {
    if (GuidanceManager* m = m_GuidanceManager.Get()) m->StartGroup(GroupId);
}

Step* Group::CurrentStep() const {
    if (CurrentStepIndex < 0 || CurrentStepIndex >= static_cast<int32_t>(Steps.size())) return nullptr;
    return Steps[static_cast<size_t>(CurrentStepIndex)].get();
}

// An index of 0 or more starts at that step directly, without NextStep and so without its save.
// With a negative one, a fresh group goes to NextStep, while a paused group keeps its index and
// executes the step only if that is still Waiting.
void Group::StartNow(int32_t initialStep) {
    if (State != GroupState::Waiting && State != GroupState::Paused) return;
    // Holds the group alive to the end of the method, as a listener may release the last other
    // owner.
    auto keep = shared_from_this();
    State = GroupState::Running;
    LogUtil::Log("引导组" + GroupId + "启动");
    if (initialStep >= 0) {
        CurrentStepIndex = initialStep;
        LogUtil::Log(fmt::format("引导组{0}跳启动：{1}", GroupId, initialStep));
    }
    for (const std::string& f : Config.startFunction)
        if (!f.empty()) m_FunctionResolver->ResolveAndExecute(f);
    if (CurrentStepIndex < 0) {
        NextStep();
    } else if (Step* step = CurrentStep(); step && step->State == StepState::Waiting) {
        // A shared copy keeps the step valid even if Steps is cleared while it executes.
        auto held = Steps[static_cast<size_t>(CurrentStepIndex)];
        held->Execute();
        OnStepStarted.Notify(*this, *held);
    }
    OnGroupStarted.Notify(*this);
}

void Group::NextStep() {
    if (State != GroupState::Running) return;
    auto keep = shared_from_this();
    if (Step* current = CurrentStep()) current->Cleanup();
    ++CurrentStepIndex;
    if (GuidanceManager* m = m_GuidanceManager.Get()) {
        // Saved before the step runs, and also past the end: after the last of three steps the
        // saved index is 3.
        if (IGuideSaver* saver = m->GuideSaver.Get()) saver->Save(GroupId, CurrentStepIndex);
    }
    if (CurrentStepIndex >= static_cast<int32_t>(Steps.size())) {
        State = GroupState::Completed;
        OnGroupCompleted.Notify(*this);
        return;
    }
    // The step and index that start here are the ones reported, even when the step's content fails and the
    // group has moved on by the time Execute returns.
    const int32_t index = CurrentStepIndex;
    auto step = Steps[static_cast<size_t>(index)];
    step->Execute();
    OnStepStarted.Notify(*this, *step);
    AdsServices::Analytics().CheckGuideStart(GroupId, index);
}

// Works on a waiting group too; its index is still -1, so there is no step to clean up.
void Group::Stop() {
    if (State == GroupState::Completed || State == GroupState::Stopped) return;
    auto keep = shared_from_this();
    LogUtil::Log("引导组" + GroupId + "停止");
    if (Step* step = CurrentStep()) step->Cleanup();
    State = GroupState::Stopped;
    OnGroupStopped.Notify(*this);
}

void Group::Pause() {
    if (State == GroupState::Running) State = GroupState::Paused;
}

// Goes through StartNow, so the start functions and OnGroupStarted run again; -1 keeps the current
// index.
void Group::Resume() {
    if (State == GroupState::Paused) StartNow(-1);
}

void Group::SkipCurrentStep() {
    if (State != GroupState::Running) return;
    if (Step* step = CurrentStep()) step->SkipStep();
}

// Reported as completed, not stopped, and the saved index is not advanced.
void Group::SkipGroup() {
    if (State != GroupState::Running) return;
    auto keep = shared_from_this();
    if (Step* step = CurrentStep()) step->Cleanup();
    State = GroupState::Completed;
    OnGroupCompleted.Notify(*this);
}

void Group::UpdateTick(float seconds) {
    if (State != GroupState::Running) return;
    if (CurrentStep()) {
        // Held by copy because the update can complete the step and move the group on, or clear
        // Steps.
        auto step = Steps[static_cast<size_t>(CurrentStepIndex)];
        step->Update(seconds);
    }
}

void Group::OnStepCompletedHandler(Step& step) {
    auto keep = shared_from_this();
    OnStepCompleted.Notify(*this, step);
    AdsServices::Analytics().CheckGuideComplete(GroupId, CurrentStepIndex);
    // Without waitForComplete the group stays on this step until something else calls NextStep.
    if (step.Config.waitForComplete) NextStep();
}

// Listeners hear of a skip through OnStepCompleted as well, but no completion goes to analytics,
// and the group moves on whatever waitForComplete says.
void Group::OnStepSkippedHandler(Step& step) {
    auto keep = shared_from_this();
    OnStepCompleted.Notify(*this, step);
    NextStep();
}

// Unregisters with the same name and listener that were registered. The reset makes a second call
// skip that part; State is left as it was.
void Group::Cleanup() {
    for (auto& step : Steps) step->Cleanup();
    Steps.clear();
    if (m_TriggerListener) {
        if (GuidanceManager* m = m_GuidanceManager.Get())
            m->GetTriggerEventCenter().UnregisterListener(m_TriggerName, m_TriggerListener);
        m_TriggerListener.reset();
    }
}

}  // namespace ore::Lintor

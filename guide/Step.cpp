/*
 * Drives one tutorial step from its trigger to its complete functions. Initialize stores the
 * collaborators and registers a listener; a matching event leads through OnTriggered to Execute,
 * and Update then advances both delays and polls the condition. The state decides which of these
 * calls have an effect. The step must be owned by a shared_ptr before Initialize, because the
 * listener and the calls that may end the step take pointers to the step itself.
 */
#include "guide/Step.hpp"

#include "guide/GuidanceManager.hpp"
#include "guide/GuideInteraction.hpp"
#include "guide/LogUtil.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

#include <stdexcept>

namespace ore::Lintor {

void Step::Initialize(std::string groupId, int32_t stepIndex, StepConfig config,
                      std::shared_ptr<IFunctionResolver> functionResolver, GuideInteraction* interaction,
                      plat::Canvas* canvas, plat::Camera* uiCamera) {
    GroupId = std::move(groupId);
    StepIndex = stepIndex;
    Config = std::move(config);
    m_FunctionResolver = std::move(functionResolver);
    m_GuideInteraction = interaction;
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    State = StepState::Waiting;
    m_StartDelayTimer = 0;
    m_CompleteDelayTimer = 0;
    m_GuidanceManager = GuidanceManager::Instance();
    // Comes last, since it needs the config, the resolver and the manager set above.
    RegisterTriggerListener();
}

void Step::RegisterTriggerListener() {
    if (!Config.trigger || Config.trigger->function.empty()) return;
    auto parsed = m_FunctionResolver->ResolveFunction(Config.trigger->function);
    if (!parsed || !m_GuidanceManager) return;
    // Weak, because the step holds the listener and the listener holds the callback: a shared
    // pointer here would form a cycle that keeps the step alive until Cleanup.
    std::weak_ptr<Step> self = weak_from_this();
    m_TriggerName = parsed->name;
    m_TriggerListener = std::make_shared<TriggerListener>(parsed->name, parsed->parameters, [self] {
        if (auto s = self.lock()) s->OnTriggered();
    });
    m_GuidanceManager->GetTriggerEventCenter().RegisterListener(m_TriggerName, m_TriggerListener);
}

void Step::OnTriggered() {
    if (State != StepState::Waiting || !m_GuidanceManager) return;
    // An event reaches the listeners of other steps too, so a step starts only if the manager's
    // current group stands at it.
    const auto& current = m_GuidanceManager->CurrentGroup;
    if (current && current->GroupId == GroupId && current->CurrentStepIndex == StepIndex) Execute();
}

void Step::Execute() {
    if (State != StepState::Waiting) return;
    State = StepState::Executing;
    if (Config.delay > 0) {
        m_StartDelayTimer = 0;
    } else {
        ExecuteStepContent();
    }
}

void Step::ExecuteStepContent() {
    auto keep = shared_from_this();
    try {
        if (!Config.executor) throw std::runtime_error("executor is absent");
        // What a start function answers is ignored; only an exception leads to the skip below, and
        // the functions after the failing one do not run.
        for (const std::string& f : Config.executor->startFunction)
            if (!f.empty()) m_FunctionResolver->ResolveAndExecute(f);
        SetupInteraction();
        // With a condition the state stays Executing, so that Update goes on polling it.
        if (Config.executor->completeConditionFunction.empty()) State = StepState::WaitForComplete;
    } catch (const std::exception& e) {
        LogUtil::LogError("步骤 " + Config.stepId + " 的开始函数执行失败: " + e.what());
        State = StepState::Skipped;
        OnStepSkipped.Notify(*this);
        SkipOrComplete();
    }
}

void Step::SetupInteraction() {
    GuideInteraction* layer = m_GuideInteraction.Get();
    if (!Config.interaction || !layer) return;
    const InteractionConfig& i = *Config.interaction;
    layer->SetupMask(i.showMask, i.maskColor);
    if (i.blockAll) {
        layer->BlockAllInput(true);
        if (!i.showMask) layer->ClearInteractAreas();
    } else if (!i.allowInteractAreas.empty()) {
        layer->SetAllowInteractAreas(i);
    } else {
        layer->ClearInteractAreas();
        if (i.showMask) layer->SetMaskOnly();
    }
    // Reached only when the step has an interaction config and a layer; a finger config alone
    // shows no hand.
    if (Config.finger && !Config.finger->targetArea.empty()) layer->ShowFinger(*Config.finger);
}

void Step::CheckCompleteCondition() {
    try {
        // Anything but a boolean true leaves the step Executing, and so does an exception, so the
        // condition is asked again on the next Update. The caller has checked that the executor
        // exists.
        const Result r = m_FunctionResolver->ResolveAndExecute(Config.executor->completeConditionFunction);
        if (r && std::holds_alternative<bool>(*r) && std::get<bool>(*r)) State = StepState::WaitForComplete;
    } catch (const std::exception& e) {
        LogUtil::LogError("步骤 " + Config.stepId + " 检查完成条件失败: " + e.what());
    }
}

void Step::SetToComplete() {
    // A subscriber may drop the last other pointer to this step during Notify; keep holds it until
    // the complete functions have run.
    auto keep = shared_from_this();
    State = StepState::Completed;
    OnStepCompleted.Notify(*this);
    SkipOrComplete();
}

void Step::SkipStep() {
    if (State != StepState::Waiting && State != StepState::Executing) return;
    auto keep = shared_from_this();
    State = StepState::Skipped;
    OnStepSkipped.Notify(*this);
    SkipOrComplete();
}

void Step::SkipOrComplete() {
    if (!Config.executor) return;
    // One try spans the whole loop: the first function that throws ends the rest, and the state
    // stays as the caller set it.
    try {
        for (const std::string& f : Config.executor->completeFunction)
            if (!f.empty()) m_FunctionResolver->ResolveAndExecute(f);
    } catch (const std::exception& e) {
        LogUtil::LogError("步骤 " + Config.stepId + " 的完成函数执行失败: " + e.what());
    }
}

void Step::Update(float seconds) {
    auto keep = shared_from_this();
    if (State == StepState::Executing) {
        if (Config.delay > 0) {
            m_StartDelayTimer += seconds;
            if (m_StartDelayTimer >= Config.delay) {
                m_StartDelayTimer = 0;
                ExecuteStepContent();
            }
        }
        if (State == StepState::Executing && Config.executor &&
            !Config.executor->completeConditionFunction.empty())
            CheckCompleteCondition();
    }
    // Not an else: a step that has just moved to this state counts the current frame, and with
    // completeDelay 0 completes in it. With completeDelay 0.5 and frames of 0.2 seconds the timer
    // reads 0.2, 0.4, 0.6, so the third frame completes.
    if (State == StepState::WaitForComplete) {
        m_CompleteDelayTimer += seconds;
        if (m_CompleteDelayTimer >= Config.completeDelay) {
            m_CompleteDelayTimer = 0;
            SetToComplete();
        }
    }
    UpdateFingerPosition();
}

void Step::UpdateFingerPosition() {
    if (State != StepState::Executing || !Config.finger || Config.finger->targetArea.empty()) return;
    if (GuideInteraction* layer = m_GuideInteraction.Get()) layer->UpdateFingerPosition(*Config.finger);
}

void Step::Cleanup() {
    if (GuideInteraction* layer = m_GuideInteraction.Get()) {
        layer->ClearInteraction();
        layer->HideFinger();
    }
    // Removal needs the same name and the same pointer as registration, which is why both are
    // kept.
    if (m_TriggerListener) {
        if (GuidanceManager* m = m_GuidanceManager.Get())
            m->GetTriggerEventCenter().UnregisterListener(m_TriggerName, m_TriggerListener);
        m_TriggerListener.reset();
    }
    OnStepCompleted.Clear();
    OnStepSkipped.Clear();
}

}  // namespace ore::Lintor

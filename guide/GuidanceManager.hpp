#pragma once
// The tutorial's single entry point: a kept scene component that owns the function registry, the game's
// tutorial functions, the transient flags, the groups by id (in load order; a replaced id keeps its slot) and
// the trigger registry, and ticks the one current group every frame. The UI binding (IGuideUI) and the saver
// (IGuideSaver) are components on the same object; GuideInteraction (mask, frames, hand) is added when
// absent. Creating the manager registers its flags as the state layer's tutorial storage (TutorialServices).
//
// Use: Initialize(configurations) once after the game scene has loaded (retried when the UI binding was
// missing), TryRestore and TriggerEvent("GuideEnterGame()") when the home hub opens; world code sets flags
// through TempStorage and reads CurrentGroup. StartGroup refuses (logged) before Initialize, for an empty or
// unknown id, a start condition that answers false, a group already current, while a restored group is
// current, for a disabled group and for a group that is Completed or Stopped; RestoreGroup resumes at the
// saved step and refuses a group whose saved step is at or past its step count. Main thread only.
#include "guide/Group.hpp"
#include "guide/GuideComponentSingleton.hpp"
#include "guide/ICustomResolver.hpp"
#include "guide/IGuideSaver.hpp"
#include "guide/IGuideUI.hpp"
#include "guide/ITempStorage.hpp"
#include "guide/TriggerEventCenter.hpp"
#include "platform/arch/ListenerList.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ore::Lintor {

class GuideInteraction;

class GuidanceManager final : public GuideComponentSingleton<GuidanceManager> {
public:
    void Initialize(const std::vector<GuidanceConfig>* configs);
    void LoadGroups(const std::vector<GuidanceConfig>& configs);
    void RegisterDefaultFunctions();
    void TryRestore();
    void RestoreGroup(const std::string& groupId);
    void StartGroup(const std::string& groupId);
    void TriggerEvent(const std::string& functionString);
    TriggerEventCenter& GetTriggerEventCenter() { return m_TriggerEventCenter; }

    void StopCurrentGroup();
    void PauseCurrentGroup();
    void ResumeCurrentGroup();
    void SkipCurrentStep();
    void SkipCurrentGroup();

    bool IsInitialized() const { return m_IsInitialized; }
    // The loaded group with the id, or nullptr.
    Group* FindGroup(const std::string& groupId) const;

    std::vector<GuidanceConfig> GuidanceConfigs;
    std::shared_ptr<IFunctionResolver> FunctionResolver;
    std::shared_ptr<ICustomResolver> CustomResolver;
    plat::Ref<IGuideUI> GuideUI;
    plat::Ref<IGuideSaver> GuideSaver;
    std::shared_ptr<ITempStorage> TempStorage;
    std::vector<std::pair<std::string, std::shared_ptr<Group>>> Groups;
    std::shared_ptr<Group> CurrentGroup;
    plat::Ref<::ore::Lintor::GuideInteraction> GuideInteraction;

    plat::ListenerList<> OnInitialized;
    plat::ListenerList<> OnRestored;
    plat::ListenerList<Group&> OnGroupStarted;
    plat::ListenerList<Group&> OnGroupCompleted;
    plat::ListenerList<Group&> OnGroupStopped;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGroupStartedHandler(Group& group);
    void OnGroupCompletedHandler(Group& group);
    void OnGroupStoppedHandler(Group& group);
    std::shared_ptr<Group> Find(const std::string& groupId) const;
    // The refusals shared by StartGroup and RestoreGroup; the group when none applies.
    std::shared_ptr<Group> CheckStartable(const std::string& groupId) const;

    bool m_IsInitialized = false;
    bool m_IsDuplicate = false;
    TriggerEventCenter m_TriggerEventCenter;
};

}  // namespace ore::Lintor

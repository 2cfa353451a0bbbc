/*
 * Loads the tutorial groups, keeps at most one as CurrentGroup and hands it the frame ticks. Awake
 * builds the resolvers and shared services; Initialize, which needs a configuration and a UI, then
 * loads the groups. StartGroup and RestoreGroup run their checks, make the group current and call
 * its StartNow. Groups report back through listeners, and the end of the current group clears
 * CurrentGroup. These calls are synchronous, so CurrentGroup can change inside a call into a
 * group.
 */
#include "guide/GuidanceManager.hpp"

#include "guide/GuideInteraction.hpp"
#include "guide/LogUtil.hpp"
#include "guide/SimpleCustomResolver.hpp"
#include "guide/SimpleFunctionResolver.hpp"
#include "guide/SimpleTempStorage.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

#include <fmt/format.h>

namespace ore::Lintor {

namespace {
// True only for an actual boolean false. An empty result or a value of another type does not
// block, so a condition has to return false to refuse a group.
bool IsFalse(const Result& r) {
    return r && std::holds_alternative<bool>(*r) && !std::get<bool>(*r);
}
}  // namespace

void GuidanceManager::Awake() {
    if (Instance() != this) {
        // OnDestroy checks this flag: a duplicate must not take down the temp storage and step
        // source that the first manager registered.
        m_IsDuplicate = true;
        plat::Object::Destroy(gameObject());
        return;
    }
    plat::Object::DontDestroyOnLoad(gameObject());
    FunctionResolver = std::make_shared<SimpleFunctionResolver>();
    CustomResolver = std::make_shared<SimpleCustomResolver>(this);
    TempStorage = std::make_shared<SimpleTempStorage>();
    TutorialServices::SetTempStorage(TempStorage);
    // Evaluated anew on each call, so it gives the live step index; with no manager or no current
    // group it gives a default TutorialStep.
    TutorialServices::SetCurrentStepSource([self = plat::Ref<GuidanceManager>(this)] {
        const GuidanceManager* m = self.Get();
        if (!m || !m->CurrentGroup) return TutorialStep{};
        return TutorialStep{m->CurrentGroup->GroupId, m->CurrentGroup->CurrentStepIndex};
    });
    Groups.clear();
    auto* interaction = GetComponent<Lintor::GuideInteraction>();
    GuideInteraction = interaction ? interaction : gameObject()->AddComponent<Lintor::GuideInteraction>();
    if (!GuideUI) GuideUI = GetComponent<IGuideUI>();
    if (!GuideSaver) GuideSaver = GetComponent<IGuideSaver>();
}

void GuidanceManager::OnDestroy() {
    if (!m_IsDuplicate) {
        TutorialServices::SetTempStorage(
            nullptr);  // the flags die with the manager; the quiet default serves
        TutorialServices::SetCurrentStepSource(nullptr);
        if (CurrentGroup) CurrentGroup.reset();
        for (auto& [id, group] : Groups) group->Cleanup();
        Groups.clear();
    }
    GuideComponentSingleton::OnDestroy();
}

// Takes effect once, and needs the resolvers made in Awake. A null configuration or missing UI
// returns before m_IsInitialized is set, so the call can be repeated later; a missing saver is
// accepted.
void GuidanceManager::Initialize(const std::vector<GuidanceConfig>* configs) {
    if (m_IsInitialized) return;
    if (!configs) {
        LogUtil::LogError("引导配置文件为空，初始化失败");
        return;
    }
    GuidanceConfigs = *configs;
    if (!GuideUI) GuideUI = GetComponent<IGuideUI>();
    if (!GuideSaver) GuideSaver = GetComponent<IGuideSaver>();
    IGuideUI* ui = GuideUI.Get();
    if (!ui) {
        LogUtil::LogError("引导UI绑定为空，初始化失败");
        return;
    }
    if (auto* layer = GuideInteraction.Get())
        layer->Initialize(ui->UICanvas(), ui->UICamera(), ui->WorldCamera());
    RegisterDefaultFunctions();
    CustomResolver->RegisterFunctions();
    // Set before the notice and before loading, so a StartGroup call from an OnInitialized
    // listener passes the initialized check but comes before LoadGroups has run.
    m_IsInitialized = true;
    OnInitialized.Notify();
    LoadGroups(GuidanceConfigs);
    LogUtil::Log(fmt::format("引导管理器初始化成功，已加载：{0}个引导组", GuidanceConfigs.size()));
}

// Puts the UI's methods under the names used in function strings. The stored functions outlive
// this call, so they capture ui and fn by value and look the UI up at each call.
void GuidanceManager::RegisterDefaultFunctions() {
    plat::Ref<IGuideUI> ui = GuideUI;
    const auto bind = [&](const char* name, Result (IGuideUI::*fn)(const Params&)) {
        FunctionResolver->RegisterFunction(name, [ui, fn](const Params& p) -> Result {
            IGuideUI* target = ui.Get();
            if (!target) throw std::runtime_error("the guide UI is gone");
            return (target->*fn)(p);
        });
    };
    bind("ShowDialog", &IGuideUI::ShowDialog);
    bind("CloseDialog", &IGuideUI::CloseDialog);
    bind("ShowUI", &IGuideUI::ShowUI);
    bind("CloseUI", &IGuideUI::CloseUI);
    bind("IsUIActive", &IGuideUI::IsUIActive);
    bind("WaitForSeconds", &IGuideUI::WaitForSeconds);
    LogUtil::Log("引导默认函数注册成功");
}

void GuidanceManager::LoadGroups(const std::vector<GuidanceConfig>& configs) {
    if (configs.empty()) {
        LogUtil::LogWarning("配置文件中没有引导组数据");
        return;
    }
    IGuideUI* ui = GuideUI.Get();
    for (const GuidanceConfig& config : configs) {
        if (config.groupId.empty()) {
            LogUtil::LogWarning("发现ID为空的引导组，已跳过");
            continue;
        }
        auto slot = std::find_if(Groups.begin(), Groups.end(),
                                 [&](const auto& e) { return e.first == config.groupId; });
        // The later of two groups with one id wins but keeps the first one's place: ids A, B, A
        // leave the second A, then B. The old group stops being current before it is cleaned up.
        if (slot != Groups.end()) {
            LogUtil::LogWarning("引导组 " + config.groupId + " 已存在，将被覆盖");
            if (CurrentGroup == slot->second) CurrentGroup.reset();
            slot->second->Cleanup();
        }
        auto group = std::make_shared<Group>();
        group->Initialize(config, FunctionResolver, GuideInteraction.Get(), ui ? ui->UICanvas() : nullptr,
                          ui ? ui->UICamera() : nullptr);
        // A group can outlive the manager while a chain holds it, so its listeners keep a Ref and
        // do nothing once the manager is gone.
        plat::Ref<GuidanceManager> self = this;
        group->OnGroupStarted.Add([self](Group& g) {
            if (auto* m = self.Get()) m->OnGroupStartedHandler(g);
        });
        group->OnGroupCompleted.Add([self](Group& g) {
            if (auto* m = self.Get()) m->OnGroupCompletedHandler(g);
        });
        group->OnGroupStopped.Add([self](Group& g) {
            if (auto* m = self.Get()) m->OnGroupStoppedHandler(g);
        });
        if (slot != Groups.end()) {
            slot->second = std::move(group);
        } else {
            Groups.emplace_back(config.groupId, std::move(group));
        }
    }
}

std::shared_ptr<Group> GuidanceManager::Find(const std::string& groupId) const {
    for (const auto& [id, group] : Groups)
        if (id == groupId) return group;
    return nullptr;
}

Group* GuidanceManager::FindGroup(const std::string& groupId) const {
    return Find(groupId).get();
}

std::shared_ptr<Group> GuidanceManager::CheckStartable(const std::string& groupId) const {
    if (!m_IsInitialized) {
        LogUtil::LogError("引导管理器尚未初始化，无法启动引导组");
        return nullptr;
    }
    if (groupId.empty()) {
        LogUtil::LogError("引导组ID为空，启动失败");
        return nullptr;
    }
    auto group = Find(groupId);
    if (!group) LogUtil::LogError("未找到ID为 " + groupId + " 的引导组");
    return group;
}

// The start condition is evaluated first, so its function runs even for a group that is already
// current, finished or disabled.
void GuidanceManager::StartGroup(const std::string& groupId) {
    auto group = CheckStartable(groupId);
    if (!group) return;
    const std::string& condition = group->Config.startConditionFunction;
    if (!condition.empty() && IsFalse(FunctionResolver->ResolveAndExecute(condition))) {
        LogUtil::Log("引导组启动失败，未通过启动判定：" + groupId + " " + condition);
        return;
    }
    if (CurrentGroup == group) {
        LogUtil::Log("试图激活一个已经活跃的引导组: " + CurrentGroup->GroupId);
        return;
    }
    // A finished or stopped group never runs again: it must not become current (it would silence the
    // first-building trigger and hold the touch overrides).
    if (group->State == GroupState::Completed || group->State == GroupState::Stopped) {
        LogUtil::Log("引导组启动失败，引导组已结束：" + groupId);
        return;
    }
    if (CurrentGroup) {
        if (CurrentGroup->IsRestored) {
            LogUtil::Log("引导组启动失败，当前执行的引导组是恢复引导组：" + groupId + " " +
                         CurrentGroup->GroupId);
            return;
        }
        LogUtil::Log("正在执行引导组: " + CurrentGroup->GroupId + "，暂停");
        StopCurrentGroup();
    }
    if (!group->Config.isEnabled) {
        LogUtil::Log("引导组启动失败，当前引导组配置为不可激活：" + groupId);
        return;
    }
    // Must precede StartNow, which may play the whole group before it returns.
    // OnGroupCompletedHandler then finds the group current and clears it; set afterwards, a
    // finished group would be left as CurrentGroup.
    CurrentGroup = group;
    LogUtil::Log("激活引导组: " + groupId);
    group->StartNow(-1);
}

// Unlike StartGroup it asks no start condition and replaces even a restored group.
void GuidanceManager::RestoreGroup(const std::string& groupId) {
    auto group = CheckStartable(groupId);
    if (!group) return;
    if (CurrentGroup && CurrentGroup != group) {
        LogUtil::Log("正在执行引导组: " + CurrentGroup->GroupId + "，暂停");
        StopCurrentGroup();
    }
    if (!group->Config.isEnabled) {
        LogUtil::Log("引导组启动失败，当前引导组配置为不可激活：" + groupId);
        return;
    }
    // The saved index is the step to begin at: with 3 steps, a saved 2 starts the last step and a
    // saved 3 means finished. Without a saver the index is 0, which still refuses a group that has
    // no steps.
    const int32_t index = GuideSaver ? GuideSaver->Load(groupId).StepIndex : 0;
    // A group saved at or past its end is finished: restoring it would leave it current with no step,
    // blocking every later group.
    if (index >= static_cast<int32_t>(group->Steps.size())) {
        LogUtil::Log(fmt::format("引导组恢复失败，引导组已完成：{0} {1}", groupId, index));
        return;
    }
    if (group->State == GroupState::Completed || group->State == GroupState::Stopped) {
        LogUtil::Log("引导组启动失败，引导组已结束：" + groupId);
        return;
    }
    CurrentGroup = group;
    // Set before StartNow so that a StartGroup call made during the chain already finds the group
    // marked and cannot displace it.
    group->IsRestored = true;
    LogUtil::Log("激活引导组: " + groupId);
    group->StartNow(index);
}

void GuidanceManager::TryRestore() {
    // Iterates over a copy, because conditions, RestoreGroup and listeners run other code that may
    // change Groups.
    const auto groups = Groups;
    for (const auto& [id, group] : groups) {
        const std::string& condition = group->Config.restoreConditionFunction;
        // Here an empty condition means the group is not restored, whereas an empty start
        // condition passes.
        if (condition.empty()) continue;
        if (IsFalse(FunctionResolver->ResolveAndExecute(condition))) {
            LogUtil::Log("引导组恢复失败，未通过恢复判定：" + id + " " + condition);
            continue;
        }
        RestoreGroup(id);
        OnRestored.Notify();
    }
}

void GuidanceManager::TriggerEvent(const std::string& functionString) {
    if (!m_IsInitialized) return;
    auto parsed = FunctionResolver->ResolveFunction(functionString);
    if (!parsed) return;
    LogUtil::Log("触发埋点: " + parsed->name + " " + ParamsText(parsed->parameters));
    m_TriggerEventCenter.TriggerEvent(parsed->name, parsed->parameters);
}

void GuidanceManager::Update() {
    if (!m_IsInitialized || !CurrentGroup) return;
    // The tick may finish the group, and the handler then clears CurrentGroup; this copy keeps the
    // group alive until UpdateTick returns.
    auto group = CurrentGroup;
    group->UpdateTick(plat::Time::deltaTime());
}

void GuidanceManager::StopCurrentGroup() {
    if (!CurrentGroup) return;
    auto group = CurrentGroup;
    group->Stop();
    CurrentGroup.reset();
}

void GuidanceManager::PauseCurrentGroup() {
    if (CurrentGroup) CurrentGroup->Pause();
}

// Resumes through StartNow, not Group::Resume, so the group's start functions run again.
void GuidanceManager::ResumeCurrentGroup() {
    if (CurrentGroup && CurrentGroup->State == GroupState::Paused) {
        auto group = CurrentGroup;
        group->StartNow(-1);
    }
}

void GuidanceManager::SkipCurrentStep() {
    if (!CurrentGroup) return;
    auto group = CurrentGroup;
    group->SkipCurrentStep();
}

void GuidanceManager::SkipCurrentGroup() {
    if (!CurrentGroup) return;
    auto group = CurrentGroup;
    group->SkipGroup();
    CurrentGroup.reset();
}

void GuidanceManager::OnGroupStartedHandler(Group& group) {
    OnGroupStarted.Notify(group);
}

void GuidanceManager::OnGroupCompletedHandler(Group& group) {
    LogUtil::Log("引导组" + group.GroupId + "完成");
    // Cleared before the notice, so a listener can start the next group at once without stopping
    // this one. The address test leaves CurrentGroup alone when another group reports.
    if (CurrentGroup.get() == &group) CurrentGroup.reset();
    OnGroupCompleted.Notify(group);
}

void GuidanceManager::OnGroupStoppedHandler(Group& group) {
    LogUtil::Log("引导组" + group.GroupId + "停止");
    if (CurrentGroup.get() == &group) CurrentGroup.reset();
    OnGroupStopped.Notify(group);
}

}  // namespace ore::Lintor

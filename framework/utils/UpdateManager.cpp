/*
 * Connects the update procedure to its window. Initialize registers the bus listeners and adds the
 * single node, then Run puts the package name on the blackboard and enters that node, which starts
 * an UpdateOperation. From there control comes back only as events, which the listeners pass on to
 * the view model. Initialize has to come before Run, since Run enters a node that Initialize adds.
 */
#include "framework/utils/UpdateManager.hpp"

#include "framework/utils/HotUpdateSettings.hpp"
#include "framework/utils/UpdateEventDefine.hpp"
#include "framework/utils/UpdateOperation.hpp"
#include "framework/utils/UpdateViewModel.hpp"
#include "platform/assets/AssetPackages.hpp"

namespace ore {
namespace {

std::unique_ptr<UpdateManager>& Slot() {
    static std::unique_ptr<UpdateManager> instance;
    return instance;
}

class UpdatePrepare final : public IStateNode {
public:
    void OnCreate(StateMachine& machine) override { machine_ = &machine; }
    void OnEnter() override {
        const std::any& name = machine_->GetBlackboardValue("packageName");
        // The pointer form of any_cast gives null for a missing or differently typed value, so the
        // operation then gets an empty package name instead of an exception.
        const std::string* text = std::any_cast<std::string>(&name);
        operation = std::make_shared<UpdateOperation>(text ? *text : std::string(),
                                                      HotUpdateSettings::Current().playMode);
        plat::AssetPackages::Start(operation);
    }
    void OnUpdate() override {}
    void OnExit() override {}

    std::shared_ptr<UpdateOperation> operation;

private:
    StateMachine* machine_ = nullptr;
};

// Non-owning pointer to the node held by the manager's machine, kept so that Operation can reach
// the node's operation.
UpdatePrepare* prepareNode = nullptr;

}  // namespace

UpdateManager& UpdateManager::Instance() {
    if (!Slot()) Slot().reset(new UpdateManager());
    return *Slot();
}

bool UpdateManager::HasInstance() {
    return Slot() != nullptr;
}

void UpdateManager::Destroy() {
    // Cleared before the manager goes, because the node dies with the manager's machine and
    // Operation would otherwise read a dangling pointer.
    prepareNode = nullptr;
    Slot().reset();
}

void UpdateManager::Initialize(UpdateViewModel* viewModel) {
    if (_isInitialize) return;
    _isInitialize = true;
    _updateViewModel = viewModel;
    using E = UpdateEventDefine;
    // The registrations are kept in the manager, so listeners that capture this end when it is
    // destroyed.
    _eventGroup.emplace_back(plat::EventBus::Register<E::InitializeFailed>([](const E::InitializeFailed&) {
        // A retry that would send UserTryInitialize is prepared here and offered to no one yet.
        std::function<void()> retry = [] { UserEventDefine::UserTryInitialize::SendEventMessage(); };
        (void)retry;
    }));
    _eventGroup.emplace_back(plat::EventBus::Register<E::StatesChange>([this](const E::StatesChange& e) {
        UpdateState = e.state;
        if (_updateViewModel) _updateViewModel->SetUpdateState(e.state);
    }));
    _eventGroup.emplace_back(plat::EventBus::Register<E::ProgressChange>([this](const E::ProgressChange& e) {
        if (_updateViewModel) _updateViewModel->ProgressBar.SetProgress(e.progress);
    }));
    _eventGroup.emplace_back(plat::EventBus::Register<E::UpdateFinish>([this](const E::UpdateFinish&) {
        if (_updateViewModel) _updateViewModel->Finish();  // destroys this manager: nothing may follow
    }));
    auto node = std::make_unique<UpdatePrepare>();
    // The address is taken before ownership moves to the machine; afterwards node is empty.
    prepareNode = node.get();
    _machine.AddNode("UpdatePrepare", std::move(node));
}

void UpdateManager::Run() {
    // Written before the machine runs, because UpdatePrepare reads the name as soon as it is
    // entered.
    _machine.SetBlackboardValue("packageName", HotUpdateSettings::Current().updatePackageName);
    _machine.Run("UpdatePrepare");
}

std::shared_ptr<plat::AsyncOperation> UpdateManager::Operation() const {
    return prepareNode ? prepareNode->operation : nullptr;
}

}  // namespace ore

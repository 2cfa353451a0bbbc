#pragma once
// The hot-update procedure as an operation of the asset-package manager: an inner state machine of eight
// nodes (InitializePackage, UpdatePackageVersion, UpdatePackageManifest, CreatePackageDownloader,
// DownloadPackageFiles, DownloadPackageOver, ClearPackageCache, UpdateDone) run from the first. Each node
// announces its state (UpdateEventDefine::StatesChange) on entry and does its work as a routine over later
// frames; a failed step logs, sends its failure event and stays where it is until a user event
// (UserEventDefine) moves the machine, which works from any state. A routine whose node has been left stops
// at its next wait, so only the current node acts. The operation succeeds as soon as UpdateDone is entered
// and then stops listening to user events. Aborting does nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/IHotUpdatePackage.hpp"
#include "framework/utils/StateMachine.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/assets/AsyncOperation.hpp"
#include "platform/assets/PlayMode.hpp"
#include "platform/core/Handle.hpp"

namespace ore {

class UpdateOperation final : public plat::AsyncOperation {
public:
    enum class ESteps { None = 0, Update = 1, Done = 2 };

    UpdateOperation(const std::string& packageName, plat::PlayMode playMode);
    ~UpdateOperation() override;

    const StateMachine& Machine() const { return _machine; }
    ESteps Steps() const { return _steps; }

private:
    void OnStart() override;
    void OnUpdate(const plat::OperationSlice& slice) override;
    void OnAbort() override {}
    void RemoveUserListeners() { _eventGroup.clear(); }

    std::vector<plat::ScopedRegistration> _eventGroup;
    StateMachine _machine;
    ESteps _steps = ESteps::None;
    plat::Handle routineOwner_;
};

}  // namespace ore

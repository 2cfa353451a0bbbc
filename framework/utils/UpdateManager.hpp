#pragma once
// The process-wide driver of the hot-update window's procedure. Created by the update view model, it keeps
// the view model, follows the procedure's events (state -> the view model's UpdateState, progress -> its
// progress bar, finish -> the view model's Finish) and runs an outer machine whose one node, UpdatePrepare,
// starts an UpdateOperation for the configured package in the asset-package manager. Lives until Destroy (the
// view model's Finish), which drops its listeners. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/StateMachine.hpp"
#include "framework/utils/UpdateState.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/assets/AsyncOperation.hpp"

namespace ore {

class UpdateViewModel;

class UpdateManager {
public:
    static UpdateManager& Instance();
    static bool HasInstance();
    static void Destroy();

    // Only the first call has an effect.
    void Initialize(UpdateViewModel* viewModel);
    void Run();

    std::string PackageVersion;
    ore::UpdateState UpdateState = ore::UpdateState::Land;

    UpdateViewModel* ViewModel() const { return _updateViewModel; }
    // The operation UpdatePrepare started (nullptr before Run).
    std::shared_ptr<plat::AsyncOperation> Operation() const;

private:
    UpdateManager() = default;
    UpdateViewModel* _updateViewModel = nullptr;
    bool _isInitialize = false;
    std::vector<plat::ScopedRegistration> _eventGroup;
    StateMachine _machine;
};

}  // namespace ore

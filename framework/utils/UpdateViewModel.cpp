/*
 * Ties the hot-update window to the update procedure: construction with a window registers the
 * view model with the manager, Execute starts the run and Finish ends it.
 */
#include "framework/utils/UpdateViewModel.hpp"

#include "framework/utils/UpdateManager.hpp"
#include "framework/utils/UpdateWindowModel.hpp"
#include "platform/core/Log.hpp"

namespace ore {

UpdateViewModel::UpdateViewModel(UpdateWindowModel* window) : UpdateWindow(window) {
    UpdateManager::Instance().Initialize(this);
}

UpdateViewModel::UpdateViewModel() : UpdateWindow(nullptr) {}

void UpdateViewModel::Execute() {
    ProgressBar.SetEnable(true);
    UpdateManager::Instance().Run();
}

void UpdateViewModel::Finish() {
    // Raise calls its handlers synchronously, so they have all run before the manager is
    // destroyed.
    DismissRequest.Raise();
    UpdateManager::Destroy();
}

std::string UpdateViewModel::GetTipMessage(ore::UpdateState state) const {
    if (UpdateWindow) {
        auto it = UpdateWindow->stateTipMessages.find(state);
        if (it != UpdateWindow->stateTipMessages.end()) return it->second;
    }
    plat::Log::Error("[Update] no tip text for state {}", static_cast<int>(state));
    return "";
}

}  // namespace ore

/*
 * Turns view-model notifications into the plain values the window displays. OnCreate subscribes,
 * fills those values once and then starts the procedure; from there each known property change
 * passes through Refresh to `changed`. A dismiss request opens the finish window, whose visible
 * state leads to Dismiss.
 */
#include "framework/utils/UpdateWindowModel.hpp"

#include <cmath>

#include "framework/utils/HotUpdateSettings.hpp"
#include "platform/core/Log.hpp"

namespace ore {

void UpdateWindowModel::OnCreate() {
    _viewModel = std::make_unique<UpdateViewModel>(this);
    _viewModel->DismissRequest.Add([this] { OnDismissRequest(); });
    _viewModel->ProgressBar.AddPropertyChanged([this](const std::string& p) { Refresh(p); });
    _viewModel->AddPropertyChanged([this](const std::string& p) { Refresh(p); });
    for (const char* p : {"Progress", "Enable", "UpdateState"}) Refresh(p);
    _viewModel->Execute();
}

void UpdateWindowModel::SetSliderValue(float value) {
    progressBarSliderValue = value;
    if (_viewModel) _viewModel->ProgressBar.SetProgress(value);
}

void UpdateWindowModel::Refresh(const std::string& property) {
    const auto& bar = _viewModel->ProgressBar;
    if (property == "Progress") {
        progressBarSliderValue = bar.Progress();
        // Flooring keeps "100%" back until progress really reaches 1: 0.379 shows "37%" and 0.999
        // shows "99%".
        progressBarText = std::to_string(static_cast<int>(std::floor(bar.Progress() * 100))) + "%";
    } else if (property == "Enable") {
        progressBarSliderActive = bar.Enable();
    } else if (property == "UpdateState") {
        tipText = _viewModel->GetTipMessage(_viewModel->UpdateState());
    } else {
        return;
    }
    if (changed) changed();
}

void UpdateWindowModel::Dismiss() {
    if (dismissed_) return;
    // Set before the callback, so a repeated visible state or a nested call cannot dismiss twice.
    dismissed_ = true;
    if (dismiss) dismiss();
}

void UpdateWindowModel::OnDismissRequest() {
    const std::string name = HotUpdateSettings::Current().updateFinishWindow;
    if (!opener_) {
        plat::Log::Error("[Update] no window opener for " + name);
        return;
    }
    // The finish window goes on reporting after this window has gone: only the log line outlives it.
    std::weak_ptr<bool> alive = alive_;
    // `this` is used only after the weak pointer shows that the model still exists.
    opener_->CreateAndShow(name, [this, name, alive](int state) {
        plat::Log::Info("Window:{} State {}", name, state);
        if (state == WindowStateVisible && !alive.expired()) Dismiss();
    });
}

}  // namespace ore

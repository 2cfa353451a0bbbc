#include "framework/utils/UpdateWindow.hpp"

#include <cmath>

#include "framework/utils/HotUpdateSettings.hpp"
#include "platform/core/Log.hpp"

namespace ore {

void UpdateWindow::OnCreate() {
    _viewModel = std::make_unique<UpdateViewModel>(this);
    _viewModel->DismissRequest.Add([this] { OnDismissRequest(); });
    _viewModel->ProgressBar.AddPropertyChanged([this](const std::string& p) { Refresh(p); });
    _viewModel->AddPropertyChanged([this](const std::string& p) { Refresh(p); });
    for (const char* p : {"Progress", "Enable", "UpdateState"}) Refresh(p);
    _viewModel->Execute();
}

void UpdateWindow::SetSliderValue(float value) {
    progressBarSliderValue = value;
    if (_viewModel) _viewModel->ProgressBar.SetProgress(value);
}

void UpdateWindow::Refresh(const std::string& property) {
    const auto& bar = _viewModel->ProgressBar;
    if (property == "Progress") {
        progressBarSliderValue = bar.Progress();
        progressBarText = std::to_string(static_cast<int>(std::floor(bar.Progress() * 100))) + "%";
    } else if (property == "Enable") {
        progressBarSliderActive = bar.Enable();
    } else if (property == "UpdateState") {
        tipText = _viewModel->GetTipMessage(_viewModel->UpdateState());
    }
}

void UpdateWindow::OnDismissRequest() {
    const std::string name = HotUpdateSettings::Current().updateFinishWindow;
    if (!opener_) {
        plat::Log::Error("[Update] no window opener for " + name);
        return;
    }
    opener_->CreateAndShow(name, [this, name](int state) {
        plat::Log::Info("Window:{} State {}", name, state);
        if (state == WindowStateVisible) Dismiss();
    });
}

}  // namespace ore

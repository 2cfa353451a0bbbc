#pragma once
// UpdateWindowModel: what the hot-update window shows and does, apart from its widgets: the slider's value
// and shown flag, the percentage text ("{n}%" of the floored progress), the tip text of the current state and
// the tip text per state (from the window template). OnCreate makes the view model, follows it and starts the
// procedure; every change of what is shown is handed to `changed`. When the procedure has finished the model
// opens the configured finish window (HotUpdateSettings::updateFinishWindow) through its opener, logs
// "Window:{name} State {state}" for each of that window's state changes, and once it is visible hands the
// dismissal to `dismiss` (the window dismisses itself). The window (ui/windows/UpdateWindow) owns one.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/SerializableDictionary.hpp"
#include "framework/utils/UpdateState.hpp"
#include "framework/utils/UpdateViewModel.hpp"

namespace ore {

// How the update window opens the next window: creates the window of that name, shows it (animated) and
// reports every state change of the new window. The window framework provides it.
class IFinishWindowOpener {
public:
    virtual ~IFinishWindowOpener() = default;
    virtual void CreateAndShow(const std::string& windowName,
                               std::function<void(int state)> onStateChanged) = 0;
};

class UpdateWindowModel {
public:
    static constexpr int WindowStateVisible = 4;

    explicit UpdateWindowModel(std::shared_ptr<IFinishWindowOpener> opener) : opener_(std::move(opener)) {}

    void OnCreate();
    // The slider writes back into the view model (a two-way binding).
    void SetSliderValue(float value);

    SerializableDictionary<UpdateState, std::string> stateTipMessages;
    float progressBarSliderValue = 0;
    bool progressBarSliderActive = false;
    std::string progressBarText;
    std::string tipText;
    std::function<void()> changed;
    std::function<void()> dismiss;

    bool IsDismissed() const { return dismissed_; }
    UpdateViewModel* ViewModel() const { return _viewModel.get(); }

private:
    void Refresh(const std::string& property);
    void OnDismissRequest();
    void Dismiss();

    std::shared_ptr<IFinishWindowOpener> opener_;
    std::unique_ptr<UpdateViewModel> _viewModel;
    bool dismissed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ore

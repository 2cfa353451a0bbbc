#pragma once
// The hot-update window: a progress slider (value and shown flag), the percentage label, the tip label and the
// tip text per state (from the window template). OnCreate makes the view model, binds the widgets to it and
// starts the procedure. When the procedure has finished the window opens the configured finish window through
// the window opener, logs "Window:{name} State {state}" for each of its state changes, and dismisses itself
// once that window is visible. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/SerializableDictionary.hpp"
#include "framework/utils/UpdateState.hpp"
#include "framework/utils/UpdateViewModel.hpp"

namespace ore {

// How the update window opens the next window: creates the window of that name, shows it (animated) and
// reports every state change of the new window. Provided by the window framework.
class IFinishWindowOpener {
public:
    virtual ~IFinishWindowOpener() = default;
    virtual void CreateAndShow(const std::string& windowName, std::function<void(int state)> onStateChanged) = 0;
};

class UpdateWindow {
public:
    static constexpr int WindowStateVisible = 4;

    explicit UpdateWindow(std::shared_ptr<IFinishWindowOpener> opener) : opener_(std::move(opener)) {}

    void OnCreate();
    // The slider writes back into the view model (a two-way binding).
    void SetSliderValue(float value);

    SerializableDictionary<UpdateState, std::string> stateTipMessages;
    float progressBarSliderValue = 0;
    bool progressBarSliderActive = false;
    std::string progressBarText;
    std::string tipText;

    bool IsDismissed() const { return dismissed_; }
    UpdateViewModel* ViewModel() const { return _viewModel.get(); }

private:
    void Refresh(const std::string& property);
    void OnDismissRequest();
    void Dismiss() { dismissed_ = true; }

    std::shared_ptr<IFinishWindowOpener> opener_;
    std::unique_ptr<UpdateViewModel> _viewModel;
    bool dismissed_ = false;
};

}  // namespace ore

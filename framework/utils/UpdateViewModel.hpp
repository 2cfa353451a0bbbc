#pragma once
// The view model of the hot-update window (its progress bar is ViewModels::ProgressBar).
// - UpdateViewModel: the progress bar, the observable UpdateState (notifies "UpdateState"), the dismiss
//   request (raised when the procedure has finished) and what the window that made it shows (its tip texts).
//   Made with a window it creates the UpdateManager and initialises it with itself. Execute shows the bar and
//   runs the procedure; Finish raises the dismiss request and destroys the manager. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "framework/utils/ObservableObject.hpp"
#include "framework/utils/ProgressBarViewModel.hpp"
#include "framework/utils/UpdateState.hpp"

namespace ore {

class UpdateWindowModel;

// A request the view raises to the window (here: dismiss yourself).
class InteractionRequest {
public:
    void Add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Raise() {
        auto handlers = handlers_;
        for (auto& h : handlers) h();
    }

private:
    std::vector<std::function<void()>> handlers_;
};

class UpdateViewModel : public ObservableObject {
public:
    explicit UpdateViewModel(UpdateWindowModel* window);
    UpdateViewModel();  // without a window: only the progress bar and the dismiss request

    ViewModels::ProgressBar ProgressBar;
    InteractionRequest DismissRequest;
    UpdateWindowModel* const UpdateWindow;  // what the window shows (its tip texts)

    ore::UpdateState UpdateState() const { return state_; }
    void SetUpdateState(ore::UpdateState state) { Set(state_, state, "UpdateState"); }

    void Execute();
    void Finish();
    // The window's tip text for the state (empty, with an error line, when the window has none).
    std::string GetTipMessage(ore::UpdateState state) const;

private:
    ore::UpdateState state_ = ore::UpdateState::Land;
};

}  // namespace ore

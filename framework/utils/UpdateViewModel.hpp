#pragma once
// The view models of the hot-update window.
// - ViewModels::ProgressBar: Enable (false), Progress (0), Tip (empty); each setter notifies its property name
//   ("Enable", "Progress", "Tip") only when the value changes.
// - UpdateViewModel: the progress bar, the observable UpdateState (notifies "UpdateState"), the dismiss request
//   (raised when the procedure has finished) and the window that made it. Made with a window it creates the
//   UpdateManager and initialises it with itself. Execute shows the bar and runs the procedure; Finish raises
//   the dismiss request and destroys the manager. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "framework/utils/UpdateState.hpp"

namespace ore {

class UpdateWindow;

// Property-change notifications by name.
class ObservableObject {
public:
    using Listener = std::function<void(const std::string& property)>;
    void AddPropertyChanged(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    void RaisePropertyChanged(const std::string& property) {
        auto listeners = listeners_;
        for (auto& l : listeners) l(property);
    }
    template <typename T>
    void Set(T& field, T value, const char* property) {
        if (field == value) return;
        field = std::move(value);
        RaisePropertyChanged(property);
    }

private:
    std::vector<Listener> listeners_;
};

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

namespace ViewModels {

class ProgressBar : public ObservableObject {
public:
    bool Enable() const { return enable_; }
    float Progress() const { return progress_; }
    const std::string& Tip() const { return tip_; }
    void SetEnable(bool v) { Set(enable_, v, "Enable"); }
    void SetProgress(float v) { Set(progress_, v, "Progress"); }
    void SetTip(std::string v) { Set(tip_, std::move(v), "Tip"); }

private:
    bool enable_ = false;
    float progress_ = 0;
    std::string tip_;
};

}  // namespace ViewModels

class UpdateViewModel : public ObservableObject {
public:
    explicit UpdateViewModel(ore::UpdateWindow* window);
    UpdateViewModel();  // without a window: only the progress bar and the dismiss request

    ViewModels::ProgressBar ProgressBar;
    InteractionRequest DismissRequest;
    ore::UpdateWindow* const UpdateWindow;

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

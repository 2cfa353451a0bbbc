#pragma once
// AsyncUIWindowInteractionAction: creates and shows one window by name on request (a window notification),
// through a view locator (the registered IUIViewLocator by default) into a window manager (the default one).
//   CREATE  loads the window (asynchronously); none found fails with "Not found the window named
//   \"<name>\"."; a
//           given view model becomes its data context; then it is created.
//   SHOW    creates it first when none is held, shows it and waits for the show; with waitDismissed also
//   waits
//           until it is dismissed. The held window is forgotten when it is dismissed, so the next SHOW makes
//           a new one. On any failure the held window is dismissed and forgotten and the error goes to the
//           caller.
//   HIDE / DISMISS hide or dismiss the held window and wait; without one they complete at once.
//   Any other action completes at once.
// Every failure is the returned task's error. The object must outlive the tasks it returns. The progress view
// model a window binds to is ViewModels::ProgressBar (ProgressBarViewModel.hpp). Main thread only.
#include "framework/utils/ProgressBarViewModel.hpp"
#include "platform/core/Task.hpp"
#include "platform/windows/UIViewLocator.hpp"
#include "ui/windows/UIWindow.hpp"

#include <any>
#include <memory>
#include <string>

namespace ore {

struct WindowNotification {
    enum class ActionType { CREATE, SHOW, HIDE, DISMISS, NONE };
    ActionType actionType = ActionType::NONE;
    std::any viewModel;
    bool waitDismissed = false;
    bool ignoreAnimation = false;
};

class AsyncUIWindowInteractionAction {
public:
    explicit AsyncUIWindowInteractionAction(std::string viewName,
                                            std::shared_ptr<plat::IUIViewLocator> locator = nullptr,
                                            plat::IWindowManager* windowManager = nullptr);

    plat::Task<> Action(WindowNotification notification);
    UIWindow* window() const { return window_.Get(); }

private:
    plat::Task<> Create(std::any viewModel);
    plat::Task<> Show(std::any viewModel, bool waitDismissed, bool ignoreAnimation);
    plat::Task<> Hide(bool ignoreAnimation);
    plat::Task<> Dismiss(bool ignoreAnimation);
    plat::IUIViewLocator& Locator();

    std::string viewName_;
    std::shared_ptr<plat::IUIViewLocator> locator_;
    plat::IWindowManager* windowManager_ = nullptr;
    plat::Ref<UIWindow> window_;
};

}  // namespace ore

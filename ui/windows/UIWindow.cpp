/*
 * Guards a window's lifecycle and drives one window through it as awaitable tasks. UIWindow checks
 * its state before it hands a call to plat::Window, and stores the transition of the dismissal so
 * that repeated calls share it. The action class turns a notification into a task that loads,
 * creates, shows, hides or dismisses the held window and waits for the transition to be done. The
 * two meet in onDismissed, which ends WaitDismissed and makes the action forget a window it has
 * shown.
 */
#include "ui/windows/UIWindow.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/TaskCompletionSource.hpp"
#include "platform/windows/ServiceContainer.hpp"
#include "ui/windows/AsyncUIWindowInteractionAction.hpp"

#include <fmt/format.h>

namespace ore {

std::shared_ptr<plat::Transition> UIWindow::Finished() {
    return plat::Transition::Completed();
}

void UIWindow::Create(const plat::Bundle& bundle) {
    // Dismissing is tested too, since a window in its closing animation is not yet Dismissed but
    // must not come back.
    if (Dismissed() || Dismissing()) throw ObjectDisposedError("The window has been destroyed");
    if (Created()) return;
    plat::Window::Create(bundle);
}

std::shared_ptr<plat::Transition> UIWindow::Show(bool ignoreAnimation) {
    if (Dismissed() || Dismissing()) throw std::logic_error("The window has been destroyed");
    return plat::Window::Show(ignoreAnimation);
}

std::shared_ptr<plat::Transition> UIWindow::Hide(bool ignoreAnimation) {
    if (!Created()) throw std::logic_error("The window has not been created.");
    if (Dismissed() || Dismissing()) throw std::logic_error("The window has been destroyed");
    if (!Visible()) return Finished();
    return plat::Window::Hide(ignoreAnimation);
}

std::shared_ptr<plat::Transition> UIWindow::Dismiss(bool ignoreAnimation) {
    // The stored transition is never cleared, so a later call gets the same one, running or
    // finished, and the OnFinish hook below is attached once.
    if (dismissTransition_) return dismissTransition_;
    if (Dismissed()) return Finished();
    dismissTransition_ = plat::Window::Dismiss(ignoreAnimation);
    // The transition can outlive the window, so the callback holds a Ref and raises nothing once
    // the window is gone.
    plat::Ref<UIWindow> self(this);
    dismissTransition_->OnFinish([self] {
        if (UIWindow* w = self.Get()) w->onDismissed.Invoke();
    });
    return dismissTransition_;
}

// A plain function, not a coroutine: the listener is in place when the call returns, before anyone
// awaits the task. Call it before the dismissal ends, as nothing here completes the task for a
// dismissal already past.
plat::Task<> WaitDismissed(UIWindow& window) {
    auto source = std::make_shared<plat::TaskCompletionSource<void>>();
    auto registration = std::make_shared<plat::Registration>();
    *registration = window.onDismissed.AddListener([source, registration] {
        auto keepSource = source;  // unregistering drops this listener and its captures
        auto keepRegistration = registration;
        keepSource->TrySetResult();
        keepRegistration->Unregister();
    });
    return source->Task();
}

AsyncUIWindowInteractionAction::AsyncUIWindowInteractionAction(std::string viewName,
                                                               std::shared_ptr<plat::IUIViewLocator> locator,
                                                               plat::IWindowManager* windowManager)
    : viewName_(std::move(viewName)), locator_(std::move(locator)), windowManager_(windowManager) {}

plat::IUIViewLocator& AsyncUIWindowInteractionAction::Locator() {
    // Resolved at first use and then kept, so the action can be built before a locator is
    // registered.
    if (!locator_) locator_ = plat::ApplicationContext::GetServiceContainer().Resolve<plat::IUIViewLocator>();
    if (!locator_) throw std::logic_error("no view locator is registered");
    return *locator_;
}

plat::Task<> AsyncUIWindowInteractionAction::Action(WindowNotification n) {
    using A = WindowNotification::ActionType;
    switch (n.actionType) {
        case A::CREATE:
            return Create(std::move(n.viewModel));
        case A::SHOW:
            return Show(std::move(n.viewModel), n.waitDismissed, n.ignoreAnimation);
        case A::HIDE:
            return Hide(n.ignoreAnimation);
        case A::DISMISS:
            return Dismiss(n.ignoreAnimation);
        default:
            return plat::Task<>::CompletedTask();
    }
}

plat::Task<> AsyncUIWindowInteractionAction::Create(std::any viewModel) {
    auto load = Locator().LoadWindowAsync(windowManager_, viewName_);
    co_await plat::WaitFor(load);
    auto* w = dynamic_cast<UIWindow*>(load->Result());
    if (!w) throw plat::ViewNotFoundError(fmt::format("Not found the window named \"{}\".", viewName_));
    // Held before w->Create() runs: if that throws during a Show, the failure path there finds the
    // window and dismisses it.
    window_ = w;
    if (viewModel.has_value()) w->dataContext = std::move(viewModel);
    w->Create();
}

plat::Task<> AsyncUIWindowInteractionAction::Show(std::any viewModel, bool waitDismissed,
                                                  bool ignoreAnimation) {
    std::exception_ptr failure;
    try {
        if (!window_) co_await Create(std::move(viewModel));
        UIWindow* w = window_.Get();
        plat::Ref<UIWindow> held(w);
        w->onDismissed.AddListener([this, held] {
            // A newer window may be held by the time an old one is dismissed; the comparison keeps
            // it.
            if (window_.Get() == held.Get()) window_ = nullptr;
        });
        auto shown = w->Show(ignoreAnimation);
        auto done = plat::WaitUntil([shown] { return shown->IsDone(); });
        co_await done;
        // If the window was dismissed during the show, the listener above has cleared window_;
        // waiting then would never end, because onDismissed has already fired.
        if (waitDismissed && window_) co_await WaitDismissed(*w);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (UIWindow* w = window_.Get()) w->Dismiss(ignoreAnimation);
        window_ = nullptr;
        std::rethrow_exception(failure);
    }
}

plat::Task<> AsyncUIWindowInteractionAction::Hide(bool ignoreAnimation) {
    if (UIWindow* w = window_.Get()) {
        auto t = w->Hide(ignoreAnimation);
        auto done = plat::WaitUntil([t] { return t->IsDone(); });
        co_await done;
    }
}

plat::Task<> AsyncUIWindowInteractionAction::Dismiss(bool ignoreAnimation) {
    if (UIWindow* w = window_.Get()) {
        auto t = w->Dismiss(ignoreAnimation);
        auto done = plat::WaitUntil([t] { return t->IsDone(); });
        co_await done;
    }
}

}  // namespace ore

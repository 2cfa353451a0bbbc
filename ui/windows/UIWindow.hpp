#pragma once
// UIWindow: the game's base of a window of the window framework (plat::Window), with the lifecycle guards the
// framework's windows keep:
// - Create on a window dismissed or being dismissed throws ObjectDisposedError; a created window is left as
//   it is.
// - Show on a dismissed window throws "The window has been destroyed".
// - Hide on a window not created throws "The window has not been created."; on a dismissed one "The window
// has
//   been destroyed"; a hidden window gives a finished transition.
// - Dismiss while a dismissal runs returns that transition; a dismissed window gives a finished one.
//   onDismissed is raised when the dismissal ends.
// WaitDismissed(window) is a task that completes (without a value) when the window's onDismissed fires.
// Nothing in the game opens a window yet; the hot-update window would build on this. Main thread only.
#include "platform/core/Task.hpp"
#include "platform/ui/UIEvent.hpp"
#include "platform/windows/Window.hpp"

#include <any>
#include <memory>
#include <stdexcept>

namespace ore {

class ObjectDisposedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class UIWindow : public plat::Window {
public:
    int windowPriority = 0;
    bool stateBroadcast = false;
    std::any dataContext;  // the view model, when one is given
    plat::UIEvent<> onDismissed;

    void Create(const plat::Bundle& bundle = {});
    std::shared_ptr<plat::Transition> Show(bool ignoreAnimation = false);
    std::shared_ptr<plat::Transition> Hide(bool ignoreAnimation = false);
    std::shared_ptr<plat::Transition> Dismiss(bool ignoreAnimation = false);
    bool Dismissing() const { return dismissTransition_ != nullptr && !Dismissed(); }

private:
    static std::shared_ptr<plat::Transition> Finished();
    std::shared_ptr<plat::Transition> dismissTransition_;
};

plat::Task<> WaitDismissed(UIWindow& window);

}  // namespace ore

#pragma once
// Window: a view component the window framework shows, hides and dismisses, reporting its states
// (WindowState.hpp). Show, Hide and Dismiss return a Transition at once and run it from the next frame on (a
// routine of the window: it stops when the window goes), so the caller can attach a state-change callback to
// the transition it got. A window without animations passes its animation states in the same frame.
// Create(bundle) runs OnCreate once; Show creates the window first when needed.
//
// Interactable: with a CanvasGroup on the window's object, its interactable flag (its blocks-raycasts flag
// under GlobalSetting::useBlocksRaycastsInsteadOfInteractable) follows the window's. With
// GlobalSetting::enableWindowStateBroadcast every state change is also published on the default messenger as
// a WindowStateEventArgs. Main thread only.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/windows/WindowLayer.hpp"
#include "platform/windows/WindowState.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Window;
class IWindowManager;

using Bundle = std::map<std::string, std::any>;

struct GlobalSetting {
    // Windows switch input with the canvas group's blocks-raycasts flag instead of its interactable flag.
    static inline bool useBlocksRaycastsInsteadOfInteractable = false;
    // Every window state change is published on Messenger::Default().
    static inline bool enableWindowStateBroadcast = false;
};

struct WindowStateEventArgs {
    Window* window = nullptr;
    WindowState oldState = WindowState::NONE;
    WindowState state = WindowState::NONE;
};

class Transition {
public:
    using StateChanged = std::function<void(Window* window, WindowState state)>;
    // Called for every state the window passes through from now on, while the transition runs.
    Transition& OnStateChanged(StateChanged callback);
    Transition& OnFinish(std::function<void()> callback);
    bool IsDone() const { return done_; }
    // A transition that has finished already (for a request with nothing to do).
    static std::shared_ptr<Transition> Completed() {
        auto t = std::make_shared<Transition>();
        t->done_ = true;
        return t;
    }

private:
    friend class Window;
    void Report(Window* window, WindowState state);
    void Finish();
    std::vector<StateChanged> stateChanged_;
    std::vector<std::function<void()>> finish_;
    bool done_ = false;
};

class Window : public Component {
public:
    void Create(const Bundle& bundle = {});
    std::shared_ptr<Transition> Show(bool ignoreAnimation = false);
    std::shared_ptr<Transition> Hide(bool ignoreAnimation = false);
    std::shared_ptr<Transition> Dismiss(bool ignoreAnimation = false);

    WindowState State() const { return state_; }
    bool Created() const { return created_; }
    bool Visible() const { return visible_; }
    bool Activated() const { return activated_; }
    bool Dismissed() const { return dismissed_; }

    UIWindowLayer WindowType() const { return layer_; }
    void SetWindowType(UIWindowLayer layer) { layer_ = layer; }
    IWindowManager* WindowManager() const { return manager_.Get(); }
    void SetWindowManager(IWindowManager* manager);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);

protected:
    virtual void OnCreate(const Bundle&) {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDismiss() {}
    void OnDestroy() override;

private:
    static Task<> RunShow(Ref<Window> self, std::shared_ptr<Transition> t);
    static Task<> RunHide(Ref<Window> self, std::shared_ptr<Transition> t, bool dismiss);
    void SetState(WindowState state, Transition* t);
    void HideNow(Transition* t);

    WindowState state_ = WindowState::NONE;
    UIWindowLayer layer_ = UIWindowLayer::Window;
    Ref<IWindowManager> manager_;
    bool created_ = false;
    bool visible_ = false;
    bool activated_ = false;
    bool dismissed_ = false;
    bool interactable_ = false;
};

// What holds windows: the global window manager and the window containers.
class IWindowManager {
public:
    virtual ~IWindowManager() = default;
    virtual void Add(Window* window);
    virtual void Remove(Window* window);
    // The live windows, in the order they were added.
    std::vector<Window*> Windows() const;
    bool Contains(const Window* window) const;

private:
    std::vector<Ref<Window>> windows_;
};

}  // namespace plat

/*
 * Drives a window through creating, showing, hiding and dismissing. Show, Hide and Dismiss return
 * a Transition at once and start a routine that does the work a frame later, which gives the
 * caller time to attach callbacks. The flags created_, visible_, activated_ and dismissed_ decide
 * which steps are still due, and SetState announces each step to the transition first, then to the
 * messenger if broadcasting is on. A window manager keeps a list of windows, which they join
 * through SetWindowManager and leave on a change of manager, dismissal or destruction.
 */
#include "platform/windows/Window.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/windows/Messenger.hpp"

#include <algorithm>
#include <array>

namespace plat {

std::string_view WindowStateName(WindowState state) {
    // Indexed by the numeric value of the state, so the order has to match the enum: value 4 gives
    // "VISIBLE".
    static constexpr std::array<std::string_view, 13> names{"NONE",
                                                            "CREATE_BEGIN",
                                                            "CREATE_END",
                                                            "ENTER_ANIMATION_BEGIN",
                                                            "VISIBLE",
                                                            "ENTER_ANIMATION_END",
                                                            "ACTIVATED",
                                                            "PASSIVATED",
                                                            "EXIT_ANIMATION_BEGIN",
                                                            "INVISIBLE",
                                                            "EXIT_ANIMATION_END",
                                                            "DISMISS_BEGIN",
                                                            "DISMISS_END"};
    return names[static_cast<size_t>(state)];
}

Transition& Transition::OnStateChanged(StateChanged callback) {
    stateChanged_.push_back(std::move(callback));
    return *this;
}

Transition& Transition::OnFinish(std::function<void()> callback) {
    if (done_) {
        callback();
    } else {
        finish_.push_back(std::move(callback));
    }
    return *this;
}

void Transition::Report(Window* window, WindowState state) {
    // Works on a copy because a callback may register another one, which would otherwise change
    // the vector under the loop; the new one hears from the next state on.
    auto callbacks = stateChanged_;
    for (auto& cb : callbacks) cb(window, state);
}

void Transition::Finish() {
    if (done_) return;
    done_ = true;
    auto callbacks = std::move(finish_);
    for (auto& cb : callbacks) cb();
}

void Window::SetState(WindowState state, Transition* t) {
    WindowState old = state_;
    state_ = state;
    if (t) t->Report(this, state);
    if (GlobalSetting::enableWindowStateBroadcast)
        Messenger::Default().Publish(WindowStateEventArgs{this, old, state});
}

void Window::Create(const Bundle& bundle) {
    if (created_) return;
    // Set before OnCreate, so a nested call returns at once. RunShow tests the same flag and
    // creates with an empty bundle when Create was not called first.
    created_ = true;
    SetState(WindowState::CREATE_BEGIN, nullptr);
    OnCreate(bundle);
    SetState(WindowState::CREATE_END, nullptr);
}

std::shared_ptr<Transition> Window::Show(bool) {
    auto t = std::make_shared<Transition>();
    StartRoutine(&Window::RunShow, Ref<Window>(this), t);
    return t;
}

std::shared_ptr<Transition> Window::Hide(bool) {
    auto t = std::make_shared<Transition>();
    StartRoutine(&Window::RunHide, Ref<Window>(this), t, false);
    return t;
}

std::shared_ptr<Transition> Window::Dismiss(bool) {
    auto t = std::make_shared<Transition>();
    StartRoutine(&Window::RunHide, Ref<Window>(this), t, true);
    return t;
}

Task<> Window::RunShow(Ref<Window> self, std::shared_ptr<Transition> t) {
    co_await NextFrame();
    // The window may have been destroyed or dismissed during the wait. The transition still
    // finishes, so its OnFinish callbacks run.
    Window* w = self.Get();
    if (!w || w->dismissed_) {
        t->Finish();
        co_return;
    }
    if (!w->created_) {
        w->created_ = true;
        w->SetState(WindowState::CREATE_BEGIN, t.get());
        w->OnCreate({});
        w->SetState(WindowState::CREATE_END, t.get());
    }
    // Each block is skipped when its flag is already set: showing a window that is visible and
    // activated reports no state and just finishes.
    if (!w->visible_) {
        w->gameObject()->SetActive(true);
        w->SetState(WindowState::ENTER_ANIMATION_BEGIN, t.get());
        w->visible_ = true;
        w->SetState(WindowState::VISIBLE, t.get());
        w->OnShow();
        w->SetState(WindowState::ENTER_ANIMATION_END, t.get());
    }
    if (!w->activated_) {
        w->activated_ = true;
        w->SetState(WindowState::ACTIVATED, t.get());
    }
    t->Finish();
}

void Window::HideNow(Transition* t) {
    // Undoes showing in reverse: passivated first, then hidden. A window that is neither activated
    // nor visible passes through without a report.
    if (activated_) {
        activated_ = false;
        SetState(WindowState::PASSIVATED, t);
    }
    if (visible_) {
        SetState(WindowState::EXIT_ANIMATION_BEGIN, t);
        visible_ = false;
        gameObject()->SetActive(false);
        SetState(WindowState::INVISIBLE, t);
        OnHide();
        SetState(WindowState::EXIT_ANIMATION_END, t);
    }
}

Task<> Window::RunHide(Ref<Window> self, std::shared_ptr<Transition> t, bool dismiss) {
    co_await NextFrame();
    Window* w = self.Get();
    if (!w || w->dismissed_) {
        t->Finish();
        co_return;
    }
    w->HideNow(t.get());
    if (dismiss) {
        // Set first, so a second Dismiss, or a Show still waiting for its frame, finds the flag
        // and only finishes its transition.
        w->dismissed_ = true;
        w->SetState(WindowState::DISMISS_BEGIN, t.get());
        w->OnDismiss();
        // Leaves the manager before the object is destroyed; the Remove in OnDestroy then finds no
        // entry of this window to erase.
        if (IWindowManager* m = w->manager_.Get()) m->Remove(w);
        w->SetState(WindowState::DISMISS_END, t.get());
        Object::Destroy(w->gameObject());
    }
    t->Finish();
}

void Window::SetWindowManager(IWindowManager* manager) {
    if (manager_.Get() == manager) return;
    // Leaves the old manager before joining the new one, so the window is not listed in both.
    if (IWindowManager* old = manager_.Get()) old->Remove(this);
    manager_ = Ref<IWindowManager>(manager);
    if (manager) manager->Add(this);
}

void Window::SetInteractable(bool on) {
    interactable_ = on;
    if (auto* group = GetComponent<CanvasGroup>()) {
        if (GlobalSetting::useBlocksRaycastsInsteadOfInteractable) {
            group->blocksRaycasts = on;
        } else {
            group->interactable = on;
        }
    }
}

void Window::OnDestroy() {
    if (IWindowManager* m = manager_.Get()) m->Remove(this);
    manager_ = nullptr;
}

void IWindowManager::Add(Window* window) {
    if (!window || Contains(window)) return;
    windows_.emplace_back(window);
}

void IWindowManager::Remove(Window* window) {
    // Entries whose window is gone are dropped in the same pass.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const Ref<Window>& r) { return !r.Get() || r.Get() == window; }),
                   windows_.end());
}

std::vector<Window*> IWindowManager::Windows() const {
    std::vector<Window*> out;
    for (auto& r : windows_) {
        if (Window* w = r.Get(); w && !w->IsDestroyed()) out.push_back(w);
    }
    return out;
}

bool IWindowManager::Contains(const Window* window) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const Ref<Window>& r) { return r.Get() == window; });
}

}  // namespace plat

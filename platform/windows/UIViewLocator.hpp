#pragma once
// View locators: how the window framework turns a view name into a live view. A view is a component of a
// new instance of a template; a window is a view that is a Window and joins a window manager.
// - LoadView(name, pick): the component `pick` takes from a new instance, or nullptr (the instance is then
//   destroyed).
// - LoadWindow(manager, name): LoadView for a Window; without a manager the default window manager is used
//   (GetDefaultWindowManager; ViewNotFoundError("GlobalWindowManager") when the scene has none).
// - The async forms return a ProgressResult at once and finish on a later frame (or at once when they can).
// DefaultUIViewLocator loads templates from the built-in resources. Main thread only.
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Template.hpp"
#include "platform/windows/Window.hpp"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

class GlobalWindowManager;

// A view or template that could not be found; the message carries the name looked for.
class ViewNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome of an asynchronous load: progress 0..1, then a result or an error. OnDone runs once it is done
// (at once when it already is).
class ProgressResult {
public:
    float Progress() const { return done_ ? 1.0f : progress_; }
    bool IsDone() const { return done_; }
    Component* Result() const { return result_.Get(); }
    const std::string& Error() const { return error_; }
    void OnDone(std::function<void(ProgressResult&)> callback);

    void UpdateProgress(float progress) { progress_ = progress; }
    void SetResult(Component* result);
    void SetError(std::string error);

private:
    void Finish();
    float progress_ = 0;
    bool done_ = false;
    Ref<Component> result_;
    std::string error_;
    std::vector<std::function<void(ProgressResult&)>> callbacks_;
};

class IUIViewLocator {
public:
    using Picker = std::function<Component*(GameObject&)>;
    template <typename T>
    static Picker PickerOf() {
        return [](GameObject& g) -> Component* { return g.GetComponent<T>(); };
    }

    virtual ~IUIViewLocator() = default;
    virtual Component* LoadView(const std::string& name, const Picker& pick) = 0;
    virtual Window* LoadWindow(IWindowManager* manager, const std::string& name) = 0;
    virtual std::shared_ptr<ProgressResult> LoadViewAsync(const std::string& name, const Picker& pick) = 0;
    virtual std::shared_ptr<ProgressResult> LoadWindowAsync(IWindowManager* manager,
                                                            const std::string& name) = 0;

    Window* LoadWindow(const std::string& name) { return LoadWindow(nullptr, name); }
    std::shared_ptr<ProgressResult> LoadWindowAsync(const std::string& name) {
        return LoadWindowAsync(nullptr, name);
    }
    template <typename T>
    T* LoadView(const std::string& name) {
        return dynamic_cast<T*>(LoadView(name, PickerOf<T>()));
    }
};

// Makes an instance of the template named like it and takes the picked component; an instance without it is
// destroyed at once and nullptr returned.
Component* InstantiateView(const Template& view, const IUIViewLocator::Picker& pick);
// The first global window manager of the scene; ViewNotFoundError("GlobalWindowManager") when there is none.
GlobalWindowManager* FindGlobalWindowManager();

class DefaultUIViewLocator : public IUIViewLocator {
public:
    using IUIViewLocator::LoadView;
    using IUIViewLocator::LoadWindow;
    using IUIViewLocator::LoadWindowAsync;
    Component* LoadView(const std::string& name, const Picker& pick) override;
    Window* LoadWindow(IWindowManager* manager, const std::string& name) override;
    std::shared_ptr<ProgressResult> LoadViewAsync(const std::string& name, const Picker& pick) override;
    std::shared_ptr<ProgressResult> LoadWindowAsync(IWindowManager* manager,
                                                    const std::string& name) override;

private:
    std::shared_ptr<Template> Fetch(const std::string& name);
    std::map<std::string, std::shared_ptr<Template>> templates_;
};

}  // namespace plat

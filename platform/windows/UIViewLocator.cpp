/*
 * Turns a view name into a live component: the template is loaded once and kept by name, each
 * request instantiates it, and the picker chooses the component to hand back. A window
 * additionally joins a manager. The async forms do the same work inside the call and wrap the
 * outcome in a ProgressResult that is already done when returned, so OnDone callbacks added to it
 * run at registration.
 */
#include "platform/windows/UIViewLocator.hpp"

#include "platform/assets/Resources.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/windows/GlobalWindowManager.hpp"

namespace plat {

void ProgressResult::OnDone(std::function<void(ProgressResult&)> callback) {
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void ProgressResult::SetResult(Component* result) {
    // The first outcome stands; a later result or error is ignored.
    if (done_) return;
    result_ = Ref<Component>(result);
    Finish();
}

void ProgressResult::SetError(std::string error) {
    if (done_) return;
    error_ = std::move(error);
    Finish();
}

void ProgressResult::Finish() {
    // Set before the callbacks run, so an OnDone made from inside one is called at once rather
    // than added to a list that is not run again.
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) cb(*this);
}

Component* InstantiateView(const Template& view, const IUIViewLocator::Picker& pick) {
    InstantiateOptions options;
    options.name = view.Root()->name();
    GameObject* instance = Instantiate(view, options);
    if (Component* c = pick(*instance)) return c;
    Object::DestroyImmediate(instance);
    return nullptr;
}

GlobalWindowManager* FindGlobalWindowManager() {
    GlobalWindowManager* manager = GlobalWindowManager::Root();
    if (!manager) throw ViewNotFoundError("GlobalWindowManager");
    return manager;
}

std::shared_ptr<Template> DefaultUIViewLocator::Fetch(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    AssetPtr asset = Resources::Load(name);
    // A failed lookup is not cached, so a later call asks the resources again.
    if (!asset || asset->Kind() != AssetKind::Template) return nullptr;
    auto view = Template::FromDocument(asset->Json(), name);
    view->Root()->SetActive(false);
    templates_[name] = view;
    return view;
}

Component* DefaultUIViewLocator::LoadView(const std::string& name, const Picker& pick) {
    auto view = Fetch(name);
    return view ? InstantiateView(*view, pick) : nullptr;
}

Window* DefaultUIViewLocator::LoadWindow(IWindowManager* manager, const std::string& name) {
    // Resolved before the load, so a scene without a manager throws before an instance exists.
    if (!manager) manager = FindGlobalWindowManager();
    auto* window = LoadView<Window>(name);
    if (window) window->SetWindowManager(manager);
    return window;
}

std::shared_ptr<ProgressResult> DefaultUIViewLocator::LoadViewAsync(const std::string& name,
                                                                    const Picker& pick) {
    auto result = std::make_shared<ProgressResult>();
    if (Component* view = LoadView(name, pick)) {
        result->SetResult(view);
    } else {
        result->SetError("view not found: " + name);
    }
    return result;
}

std::shared_ptr<ProgressResult> DefaultUIViewLocator::LoadWindowAsync(IWindowManager* manager,
                                                                      const std::string& name) {
    auto result = std::make_shared<ProgressResult>();
    // A missing manager makes LoadWindow throw; here it becomes an error result like a missing
    // view, so callers handle both through the ProgressResult.
    try {
        if (Window* w = LoadWindow(manager, name)) {
            result->SetResult(w);
        } else {
            result->SetError("view not found: " + name);
        }
    } catch (const ViewNotFoundError& e) {
        result->SetError(e.what());
    }
    return result;
}

}  // namespace plat

/*
 * Creates views and windows from templates held in an asset package. Both the direct and the async
 * path normalize the name, try the template cache, read the package on a miss and instantiate the
 * template if the requested component is found on it. The async path does this in a coroutine that
 * reports progress and ends with either a result or an error. Window requests also settle a
 * manager before loading starts and attach it to the finished window.
 */
#include "framework/startup/PackageUIViewLocator.hpp"

#include "platform/assets/AssetTasks.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/core/Log.hpp"

namespace ore {

// Without a dot, find gives npos and substr keeps the whole name. "Logo.view.x" becomes "Logo",
// and ".x" becomes an empty location.
std::string PackageUIViewLocator::Normalize(const std::string& name) const {
    return name.substr(0, name.find('.'));
}

plat::GlobalWindowManager* PackageUIViewLocator::GetDefaultWindowManager() {
    if (auto* m = _globalWindowManager.Get()) return m;
    _globalWindowManager = plat::FindGlobalWindowManager();
    return _globalWindowManager.Get();
}

// A template whose root has been destroyed counts as absent, so the caller loads it again and
// Store overwrites the entry.
std::shared_ptr<plat::Template> PackageUIViewLocator::Cached(const std::string& location) const {
    auto it = _templates.find(location);
    if (it == _templates.end() || !it->second || !it->second->Root() || it->second->Root()->IsDestroyed())
        return nullptr;
    return it->second;
}

std::shared_ptr<plat::Template> PackageUIViewLocator::Store(const std::string& location,
                                                            const plat::AssetPtr& asset) {
    if (!asset || asset->Kind() != plat::AssetKind::Template) return nullptr;
    // Counted only once the asset is known to be a template, so failed loads and other kinds do
    // not raise the number.
    ++packageReads_;
    auto view = plat::Template::FromDocument(asset->Json(), location);
    view->Root()->SetActive(false);
    _templates[location] = view;
    return view;
}

plat::Component* PackageUIViewLocator::DoLoadView(const std::string& name, const Picker& pick) {
    std::string location = Normalize(name);
    auto view = Cached(location);
    if (!view) {
        auto handle = _package->Load(location);
        if (handle->Succeeded()) view = Store(location, handle->Asset());
    }
    // Testing the template's own root first avoids creating an instance that lacks the component.
    if (!view || !pick(*view->Root())) return nullptr;
    return plat::InstantiateView(*view, pick);
}

plat::Component* PackageUIViewLocator::LoadView(const std::string& name, const Picker& pick) {
    return DoLoadView(name, pick);
}

plat::Window* PackageUIViewLocator::LoadWindow(plat::IWindowManager* manager, const std::string& name) {
    // The manager is found before loading, so a missing one throws before the package is read.
    if (!manager) manager = GetDefaultWindowManager();
    auto* window = dynamic_cast<plat::Window*>(DoLoadView(name, PickerOf<plat::Window>()));
    if (window) window->SetWindowManager(manager);
    return window;
}

std::shared_ptr<plat::ProgressResult> PackageUIViewLocator::LoadViewAsync(const std::string& name,
                                                                          const Picker& pick) {
    auto result = std::make_shared<plat::ProgressResult>();
    // Locking the weak pointer gives null for a locator not owned by a shared_ptr, where
    // shared_from_this would throw. The raw pointer serves both cases, but an unowned locator must
    // then outlive the load.
    DoLoad(weak_from_this().lock(), this, result, name, pick, nullptr, false);
    return result;
}

std::shared_ptr<plat::ProgressResult> PackageUIViewLocator::LoadWindowAsync(plat::IWindowManager* manager,
                                                                            const std::string& name) {
    auto result = std::make_shared<plat::ProgressResult>();
    try {
        // The direct form lets this exception reach the caller; here it becomes the error of the
        // returned result.
        if (!manager) manager = GetDefaultWindowManager();
    } catch (const plat::ViewNotFoundError& e) {
        result->SetError(e.what());
        return result;
    }
    DoLoad(weak_from_this().lock(), this, result, name, PickerOf<plat::Window>(),
           plat::Ref<plat::Component>(dynamic_cast<plat::Component*>(manager)), true);
    return result;
}

// Strings, picker and result are taken by value because the coroutine can outlive the caller's
// arguments across a suspension. The unnamed first parameter lives in the coroutine frame and so
// keeps the locator alive.
plat::Task<> PackageUIViewLocator::DoLoad(std::shared_ptr<PackageUIViewLocator>, PackageUIViewLocator* self,
                                          std::shared_ptr<plat::ProgressResult> result, std::string name,
                                          Picker pick, plat::Ref<plat::Component> manager, bool window) {
    std::string location = self->Normalize(name);
    auto view = self->Cached(location);
    if (!view) {
        auto handle = self->_package->LoadAsync(location, 0);
        // Progress is copied once per frame until the handle is done. A cached template skips this
        // loop and never suspends.
        while (!handle->IsDone()) {
            result->UpdateProgress(handle->Progress());
            co_await plat::NextFrame();
        }
        if (handle->Succeeded()) view = self->Store(location, handle->Asset());
    }
    // Reaching 1 means that loading has ended, not that it succeeded; an error can still follow.
    result->UpdateProgress(1);
    if (!view || !pick(*view->Root())) {
        result->SetError("view not found: " + location);
        co_return;
    }
    plat::Component* instance = plat::InstantiateView(*view, pick);
    if (!instance) {
        result->SetError("view not found: " + location);
        co_return;
    }
    // The manager is attached before the result is set, so whoever waits on the result gets a
    // window that already has it.
    if (window) {
        if (auto* w = dynamic_cast<plat::Window*>(instance)) {
            w->SetWindowManager(dynamic_cast<plat::IWindowManager*>(manager.Get()));
        }
    }
    result->SetResult(instance);
}

}  // namespace ore

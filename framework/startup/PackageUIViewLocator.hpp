#pragma once
// The view locator over an asset package, registered as the window framework's general view locator once the
// launch has completed. A view name is cut at its first "." (Normalize) to give the location; templates are
// cached by location (a second request skips the package) and kept inactive, so every instance starts
// inactive. A location the package does not hold, or a template without the requested component, gives
// nullptr (the async forms fail with ViewNotFoundError text naming the location); the instance made for the
// test is destroyed. Windows join the given manager, else the scene's global window manager (found once, then
// kept; ViewNotFoundError("GlobalWindowManager") when there is none). Main thread only.
#include "platform/assets/AssetPackage.hpp"
#include "platform/core/Task.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "platform/windows/UIViewLocator.hpp"

#include <map>
#include <memory>
#include <string>

namespace ore {

class PackageUIViewLocator : public plat::IUIViewLocator,
                             public std::enable_shared_from_this<PackageUIViewLocator> {
public:
    using IUIViewLocator::LoadView;
    using IUIViewLocator::LoadWindow;
    using IUIViewLocator::LoadWindowAsync;

    explicit PackageUIViewLocator(std::shared_ptr<plat::AssetPackage> package)
        : _package(std::move(package)) {}

    plat::Component* LoadView(const std::string& name, const Picker& pick) override;
    plat::Window* LoadWindow(plat::IWindowManager* manager, const std::string& name) override;
    std::shared_ptr<plat::ProgressResult> LoadViewAsync(const std::string& name, const Picker& pick) override;
    std::shared_ptr<plat::ProgressResult> LoadWindowAsync(plat::IWindowManager* manager,
                                                          const std::string& name) override;

    virtual std::string Normalize(const std::string& name) const;
    virtual plat::GlobalWindowManager* GetDefaultWindowManager();
    // Templates loaded from the package so far (for tests: a second load must not read the package again).
    size_t PackageReads() const { return packageReads_; }

protected:
    virtual plat::Component* DoLoadView(const std::string& name, const Picker& pick);
    // The routine holds the locator (when it is owned by a shared_ptr) until it ends.
    static plat::Task<> DoLoad(std::shared_ptr<PackageUIViewLocator> keep, PackageUIViewLocator* self,
                               std::shared_ptr<plat::ProgressResult> result, std::string name, Picker pick,
                               plat::Ref<plat::Component> manager, bool window);

private:
    std::shared_ptr<plat::Template> Cached(const std::string& location) const;
    std::shared_ptr<plat::Template> Store(const std::string& location, const plat::AssetPtr& asset);

    std::shared_ptr<plat::AssetPackage> _package;
    plat::Ref<plat::GlobalWindowManager> _globalWindowManager;
    std::map<std::string, std::shared_ptr<plat::Template>> _templates;
    size_t packageReads_ = 0;
};

}  // namespace ore

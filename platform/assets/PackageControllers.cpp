/*
 * Builds a resolver that loads a controller's JSON through the package, parses it and remembers
 * the result by location.
 */
#include "platform/assets/PackageControllers.hpp"

#include <map>
#include <string>

namespace plat {

Animator::ControllerResolver PackageControllers(const std::shared_ptr<AssetPackage>& package) {
    // The cache is held by pointer so that copies of the resolver share it and the const call
    // operator can still fill it.
    return [weak = std::weak_ptr<AssetPackage>(package),
            cache = std::make_shared<std::map<std::string, std::shared_ptr<const AnimatorController>>>()](
               const std::string& location) -> std::shared_ptr<const AnimatorController> {
        if (auto it = cache->find(location); it != cache->end()) return it->second;
        std::shared_ptr<AssetPackage> p = weak.lock();
        if (!p || !p->HasLocation(location)) return nullptr;
        AssetHandlePtr handle = p->Load(location);
        if (!handle || !handle->Succeeded() || !handle->Asset()->HasJson()) return nullptr;
        // The right side is evaluated first, so a throwing parse leaves no empty entry behind.
        // Failed lookups are not cached and are tried again.
        return (*cache)[location] = AnimatorController::FromJson(handle->Asset()->Json(), location);
    };
}

}  // namespace plat

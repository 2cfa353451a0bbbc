/*
 * Shows the default sprite first and swaps in the named one once it has loaded. OnEnable and
 * SetSpriteName both lead to Refresh, which numbers each request and starts Load with that number.
 * Load checks the number again after its wait.
 */
#include "framework/utils/AsyncSpriteLoader.hpp"

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Awaiters.hpp"
#include "platform/scene/GameObject.hpp"

namespace ore {

void AsyncSpriteLoader::OnEnable() {
    if (!target) {
        target = gameObject()->GetComponent<ISpriteImage>();
        if (target) Refresh();
    }
}

void AsyncSpriteLoader::SetSpriteName(const std::string& name) {
    if (name == spriteName) return;
    spriteName = name;
    if (target) Refresh();
}

void AsyncSpriteLoader::Refresh() {
    // Counted up before the empty-name return, so clearing the name also invalidates a load still
    // in flight.
    const uint64_t generation = ++generation_;
    if (spriteName.empty()) {
        target->SetSprite(nullptr);
        target->SetMaterial("");
        return;
    }
    target->SetSprite(defaultSprite);
    target->SetMaterial(defaultMaterial);
    std::string location = spritePath + "/" + spriteName;
    if (spriteName.find(".png") == std::string::npos) location += ".png";
    StartRoutine(&AsyncSpriteLoader::Load, this, generation, std::move(location));
}

// Parameters are taken by value because the coroutine can outlive the Refresh call that started
// it.
plat::Task<> AsyncSpriteLoader::Load(uint64_t generation, std::string location) {
    auto package = plat::AssetPackages::DefaultPackage();
    if (!package) co_return;
    auto handle = package->LoadAsync(location);
    co_await plat::WaitFor(handle);
    if (generation != generation_ || !target) co_return;  // the name changed meanwhile: not ours to show
    if (handle->Succeeded()) target->SetSprite(handle->Asset());
}

}  // namespace ore

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "world/GamePlayManager.hpp"
#include "world/GameTouch.hpp"
#include "world/WorldComponents.hpp"

namespace ore {

void RegisterGameSceneComponents() {
    // What the units' templates look like (their pictures).
    plat::ComponentRegistry::Register<plat::SpriteRenderer>("SpriteRenderer");
    plat::ComponentRegistry::Register<GamePlayManager>("GamePlayManager");
    plat::ComponentRegistry::Register<GameTouch>("GameTouch");
}

}  // namespace ore

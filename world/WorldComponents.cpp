#include "world/WorldComponents.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "world/CameraOrthographicSize.hpp"
#include "world/GamePlayManager.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneLoader.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldLayers.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"

namespace ore {

void RegisterWorldComponents() {
    WorldLayers::Define();
    // What the units' templates look like (their pictures).
    plat::ComponentRegistry::Register<plat::SpriteRenderer>("SpriteRenderer");
    // Unit templates carry colliders and the frame driver besides the world's own components.
    plat::RegisterPhysicsComponents();
    RegisterCoreComponents();
    plat::ComponentRegistry::Register<UnitFeedbacks>("UnitFeedbacks");
    plat::ComponentRegistry::Register<SceneGrid>("SceneGrid");
    plat::ComponentRegistry::Register<GamePlayManager>("GamePlayManager");
    plat::ComponentRegistry::Register<CoinsForge>("CoinsForge");
    plat::ComponentRegistry::Register<BaseMineshaft>("BaseMineshaft");
    plat::ComponentRegistry::Register<CameraOrthographicSize>("CameraOrthographicSize");
    plat::ComponentRegistry::Register<SceneLoader>("SceneLoader");
    plat::ComponentRegistry::Register<MineGroundView>("MineGroundView");
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
}

}  // namespace ore

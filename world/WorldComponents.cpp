#include "world/WorldComponents.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/anim/AnimComponents.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "world/CameraOrthographicSize.hpp"
#include "world/LootDispatcher.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneLoader.hpp"
#include "world/SceneSaver.hpp"
#include "world/Summoner.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldLayers.hpp"
#include "world/buildings/BaseCannon.hpp"
#include "world/pickups/Barrel.hpp"
#include "world/pickups/DropChest.hpp"
#include "world/pickups/DropCoin.hpp"
#include "world/pickups/DropElexir.hpp"
#include "world/pickups/DropRuby.hpp"

namespace ore {

void RegisterWorldComponents() {
    WorldLayers::Define();
    // Unit templates carry colliders, the frame driver and feedback players besides the world's own components.
    plat::RegisterPhysicsComponents();
    plat::RegisterAnimComponents();
    RegisterCoreComponents();
    plat::ComponentRegistry::Register<UnitFeedbacks>("UnitFeedbacks");
    plat::ComponentRegistry::Register<SceneGrid>("SceneGrid");
    plat::ComponentRegistry::Register<CameraOrthographicSize>("CameraOrthographicSize");
    plat::ComponentRegistry::Register<SceneLoader>("SceneLoader");
    plat::ComponentRegistry::Register<MineGroundView>("MineGroundView");
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
    plat::ComponentRegistry::Register<SceneSaver>("SceneSaver");
    plat::ComponentRegistry::Register<Summoner>("Summoner");
    plat::ComponentRegistry::Register<LootDispatcher>("LootDispatcher");
    plat::ComponentRegistry::Register<DropCoin>("DropCoin");
    plat::ComponentRegistry::Register<DropElexir>("DropElexir");
    plat::ComponentRegistry::Register<DropRuby>("DropRuby");
    plat::ComponentRegistry::Register<DropChest>("DropChest");
    plat::ComponentRegistry::Register<Barrel>("Barrel");
    plat::ComponentRegistry::Register<BaseCannon>("BaseCannon");
    plat::ComponentRegistry::Register<JetCannon>("JetCannon");
}

}  // namespace ore

/*
 * Makes the component types used by the world known to the component registry, each under a string
 * name. The layers are defined first, then the shared physics, core, animation, interface and
 * widget sets are registered, and the world's own types follow one by one. A new world component
 * needs its header included above and a line in this list, or a group call that covers it.
 */
#include "world/WorldComponents.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/anim/AnimComponents.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UIComponents.hpp"
#include "ui/widgets/WidgetComponents.hpp"
#include "world/CameraOrthographicSize.hpp"
#include "world/Director.hpp"
#include "world/LootDispatcher.hpp"
#include "world/Merger.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneLoader.hpp"
#include "world/SceneSaver.hpp"
#include "world/Summoner.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldLayers.hpp"
#include "world/buildings/BaseCannon.hpp"
#include "world/buildings/BaseForge.hpp"
#include "world/buildings/BaseMineshaft.hpp"
#include "world/pickups/Barrel.hpp"
#include "world/pickups/DropChest.hpp"
#include "world/pickups/DropCoin.hpp"
#include "world/pickups/DropElexir.hpp"
#include "world/pickups/DropRuby.hpp"
#include "world/units/BaseChest.hpp"
#include "world/units/BaseMineGate.hpp"
#include "world/units/BaseMinerUnit.hpp"
#include "world/units/BaseMineral.hpp"
#include "world/units/BaseMineshaftStone.hpp"

namespace ore {

void RegisterWorldComponents() {
    // SceneSaver and Summoner take their default masks from WorldLayers when an instance is
    // constructed, so the layers are set up before any type is registered.
    WorldLayers::Define();
    // Unit templates carry colliders, the frame driver, animators and effect players, and world-space widgets
    // (the coin buildings' on canvases of their own) besides the world's own components.
    plat::RegisterPhysicsComponents();
    RegisterCoreComponents();
    plat::RegisterAnimComponents();
    plat::RegisterUIComponents();
    RegisterWidgetComponents();
    // The string is a separate key from the C++ class name. Renaming the class leaves it intact,
    // while changing the string means a lookup under the old name no longer finds the type.
    plat::ComponentRegistry::Register<UnitFeedbacks>("UnitFeedbacks");
    plat::ComponentRegistry::Register<SceneGrid>("SceneGrid");
    RegisterGameSceneComponents();
    plat::ComponentRegistry::Register<CameraOrthographicSize>("CameraOrthographicSize");
    plat::ComponentRegistry::Register<SceneLoader>("SceneLoader");
    plat::ComponentRegistry::Register<MineGroundView>("MineGroundView");
    // UnitFeedbacks refers to these relays through _AnimBindings, so a unit that plays feedbacks
    // from clip events needs both types registered.
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
    plat::ComponentRegistry::Register<BaseMinerUnit>("BaseMinerUnit");
    plat::ComponentRegistry::Register<SimpleOre>("SimpleOre");
    plat::ComponentRegistry::Register<SimpleMineStone>("SimpleMineStone");
    plat::ComponentRegistry::Register<BaseChest>("BaseChest");
    plat::ComponentRegistry::Register<SimpleMineGate>("SimpleMineGate");
    plat::ComponentRegistry::Register<Merger>("Merger");
    plat::ComponentRegistry::Register<Director>("Director");
    // This type and Summoner also describe their tunable fields by string in DescribeFields, so
    // those names need the same care as the ones here.
    plat::ComponentRegistry::Register<SceneSaver>("SceneSaver");
    plat::ComponentRegistry::Register<Summoner>("Summoner");
    plat::ComponentRegistry::Register<LootDispatcher>("LootDispatcher");
    // Summoner fills a placed item only through the BasePickUpUnit it finds on the clone; an
    // object without one is still placed, but gets no key, number or coordinates.
    plat::ComponentRegistry::Register<DropCoin>("DropCoin");
    plat::ComponentRegistry::Register<DropElexir>("DropElexir");
    plat::ComponentRegistry::Register<DropRuby>("DropRuby");
    plat::ComponentRegistry::Register<DropChest>("DropChest");
    plat::ComponentRegistry::Register<Barrel>("Barrel");
    plat::ComponentRegistry::Register<BaseCannon>("BaseCannon");
    plat::ComponentRegistry::Register<JetCannon>("JetCannon");
    plat::ComponentRegistry::Register<CoinsForge>("CoinsForge");
    plat::ComponentRegistry::Register<BaseMineshaft>("BaseMineshaft");
}

}  // namespace ore

#include "world/WorldComponents.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/anim/AnimComponents.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/widgets/WidgetComponents.hpp"
#include "world/CameraOrthographicSize.hpp"
#include "world/Director.hpp"
#include "world/Merger.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneLoader.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldLayers.hpp"
#include "world/units/BaseMinerUnit.hpp"
#include "world/units/BaseMineral.hpp"
#include "world/units/BaseMineshaftStone.hpp"

namespace ore {

void RegisterWorldComponents() {
    WorldLayers::Define();
    // Unit templates carry colliders, the frame driver, animators and effect players, and world-space widgets
    // besides the world's own components.
    plat::RegisterPhysicsComponents();
    RegisterCoreComponents();
    plat::RegisterAnimComponents();
    RegisterWidgetComponents();
    plat::ComponentRegistry::Register<UnitFeedbacks>("UnitFeedbacks");
    plat::ComponentRegistry::Register<SceneGrid>("SceneGrid");
    RegisterGameSceneComponents();
    plat::ComponentRegistry::Register<CameraOrthographicSize>("CameraOrthographicSize");
    plat::ComponentRegistry::Register<SceneLoader>("SceneLoader");
    plat::ComponentRegistry::Register<MineGroundView>("MineGroundView");
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
    plat::ComponentRegistry::Register<BaseMinerUnit>("BaseMinerUnit");
    plat::ComponentRegistry::Register<SimpleOre>("SimpleOre");
    plat::ComponentRegistry::Register<SimpleMineStone>("SimpleMineStone");
    plat::ComponentRegistry::Register<Merger>("Merger");
    plat::ComponentRegistry::Register<Director>("Director");
}

}  // namespace ore

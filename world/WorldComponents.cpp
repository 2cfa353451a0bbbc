#include "world/WorldComponents.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "world/CameraOrthographicSize.hpp"
#include "world/MineGroundView.hpp"
#include "world/SceneGrid.hpp"
#include "world/SceneLoader.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldLayers.hpp"

namespace ore {

void RegisterWorldComponents() {
    WorldLayers::Define();
    // Unit templates carry colliders and the frame driver besides the world's own components.
    plat::RegisterPhysicsComponents();
    RegisterCoreComponents();
    plat::ComponentRegistry::Register<UnitFeedbacks>("UnitFeedbacks");
    plat::ComponentRegistry::Register<SceneGrid>("SceneGrid");
    RegisterGameSceneComponents();
    plat::ComponentRegistry::Register<CameraOrthographicSize>("CameraOrthographicSize");
    plat::ComponentRegistry::Register<SceneLoader>("SceneLoader");
    plat::ComponentRegistry::Register<MineGroundView>("MineGroundView");
    plat::ComponentRegistry::Register<UnitAnimEvent>("UnitAnimEvent");
}

}  // namespace ore

#include "state/commands/SceneGridService.hpp"

#include <utility>

namespace ore {

namespace {
std::shared_ptr<ISceneGridService>& Slot() {
    static std::shared_ptr<ISceneGridService> grid;
    return grid;
}
}  // namespace

std::shared_ptr<ISceneGridService> SceneGridService::Current() { return Slot(); }
void SceneGridService::Set(std::shared_ptr<ISceneGridService> grid) { Slot() = std::move(grid); }

}  // namespace ore

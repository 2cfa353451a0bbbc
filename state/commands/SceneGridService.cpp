/*
 * Holds the one shared grid in a function-local slot, and settles gains still in flight when a
 * registered grid is replaced by null.
 */
#include "state/commands/SceneGridService.hpp"

#include <utility>

#include "platform/core/TestResets.hpp"
#include "state/commands/PendingGains.hpp"

namespace ore {

namespace {
std::shared_ptr<ISceneGridService>& Slot() {
    static std::shared_ptr<ISceneGridService> grid;
    return grid;
}
}  // namespace

std::shared_ptr<ISceneGridService> SceneGridService::Current() {
    return Slot();
}
void SceneGridService::Set(std::shared_ptr<ISceneGridService> grid) {
    // Read before the slot is overwritten; clearing an already empty slot, or swapping one grid
    // for another, settles nothing.
    const bool unloading = Slot() && !grid;
    Slot() = std::move(grid);
    if (unloading) PendingGains::SettleAll();  // the scene goes: gains still flying land now
}

void SceneGridService::ResetForTests() {
    Slot() = nullptr;
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::SceneGridService::ResetForTests);
}  // namespace

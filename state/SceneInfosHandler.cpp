/*
 * Turns cell coordinates into text keys and forwards reads and writes to the shared SceneGridRepo,
 * keeping no state of its own. Passing instantSave adds a repository save right after the change;
 * a caller with many edits can pass false and finish with one SaveInfo.
 */
#include "state/SceneInfosHandler.hpp"

#include <fmt/format.h>

#include "state/DictRepositories.hpp"

namespace ore {

std::string SceneInfosHandler::CellKey(const glm::ivec3& c) {
    // Cell (2, 5, 3) gives "2_5,3". Saved cells are found by this text, so a new format would lose
    // them.
    return fmt::format("{}_{},{}", c.x, c.y, c.z);
}

std::shared_ptr<SceneGridInfo> SceneInfosHandler::GetInfoAt(const glm::ivec3& coords) {
    return SceneGridRepo::Instance().GetIfContains(CellKey(coords), nullptr);
}

bool SceneInfosHandler::ContainsInfoAt(const glm::ivec3& coords) {
    return SceneGridRepo::Instance().Contains(CellKey(coords));
}

void SceneInfosHandler::SetInfoAt(const glm::ivec3& coords, std::shared_ptr<SceneGridInfo> info,
                                  bool instantSave) {
    auto& repo = SceneGridRepo::Instance();
    repo.Set(CellKey(coords), std::move(info));
    if (instantSave) repo.Save();
}

void SceneInfosHandler::RemoveInfoAt(const glm::ivec3& coords, bool instantSave) {
    auto& repo = SceneGridRepo::Instance();
    repo.Remove(CellKey(coords));
    if (instantSave) repo.Save();
}

void SceneInfosHandler::SaveInfo() {
    SceneGridRepo::Instance().Save();
}

void SceneInfosHandler::Clear() {
    auto& repo = SceneGridRepo::Instance();
    repo.ClearAll();
    repo.Save();
}

}  // namespace ore

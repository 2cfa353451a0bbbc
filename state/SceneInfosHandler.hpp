#pragma once
// The saved content of grid cells in SceneGridRepo, addressed by (segment, row, column): the cell key is
// "{segment}_{row},{column}". GetInfoAt gives nullptr both for a cell saved as empty and for one never saved;
// ContainsInfoAt tells them apart. Records are shared with the repository. Process-wide; main thread only.
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class SceneInfosHandler final : public Singleton<SceneInfosHandler> {
public:
    static std::string CellKey(const glm::ivec3& coords);

    std::shared_ptr<SceneGridInfo> GetInfoAt(const glm::ivec3& coords);
    bool ContainsInfoAt(const glm::ivec3& coords);
    // nullptr stores an empty cell.
    void SetInfoAt(const glm::ivec3& coords, std::shared_ptr<SceneGridInfo> info, bool instantSave);
    void RemoveInfoAt(const glm::ivec3& coords, bool instantSave);
    void SaveInfo();
    void Clear();

    static void ResetForTests() { DestroyInstance(); }
};

}  // namespace ore

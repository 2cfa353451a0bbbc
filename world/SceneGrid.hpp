#pragma once
// SceneGrid: the cell model of the loaded level and the scene tree its units live in. The scene controller
// owns it (a component of the game scene) and drives it: SetUp(level, segment), then Load(level asset); after
// Clear a new level loads the same way. The other world components receive it through UseService; the state's
// commands reach it through AsService.
//
// Load builds, under the grid's object, one node "[Segment_<i>]" per segment (local z = its Offset) with the
// children "[Templates]" (scenery), "[Blocks]" (minables, buildings, obstacles; its position is the origin of
// the cell layout), "[PickUps]" (items and barrels), "[Characters]" (miners) and "[Grids]" (cell markers).
// Every non-empty cell string gives a cell: its centre on the ground plane (rows centred on [Blocks] along x,
// rows spaced along z), its coordinates (segment, row, column) and whether it is available — the level has a
// string there and the model's grid kept a key for it. The saved record of each available cell is brought
// back into the unit class its type names (Restore below). Segment switches do not rebuild anything: SetUp
// moves the current segment and RelocateObjectFromTo carries units over.
//
// Restoring a record: its template comes from UnitTemplates by the record's key (a missing template is logged
// and the cell stays empty); buildings (100..200) go under [Blocks] and get UseService(grid) then
// Initialize(record, layout entry); miners (5) under [Characters] with Initialize(miner row, zero, false)
// then Appear(false); items (7..11) under [PickUps] with Initialize(record); anything else under [Blocks],
// and when its Id is positive, a minable gets Initialize(MineralData, record, grid). A layout entry or miner
// row that is missing stops the load with the table's missing-key error.
//
// The spatial queries (nearest and free cells, droppable, barrel cell, overlaps, footprint rings, visibility)
// are in SceneGridQueries.cpp (those that read only the cell table) and SceneGridProbes.cpp (those that probe
// the physics scene, with the autosave's unit list and relocation); probes are sphere overlaps of radius 0.4
// at cell centres, trigger volumes included.
// Main thread only.
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/ValueRecords.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SavedRecords.hpp"
#include "state/commands/SceneGridService.hpp"
#include "world/IComponentService.hpp"
#include "world/LevelData.hpp"

namespace plat {
class Collider;
class GameObject;
class Transform;
}  // namespace plat

namespace ore {

class SceneGrid : public plat::Component, public IComponentService, public RuntimeAppAccess {
public:
    // The child index of a node under a segment node ("[Grids]" is index 4).
    enum class SegmentNode { Templates = 0, Blocks = 1, PickUps = 2, Characters = 3 };

    struct Cell {
        glm::vec3 center{0.0f};
        glm::ivec3 coords{0};  // (segment, row, column)
        bool available = false;
    };
    using CellRows = std::vector<std::vector<Cell>>;  // [row][column]

    // Configured on the scene.
    bool debugMode = false;                 // log and mark empty cells while loading
    int barrierLayers = 1;                  // what blocks a cell
    int minerLayers = 1;                    // what counts as a miner
    int relocatableLayers = 1;              // what a segment switch may move
    glm::vec2 visibleOffset{0.05f, 0.95f};  // the band of viewport heights counted as visible

    static void DescribeFields(plat::FieldList<SceneGrid>& f) {
        f.Field("debugMode", &SceneGrid::debugMode)
            .Field("barrierLayers", &SceneGrid::barrierLayers)
            .Field("minerLayers", &SceneGrid::minerLayers)
            .Field("relocatableLayers", &SceneGrid::relocatableLayers)
            .Field("visibleOffset", &SceneGrid::visibleOffset);
    }

    // --- level data and scene tree ---
    void OnSetUpBuilding(const Messages::BuildingSetUpMsg& msg);
    // Child `n` of segment node `s` (`s` < 0: the current segment); nullptr for a segment the level lacks.
    plat::Transform* FindNodeBySegment(SegmentNode n, int s) const;
    // The centre of a cell; the zero vector for coordinates outside the table.
    glm::vec3 FindSegmentGridPos(const glm::ivec3& coords) const;
    // Whether the table has a cell at the coordinates (available or not).
    bool HasCell(const glm::ivec3& coords) const;
    // Every available cell with the unit found on it, for the autosave: empty cells first (scan order), then
    // one entry per found object at the first cell that found it.
    std::vector<std::pair<glm::ivec3, plat::GameObject*>> FindAllSceneUnits(int mask);
    void RelocateObjectFromTo(const std::vector<glm::ivec3>& before, const std::vector<glm::ivec3>& after,
                              const std::vector<LevelUnitType>& types);
    float GetCameraZOffsetOfSegment(int i) const;
    plat::GameObject* CreateBuilding(const std::string& key, const glm::ivec3& coords);
    SceneGrid* Load(const LevelData* target);
    SceneGrid* SetUp(int lv, int segment);
    void Clear();
    IComponentService* UseService(IComponentService* service) override;

    // --- queries (SceneGridQueries.cpp, SceneGridProbes.cpp) ---
    bool IsWorldPositionVisible(const glm::vec3& point) const;
    std::pair<bool, glm::vec3> FindGridCellAvailableCenter(const glm::vec3& origin, int mask,
                                                           bool useMaxAvailableDist = false,
                                                           float maxAvailableDist = 0.0f);
    BarrelDropInfo FindBarrelDropInfo();
    BarrelDropInfo FindBarrelPlacementAvailableCenter(int mask);
    int FindBarrelPlacementAvailableCenterCnt(int mask);
    glm::vec3 FindGridCellCenter(const glm::vec3& origin) const;
    glm::ivec3 FindGridCellCenterCoords(const glm::vec3& origin) const;
    bool CheckDroppable(const glm::vec3& origin, int mask);
    bool FindOverlap(glm::vec3 origin, int mask, plat::GameObject*& overlap,
                     const plat::GameObject* self = nullptr, bool remapCenter = false);
    bool FindCrossOverlap(glm::vec3 origin, int mask, std::vector<plat::Collider*>& colliders,
                          const plat::GameObject* self = nullptr, bool remapCenter = false);
    bool FindSegmentOverlaps(glm::vec3 origin, int mask, std::vector<plat::Collider*>& colliders,
                             const plat::GameObject* self = nullptr, bool remapCenter = false);
    bool FindBoundingBoxCoords(const glm::ivec3& center, int width, int height,
                               std::vector<plat::Collider*>& colliders);
    // A unit set aside from the physics scene for a while (a miner in hand or on its way to a cell, a picked
    // barrel about to open) keeps the cell nearest to `position`: until the unit is gone or one of its
    // colliders is on again, that cell reads as taken to every free-cell query whose mask holds the unit's
    // layer, so nothing else is placed or dropped where it will stand. A unit keeps one cell: a new claim
    // replaces its last one.
    void ClaimCell(const glm::vec3& position, plat::GameObject* unit);
    // (footprint cells, ring cells), each a list of (row, column) in insertion order without repeats.
    static std::pair<std::vector<glm::ivec2>, std::vector<glm::ivec2>> CalculateCurrentAndPerimeterCells(
        const glm::ivec3& center, int width, int height);

    // --- state ---
    const LevelData& current() const { return current_; }
    int CurrentLv() const { return m_CurrLv; }
    int CurrentSegmentIndex() const { return m_CurrSegmentIndex; }
    const std::vector<CellRows>& Cells() const { return m_SegmentGridPos; }
    // The grid as the state's commands see it (free cells for barrels, nearest cell); holds the grid weakly,
    // so it answers "no free cell" and (0, 0, 0) once the grid is gone.
    std::shared_ptr<ISceneGridService> AsService();

protected:
    void Awake() override;

private:
    // The unit saved on a cell, brought back into its class.
    void Restore(const std::shared_ptr<SceneGridInfo>& sInfo, const glm::vec3& center, int segment);
    const LevelUnitInfo& LevelUnitEntry(int32_t unitId) const;
    // The colliders within `radius` of `center` on `mask`, trigger volumes included, in creation order.
    static std::vector<plat::Collider*> Probe(const glm::vec3& center, float radius, int mask);
    // Whether the probe at the cell centre finds nothing on `mask` and no unit set aside claims the cell.
    bool IsFree(const Cell& cell, int mask);
    bool IsClaimed(const Cell& cell, int mask);
    // Searched segments: 0 to the current one, never more than the level has.
    int SearchedSegments() const;

    LevelData current_;
    std::vector<CellRows> m_SegmentGridPos;
    std::vector<plat::Ref<plat::GameObject>> segmentNodes_;
    int m_CurrLv = 0;
    int m_CurrSegmentIndex = 0;
    plat::Registration setUpRegistration_;
    struct Claim {
        glm::ivec3 coords;
        plat::Ref<plat::GameObject> unit;
    };
    std::vector<Claim> claims_;
};

}  // namespace ore

// The grid's operations that probe the physics scene: the autosave's unit list, segment-switch relocation and
// the queries for free cells, overlaps and footprint rings. A probe is a sphere overlap of radius 0.4 at a
// cell centre on the given layer mask, trigger volumes included; a cell is free when its probe finds nothing
// and no unit set aside from the physics scene (held, on its way, a picked barrel) claims it (ClaimCell).
// Every query is a linear scan of the cell table with at most one probe per cell; nothing is cached between
// calls.
#include <algorithm>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/TypeHandler.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/IMinerUnit.hpp"
#include "world/units/IRelocatableUnit.hpp"

namespace ore {

namespace {

constexpr float kProbeRadius = 0.4f;
constexpr float kSegmentRadius = 10.0f;
// An exclusive limit: CheckDroppable refuses a cell exactly 0.5 away.
constexpr float kDropDistance = 0.5f;

// Drops the height so that a point held above the board is measured from the ground beneath it:
// (1, 3, 2) becomes (1, 0, 2).
glm::vec3 Ground(glm::vec3 p) {
    p.y = 0.0f;
    return p;
}
std::string Triple(const glm::ivec3& c) {
    return fmt::format("({}, {}, {})", c.x, c.y, c.z);
}
std::string Point(const glm::vec3& p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

// The commands' view of the grid; the grid may go first.
class GridLink final : public ISceneGridService {
public:
    explicit GridLink(SceneGrid* grid) : grid_(grid) {}
    BarrelDropInfo FindBarrelDropInfo() override {
        // The reference is resolved on each call and not kept as a raw pointer, because the grid
        // may be destroyed between two calls.
        SceneGrid* g = grid_.Get();
        return g ? g->FindBarrelDropInfo() : BarrelDropInfo{};
    }
    glm::ivec3 FindGridCellCenterCoords(const glm::vec3& position) override {
        SceneGrid* g = grid_.Get();
        return g ? g->FindGridCellCenterCoords(position) : glm::ivec3(0);
    }
    void ClaimCell(const glm::vec3& position, plat::GameObject* unit) override {
        // Without a grid there is no cell to hold, so the claim is dropped silently.
        if (SceneGrid* g = grid_.Get()) g->ClaimCell(position, unit);
    }

private:
    plat::Ref<SceneGrid> grid_;
};

// Compares the object that directly carries the collider, so colliders on children of self stay in
// the list.
void RemoveOwnedBy(std::vector<plat::Collider*>& colliders, const plat::GameObject* self) {
    std::erase_if(colliders, [self](plat::Collider* c) { return c->gameObject() == self; });
}

}  // namespace

// Each call makes a new link, and holding one does not keep the grid alive.
std::shared_ptr<ISceneGridService> SceneGrid::AsService() {
    return std::make_shared<GridLink>(this);
}

std::vector<plat::Collider*> SceneGrid::Probe(const glm::vec3& center, float radius, int mask) {
    return plat::Physics::OverlapSphere(center, radius, mask, plat::TriggerPolicy::Include);
}

// The claim check runs only when the probe finds nothing. Both use the same mask, so a claim by a
// unit on a layer the caller ignores does not block the cell.
bool SceneGrid::IsFree(const Cell& cell, int mask) {
    return Probe(cell.center, kProbeRadius, mask).empty() && !IsClaimed(cell, mask);
}

void SceneGrid::ClaimCell(const glm::vec3& position, plat::GameObject* unit) {
    if (!unit) return;
    // Removing the unit's earlier claim keeps it to one cell. Claims whose unit is gone compare as
    // null here and stay until IsClaimed drops them.
    std::erase_if(claims_, [unit](const Claim& c) { return c.unit.Get() == unit; });
    // The cell is worked out now and stored as coordinates, so the claim does not follow the unit
    // if it moves afterwards.
    claims_.push_back({FindGridCellCenterCoords(position), unit});
}

// Also the place where claims expire: a call first removes lapsed claims for the whole grid, not
// just for this cell. A unit with no collider at all never counts as back in the scene, so its
// claim lasts until the unit is gone, claims again or the grid is cleared.
bool SceneGrid::IsClaimed(const Cell& cell, int mask) {
    // A claim lapses once its unit is gone or stands in the physics scene again (its collider answers then).
    std::erase_if(claims_, [](const Claim& c) {
        const plat::GameObject* g = c.unit.Get();
        if (!g || g->IsDestroyed()) return true;
        const auto colliders = g->GetComponentsInChildren<plat::Collider>(true);
        return std::any_of(colliders.begin(), colliders.end(),
                           [](plat::Collider* k) { return k->enabled(); });
    });
    return std::any_of(claims_.begin(), claims_.end(), [&](const Claim& c) {
        // The unit can be dereferenced without a check because the pass above has removed claims
        // whose unit is gone. The mask has one bit per layer: a unit on layer 3 has bit 8, so
        // masks 8 and 12 see its claim and mask 4 does not.
        return c.coords == cell.coords && (mask & (1 << c.unit.Get()->layer())) != 0;
    });
}

// Scans the available cells of all segments, not just those up to the current one. Claims are not
// consulted, so a cell whose unit has been set aside is listed as empty.
std::vector<std::pair<glm::ivec3, plat::GameObject*>> SceneGrid::FindAllSceneUnits(int mask) {
    std::vector<std::pair<glm::ivec3, plat::GameObject*>> result;
    std::vector<std::pair<plat::GameObject*, glm::ivec3>> found;  // in the order the objects were first found
    for (const CellRows& rows : m_SegmentGridPos) {
        for (const auto& row : rows) {
            for (const Cell& cell : row) {
                if (!cell.available) continue;
                const auto colliders = Probe(cell.center, kProbeRadius, mask);
                if (colliders.empty()) {
                    result.emplace_back(cell.coords, nullptr);
                    continue;
                }
                // The first collider decides which object the cell reports, even when the probe
                // finds several.
                plat::GameObject* unit = colliders.front()->gameObject();
                // Two colliders of the same object also count as an overlap. The cell is logged
                // and marked but still yields its one unit. The marker is a child of the grid's
                // object, so Clear removes it.
                if (colliders.size() > 1) {
                    std::string names;
                    for (const plat::Collider* c : colliders) {
                        if (!names.empty()) names += ",";
                        names += c->gameObject()->name();
                    }
                    plat::Log::Error("检索异常，{}存在多个重叠的碰撞体 {}", Triple(cell.coords), names);
                    plat::GameObject* marker =
                        plat::GameObject::Create(fmt::format("Debug_{}", Triple(cell.coords)), gameObject());
                    marker->transform()->SetPosition(cell.center);
                }
                auto it = std::find_if(found.begin(), found.end(),
                                       [unit](const auto& e) { return e.first == unit; });
                if (it == found.end()) {
                    found.emplace_back(unit, cell.coords);
                } else if (cell.coords.y < it->second.y && cell.coords.z < it->second.z) {
                    it->second = cell.coords;
                }
            }
        }
    }
    // A wide unit gets one entry and its other cells get none: one covering (0, 1, 1) and (0, 1,
    // 2) is listed at the first, and the second is missing from the result, not reported as empty.
    for (const auto& [unit, coords] : found) result.emplace_back(coords, unit);
    return result;
}

// The three lists are parallel, and entry k describes one unit. A bad entry is logged and skipped
// without stopping the rest. The target cell has to exist, but it is not tested for being
// available or free.
void SceneGrid::RelocateObjectFromTo(const std::vector<glm::ivec3>& before,
                                     const std::vector<glm::ivec3>& after,
                                     const std::vector<LevelUnitType>& types) {
    // Lists of unequal length are cut to the shortest, so surplus entries are ignored.
    const size_t n = std::min({before.size(), after.size(), types.size()});
    for (size_t k = 0; k < n; ++k) {
        const glm::ivec3 a = before[k], b = after[k];
        const LevelUnitType t = types[k];
        if (t == LevelUnitType::Bomb) continue;  // a bomb places nothing: there is no object to carry
        const glm::vec3 from = FindSegmentGridPos(a);
        // HasCell must come first, because the table is then indexed without bounds checks.
        const bool fromOk = HasCell(a) && m_SegmentGridPos[a.x][a.y][a.z].available;
        if (!fromOk || !HasCell(b)) {
            plat::Log::Error("重定向时出现异常数据: {} {} {} 无效坐标", Triple(a), Triple(b), Point(from));
            continue;
        }
        const auto colliders = Probe(from, kProbeRadius, relocatableLayers);
        // Exactly one collider is required: with none there is nothing to carry, and with several
        // it is unclear which object the entry means.
        if (colliders.size() != 1) {
            plat::Log::Error("重定向时出现异常数据: {} {} {} 发现碰撞体{}", Triple(a), Triple(b), Point(from),
                             colliders.size());
            continue;
        }
        plat::Transform* node = nullptr;
        if (TypeHandler::IsPickUps(t)) {
            node = FindNodeBySegment(SegmentNode::PickUps, b.x);
        } else if (TypeHandler::IsBuilding(t)) {
            node = FindNodeBySegment(SegmentNode::Blocks, b.x);
        } else if (t == LevelUnitType::Zombie) {
            // Carried miners go with the model: into the new segment, where they wait idle.
            node = FindNodeBySegment(SegmentNode::Characters, b.x);
        } else {
            plat::Log::Error("重定向时出现异常数据: {} {} 异常类型{}", Triple(a), Triple(b),
                             static_cast<int>(t));
            // An unexpected type is reported but still carried over, under [Blocks], so the object
            // does not stay behind in the old segment.
            node = FindNodeBySegment(SegmentNode::Blocks, b.x);
        }
        plat::GameObject* unit = colliders.front()->gameObject();
        // Reparenting with true keeps the world position; the move to the new centre is the
        // separate step below.
        unit->transform()->SetParent(node, true);
        const glm::vec3 to = FindSegmentGridPos(b);
        unit->transform()->SetPosition(to);
        // Told after the transform has moved, so the unit's own handling starts from its final
        // parent and position.
        if (auto* relocatable = unit->GetComponent<IRelocatableUnit>()) relocatable->Relocate(to, b);
        if (t == LevelUnitType::Zombie) {
            if (auto* miner = unit->GetComponent<IMinerUnit>()) miner->Idle();
        }
    }
}

// Finds the nearest free cell in the segments up to the current one. The vector is zero when
// nothing is found, so the flag has to be read first.
std::pair<bool, glm::vec3> SceneGrid::FindGridCellAvailableCenter(const glm::vec3& origin, int mask,
                                                                  bool useMaxAvailableDist,
                                                                  float maxAvailableDist) {
    const glm::vec3 g = Ground(origin);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    glm::vec3 result(0.0f);
    for (int s = 0; s < SearchedSegments(); ++s) {
        for (const auto& row : m_SegmentGridPos[static_cast<size_t>(s)]) {
            for (const Cell& cell : row) {
                if (!cell.available) continue;
                const float d = glm::distance(g, cell.center);
                // The limit is inclusive: a cell exactly maxAvailableDist away still qualifies.
                if (useMaxAvailableDist && d > maxAvailableDist) continue;
                // The cheap distance test spares a physics probe. With free cells at distances 2,
                // 1 and 1.5 in scan order, the third is not probed. At equal distance the later
                // free cell wins.
                if (d > best || !IsFree(cell, mask)) continue;
                best = d;
                result = cell.center;
                found = true;
            }
        }
    }
    return {found, result};
}

BarrelDropInfo SceneGrid::FindBarrelDropInfo() {
    return FindBarrelPlacementAvailableCenter(barrierLayers);
}

// Looks in the current segment alone and takes the first free cell in scan order, not the nearest.
// A segment outside the table gives a default result; a full one gives false together with its
// first cell.
BarrelDropInfo SceneGrid::FindBarrelPlacementAvailableCenter(int mask) {
    const int s = m_CurrSegmentIndex;
    if (s < 0 || s >= static_cast<int>(m_SegmentGridPos.size())) return {};
    const CellRows& rows = m_SegmentGridPos[static_cast<size_t>(s)];
    // Serpentine: even rows from the last column down, odd rows from the first column up.
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            // With three columns, row 0 is tried as 2, 1, 0 and row 1 as 0, 1, 2, so the walk
            // continues from the side where the previous row ended.
            const Cell& cell = r % 2 == 0 ? row[row.size() - 1 - i] : row[i];
            if (cell.available && IsFree(cell, mask)) return {true, Ground(cell.center), cell.coords};
        }
    }
    // These coordinates are a fallback and say nothing about the cell being free. If the segment
    // has no such cell, the position is the zero vector.
    return {false, Ground(FindSegmentGridPos({s, 0, 0})), glm::ivec3(s, 0, 0)};
}

// Applies the same test as the placement search but probes each available cell instead of stopping
// at the first free one, so it costs more when just one place is needed.
int SceneGrid::FindBarrelPlacementAvailableCenterCnt(int mask) {
    const int s = m_CurrSegmentIndex;
    if (s < 0 || s >= static_cast<int>(m_SegmentGridPos.size())) return 0;
    int count = 0;
    for (const auto& row : m_SegmentGridPos[static_cast<size_t>(s)]) {
        // Unavailable cells add 0 without being probed, as the && is settled before the
        // conditional picks 1 or 0.
        for (const Cell& cell : row) count += cell.available && IsFree(cell, mask) ? 1 : 0;
    }
    return count;
}

// Measures to the nearest free cell, not the nearest cell. If the cell 0.1 away is taken and the
// next free one is 0.9 away, best becomes 0.9 and the answer is false.
bool SceneGrid::CheckDroppable(const glm::vec3& origin, int mask) {
    const glm::vec3 g = Ground(origin);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int s = 0; s < SearchedSegments(); ++s) {
        for (const auto& row : m_SegmentGridPos[static_cast<size_t>(s)]) {
            for (const Cell& cell : row) {
                if (!cell.available) continue;
                const float d = glm::distance(g, cell.center);
                // Only a cell that could improve the answer is probed.
                if (d <= best && IsFree(cell, mask)) {
                    best = d;
                    found = true;
                }
            }
        }
    }
    return found && best < kDropDistance;
}

// The origin is a copy, so snapping it to a cell centre does not reach the caller. Overlap is
// written on every call and is null when nothing else is there. Claims play no part here.
bool SceneGrid::FindOverlap(glm::vec3 origin, int mask, plat::GameObject*& overlap,
                            const plat::GameObject* self, bool remapCenter) {
    if (remapCenter) origin = FindGridCellCenter(origin);
    auto colliders = Probe(origin, kProbeRadius, mask);
    // Self has to be removed before the first collider is read, or a unit standing on the spot
    // would find itself.
    if (self) RemoveOwnedBy(colliders, self);
    overlap = colliders.empty() ? nullptr : colliders.front()->gameObject();
    return !colliders.empty();
}

// Tests a plus shape on the ground: one flat box long in x and one long in z, both centred on the
// origin. The caller's list is replaced, not extended.
bool SceneGrid::FindCrossOverlap(glm::vec3 origin, int mask, std::vector<plat::Collider*>& colliders,
                                 const plat::GameObject* self, bool remapCenter) {
    if (remapCenter) origin = FindGridCellCenter(origin);
    const glm::vec3 g = Ground(origin);
    const glm::quat none(1, 0, 0, 0);
    colliders = plat::Physics::OverlapBox(g, {1.0f, 0.0f, 0.25f}, none, mask, plat::TriggerPolicy::Include);
    const auto second =
        plat::Physics::OverlapBox(g, {0.25f, 0.0f, 1.0f}, none, mask, plat::TriggerPolicy::Include);
    // The boxes overlap in the middle, so a collider there can appear twice; callers that count
    // should allow for it.
    colliders.insert(colliders.end(), second.begin(), second.end());
    if (self) {
        RemoveOwnedBy(colliders, self);
        return true;
    }
    return !colliders.empty();
}

bool SceneGrid::FindSegmentOverlaps(glm::vec3 origin, int mask, std::vector<plat::Collider*>& colliders,
                                    const plat::GameObject* self, bool remapCenter) {
    if (remapCenter) origin = FindGridCellCenter(origin);
    // This selects by distance from the origin, not by segment number, so colliders of a
    // neighbouring segment within the radius are included.
    colliders = Probe(origin, kSegmentRadius, mask);
    if (self) RemoveOwnedBy(colliders, self);
    return self != nullptr;
}

// Collects what stands on minerLayers around a footprint, with center given as (segment, row,
// column). The list is cleared before anything else, so a segment outside the table leaves it
// empty.
bool SceneGrid::FindBoundingBoxCoords(const glm::ivec3& center, int width, int height,
                                      std::vector<plat::Collider*>& colliders) {
    colliders.clear();
    const int s = center.x;
    if (s < 0 || s >= static_cast<int>(m_SegmentGridPos.size())) return false;
    const CellRows& rows = m_SegmentGridPos[static_cast<size_t>(s)];
    const auto [footprint, ring] = CalculateCurrentAndPerimeterCells(center, width, height);
    for (const glm::ivec2 rc : ring) {
        // The ring is computed without knowing the table, so at an edge it can name rows or
        // columns that do not exist; those are skipped. Here x is the row and y the column.
        if (rc.x < 0 || rc.y < 0 || rc.x >= static_cast<int>(rows.size())) continue;
        const auto& row = rows[static_cast<size_t>(rc.x)];
        if (rc.y >= static_cast<int>(row.size())) continue;
        const Cell& cell = row[static_cast<size_t>(rc.y)];
        if (!cell.available || std::find(footprint.begin(), footprint.end(), rc) != footprint.end()) continue;
        const auto found = Probe(cell.center, kProbeRadius, minerLayers);
        // One collider is taken per ring cell, so a miner reaching into two of them can be listed
        // twice, and a second miner on the same cell is not listed for it.
        if (!found.empty()) colliders.push_back(found.front());
    }
    return !colliders.empty();
}

}  // namespace ore

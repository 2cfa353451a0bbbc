/*
 * Builds a level's segment nodes and cell table and fills them with the saved units. SetUp has to
 * run before Load, because the layout lookups read m_CurrLv while records are being restored. Load
 * walks the segments, computes the cell centres and passes saved records to Restore; building
 * messages go through OnSetUpBuilding and CreateBuilding, which look up the same nodes and cells.
 * segmentNodes_ and m_SegmentGridPos are both indexed by segment number and must stay in step.
 * Clear destroys the nodes and empties both, whereas Load just forgets the old entries, so Clear
 * comes before a reload.
 */
#include "world/SceneGrid.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "config/ConfigError.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/TypeHandler.hpp"
#include "state/home/HomeModel.hpp"
#include "world/UnitTemplates.hpp"
#include "world/units/IBuildingUnit.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/IMinerUnit.hpp"
#include "world/units/IPickUpUnit.hpp"
#include "world/units/IRelocatableUnit.hpp"

namespace ore {

namespace {

// The order is a contract: children are fetched by index, so the first four must match SegmentNode
// and "[Grids]" must stay at index 4, which Load reads directly.
const char* const kNodeNames[] = {"[Templates]", "[Blocks]", "[PickUps]", "[Characters]", "[Grids]"};

std::string Triple(const glm::ivec3& c) {
    return fmt::format("({}, {}, {})", c.x, c.y, c.z);
}

// The position is set after parenting and in world space, since cell centres already include the
// segment's offset. The parent is dereferenced, so callers pass a node that exists.
plat::GameObject* InstantiateAt(const plat::Template& tpl, plat::Transform* parent,
                                const glm::vec3& position) {
    plat::InstantiateOptions options;
    options.parent = parent->gameObject();
    plat::GameObject* g = plat::Instantiate(tpl, options);
    g->transform()->SetPosition(position);
    return g;
}

}  // namespace

void SceneGrid::Awake() {
    setUpRegistration_ = plat::EventBus::Register<Messages::BuildingSetUpMsg>(
        [this](const Messages::BuildingSetUpMsg& m) { OnSetUpBuilding(m); });
    // The handler captures this, so the registration has to end with the component; otherwise a
    // later message would call into a destroyed grid.
    setUpRegistration_.UnregisterWhenDestroyed(*this);
}

// The grid is itself the service handed to units, so the argument is ignored.
IComponentService* SceneGrid::UseService(IComponentService*) {
    return this;
}

SceneGrid* SceneGrid::SetUp(int lv, int segment) {
    m_CurrLv = lv;
    m_CurrSegmentIndex = segment;
    return this;
}

// Gives the exclusive upper bound for segment loops. With three segments, index 1 gives 2
// (segments 0 and 1), and index 5 is cut to 3.
int SceneGrid::SearchedSegments() const {
    return std::min<int>(m_CurrSegmentIndex + 1, static_cast<int>(m_SegmentGridPos.size()));
}

// Depends on segmentNodes_ alone, so it already works for a segment whose cells Load has not yet
// stored. The result is also null when the segment's node is gone.
plat::Transform* SceneGrid::FindNodeBySegment(SegmentNode n, int s) const {
    if (s < 0) s = m_CurrSegmentIndex;
    if (s >= static_cast<int>(segmentNodes_.size())) return nullptr;
    plat::GameObject* node = segmentNodes_[static_cast<size_t>(s)].Get();
    return node ? node->transform()->GetChild(static_cast<int>(n)) : nullptr;
}

// Signs are tested before the casts, because a negative value would turn into a huge index. Rows
// may differ in length, so the column is checked against its own row.
bool SceneGrid::HasCell(const glm::ivec3& c) const {
    if (c.x < 0 || c.x >= static_cast<int>(m_SegmentGridPos.size())) return false;
    const CellRows& rows = m_SegmentGridPos[static_cast<size_t>(c.x)];
    if (c.y < 0 || c.y >= static_cast<int>(rows.size())) return false;
    return c.z >= 0 && c.z < static_cast<int>(rows[static_cast<size_t>(c.y)].size());
}

// The zero vector can also be a real position, so a caller that must tell the two apart asks
// HasCell, as CreateBuilding does.
glm::vec3 SceneGrid::FindSegmentGridPos(const glm::ivec3& c) const {
    // Fixed cells named by the rules may lie outside a small level: they have no centre.
    if (!HasCell(c)) return glm::vec3(0.0f);
    return m_SegmentGridPos[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)][static_cast<size_t>(c.z)]
        .center;
}

float SceneGrid::GetCameraZOffsetOfSegment(int i) const {
    return current_.Segments.at(static_cast<size_t>(i)).CameraZOffset();
}

const LevelUnitInfo& SceneGrid::LevelUnitEntry(int32_t unitId) const {
    // The level table is keyed one above m_CurrLv: level 0 here reads row 1.
    const auto& level = Benrow::Tables()->TbLevelUnit()->Get(m_CurrLv + 1);
    const LevelUnitInfo* unit = level->Info.Find(unitId);
    if (unit == nullptr) {
        throw ConfigError(
            ConfigErrorKind::MissingKey, std::string(TbLevelUnit::kSheetName), {},
            "level " + std::to_string(level->GameLv) + " has no unit " + std::to_string(unitId));
    }
    return *unit;
}

SceneGrid* SceneGrid::Load(const LevelData* target) {
    // The level is copied and Clear leaves it in place, so Load(nullptr) rebuilds from the last
    // one given.
    if (target) current_ = *target;
    m_SegmentGridPos.clear();
    segmentNodes_.clear();
    HomeModel& home = GetModel<HomeModel>();
    for (size_t i = 0; i < current_.Segments.size(); ++i) {
        const SegmentData& seg = current_.Segments[i];
        const int s = static_cast<int>(i);
        plat::GameObject* node = plat::GameObject::Create(fmt::format("[Segment_{}]", s), gameObject());
        node->transform()->SetLocalPosition({0.0f, 0.0f, seg.Offset()});
        // The node must be in segmentNodes_ before the lookups below, which find it there by
        // segment number.
        segmentNodes_.emplace_back(node);
        for (const char* name : kNodeNames) plat::GameObject::Create(name, node);
        plat::Transform* templates = FindNodeBySegment(SegmentNode::Templates, s);
        plat::Transform* blocks = FindNodeBySegment(SegmentNode::Blocks, s);
        plat::Transform* grids = node->transform()->GetChild(4);
        if (!seg.Template().empty()) {
            if (auto scenery = UnitTemplates::Load(seg.Template())) {
                plat::Instantiate(*scenery, templates->gameObject());
            } else {
                plat::Log::Error("{} 预制体在指定路径下不存在!", seg.Template());
            }
        }
        const auto rows = seg.RuntimeData();
        // Read once the segment node has been moved, so b includes the segment's own offset and
        // the centres come out in world space.
        const glm::vec3 b = blocks->position();
        CellRows cells(rows.size());
        // Testing before decrementing lets the unsigned index run down to 0 and skips an empty
        // list. Units are therefore created from the last cell to the first.
        for (size_t r = rows.size(); r-- > 0;) {
            const auto& row = rows[r];
            const float len = static_cast<float>(row.size());
            cells[r].resize(row.size());
            for (size_t c = row.size(); c-- > 0;) {
                // Rows of any length are centred on [Blocks] (float division keeps even rows on the half
                // cell).
                const glm::vec3 center(((1.0f - len) / 2.0f + static_cast<float>(c)) * seg.RowDist() + b.x,
                                       b.y, seg.BlockOffset() + static_cast<float>(r) * seg.ColDist() + b.z);
                const glm::ivec3 coords(s, static_cast<int>(r), static_cast<int>(c));
                Cell& cell = cells[r][c];
                cell = Cell{center, coords, false};
                if (seg.InitGrids()) {
                    plat::GameObject* marker =
                        plat::GameObject::CreateUI(fmt::format("Grid_{}_{}", r, c), grids->gameObject());
                    marker->transform()->SetPosition(center);
                }
                const std::shared_ptr<SceneGridInfo>* saved = home.SceneGrids.Find(coords);
                // A cell skipped here keeps its centre and coordinates but stays unavailable, so
                // HasCell is still true for it.
                if (saved == nullptr || row[c].empty()) continue;
                cell.available = true;
                // A key with a null record marks a usable cell with nothing on it.
                if (*saved) {
                    Restore(*saved, center, s);
                } else if (debugMode) {
                    plat::Log::Error("Load {} Space", Triple(coords));
                    plat::GameObject* space = plat::GameObject::Create(
                        fmt::format("{} Space", Triple(coords)), blocks->gameObject());
                    space->transform()->SetPosition(center);
                }
            }
        }
        // Stored after the segment's units are restored, so until then HasCell is false for this
        // segment; that is why Restore is given the centre instead of looking it up.
        m_SegmentGridPos.push_back(std::move(cells));
    }
    return this;
}

void SceneGrid::Restore(const std::shared_ptr<SceneGridInfo>& sInfo, const glm::vec3& p, int segment) {
    const LevelUnitType type = sInfo->UType;
    const std::string key = sInfo->SKey.value_or(std::string());
    const std::string path = UnitTemplates::PathOf(type, key);
    std::shared_ptr<plat::Template> tpl = UnitTemplates::Load(path);
    if (!tpl) {
        plat::Log::Error("{} {} {}预制体在指定路径下不存在!", sInfo->RawInfo.value_or(std::string()),
                         sInfo->Id, path);
        return;
    }
    if (TypeHandler::IsBuilding(type)) {
        plat::GameObject* g = InstantiateAt(*tpl, FindNodeBySegment(SegmentNode::Blocks, segment), p);
        const LevelUnitInfo& entry = LevelUnitEntry(sInfo->Id);
        if (auto* unit = g->GetComponent<IBuildingUnit>()) {
            // The grid is handed over first so that the unit already has it when Initialize runs.
            unit->UseService(this);
            unit->Initialize(sInfo, entry);
        }
    } else if (type == LevelUnitType::Zombie) {
        plat::GameObject* g = InstantiateAt(*tpl, FindNodeBySegment(SegmentNode::Characters, segment), p);
        // Miners are configured from their own table by Id, not from the level layout, and the
        // saved record itself is not passed on.
        const MinerData data = MinerData::From(*Benrow::Tables()->TbZombieMould()->Get(sInfo->Id));
        if (auto* miner = g->GetComponent<IMinerUnit>()) {
            miner->Initialize(data, glm::vec3(0.0f), false);
            miner->Appear(false);
        }
    } else if (TypeHandler::IsPickUps(type)) {
        plat::GameObject* g = InstantiateAt(*tpl, FindNodeBySegment(SegmentNode::PickUps, segment), p);
        if (auto* item = g->GetComponent<IPickUpUnit>()) item->Initialize(sInfo);
    } else {
        plat::GameObject* g = InstantiateAt(*tpl, FindNodeBySegment(SegmentNode::Blocks, segment), p);
        // LevelUnitEntry throws for an id the level lacks, so units without a positive Id skip it
        // and remain plain placed objects.
        if (sInfo->Id > 0) {
            const LevelUnitInfo& entry = LevelUnitEntry(sInfo->Id);
            if (auto* minable = g->GetComponent<IMinableUnit>()) {
                minable->Initialize(MineralData::From(entry, *sInfo, m_CurrLv), sInfo, this);
            }
        }
    }
}

// Does not ask whether the cell is available or already occupied; that is left to the caller.
plat::GameObject* SceneGrid::CreateBuilding(const std::string& key, const glm::ivec3& coords) {
    const std::string path = UnitTemplates::EnvironmentPath(key);
    std::shared_ptr<plat::Template> tpl = UnitTemplates::Load(path);
    plat::Transform* blocks = FindNodeBySegment(SegmentNode::Blocks, coords.x);
    // A negative segment would make FindNodeBySegment answer with the current one, so HasCell is
    // also what rejects such coordinates.
    if (!tpl || !blocks || !HasCell(coords)) {
        plat::Log::Error("{} {}预制体在指定路径下不存在!", key, path);
        return nullptr;
    }
    return InstantiateAt(*tpl, blocks, FindSegmentGridPos(coords));
}

// Follows the same UseService, then Initialize order as Restore, but with a record composed from
// the message instead of a saved one.
void SceneGrid::OnSetUpBuilding(const Messages::BuildingSetUpMsg& msg) {
    plat::GameObject* g = CreateBuilding(msg.Key, msg.Coords);
    if (!g) return;
    const LevelUnitInfo& entry = LevelUnitEntry(msg.UnitId);
    if (auto* unit = g->GetComponent<IBuildingUnit>()) {
        unit->UseService(this);
        unit->Initialize(SceneGridInfoComposer::ComposeBuilding(msg.Key, msg.UnitId, msg.UnitType, msg.Coords,
                                                                msg.UnitSubId),
                         entry);
    }
}

void SceneGrid::Clear() {
    for (const auto& child : gameObject()->children()) {
        if (!child->IsDestroyed()) plat::Object::Destroy(child.get());
    }
    segmentNodes_.clear();
    m_SegmentGridPos.clear();
    // Claims hold cell coordinates, which would otherwise block the same coordinates in the next
    // level.
    claims_.clear();
}

}  // namespace ore

/*
 * Draws the level's floor through a draw source registered while the component is enabled. Each
 * draw walks the grid's cells, adds a tile for each one that has a kind, and sizes the segment's
 * ground quad from the extents gathered on the way. Cell kinds are cached until the layout
 * signature changes and sprites until the image resolver's generation changes, while free or taken
 * is asked of physics on every draw.
 */
#include "world/MineGroundView.hpp"

#include "platform/physics/Physics.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/WorldDraw.hpp"
#include "world/SceneGrid.hpp"
#include "world/WorldLayers.hpp"

#include <algorithm>

namespace ore {
namespace {

// These values index both kSpriteNames and sprites_, so the enum and the name list must keep the
// same order.
enum Sprites { kGround = 0, kFree = 1, kTaken = 2, kOutside = 3 };
const char* const kSpriteNames[] = {"ground_rock", "tile_available", "tile_taken", "tile_outside"};
constexpr int kGroundOrder = -20;
constexpr int kTileOrder = -10;

}  // namespace

std::vector<std::vector<MineGroundView::CellKind>> MineGroundView::KindsOf(const SceneGrid& grid, int s) {
    std::vector<std::vector<CellKind>> out;
    // A segment out of range gives no rows, which Draw treats as cells without a kind.
    if (s < 0 || s >= static_cast<int>(grid.current().Segments.size())) return out;
    for (const auto& row : grid.current().Segments[static_cast<size_t>(s)].RuntimeData()) {
        auto& kinds = out.emplace_back();
        for (const std::string& cell : row) {
            if (cell.empty())
                kinds.push_back(CellKind::None);
            else if (cell.rfind("-1,", 0) == 0 || cell == "-1")
                kinds.push_back(CellKind::Outside);
            else
                kinds.push_back(CellKind::Inside);
        }
    }
    return out;
}

void MineGroundView::OnEnable() {
    grid_ = GetComponent<SceneGrid>();
    source_ = plat::WorldDraw::AddSource([this](plat::WorldDrawList& list) { Draw(list); });
}

void MineGroundView::OnDisable() {
    plat::WorldDraw::RemoveSource(source_);
    // Zero stands for no registered source, so the destructor does not remove it again.
    source_ = 0;
}

// A scene torn down without its disable pass (an engine going away) leaves no drawing of a dead view behind.
MineGroundView::~MineGroundView() {
    if (source_) plat::WorldDraw::RemoveSource(source_);
}

const plat::Sprite* MineGroundView::Find(int which) {
    if (generation_ != plat::Image::ResolverGeneration()) {
        generation_ = plat::Image::ResolverGeneration();
        // All four are resolved together, and a sprite that was not found stays empty until the
        // generation changes again.
        for (int i = 0; i < 4; ++i)
            sprites_[i] = plat::Image::ResolveSprite(std::string(Atlas) + "/" + kSpriteNames[i]);
    }
    return sprites_[which] ? &*sprites_[which] : nullptr;
}

void MineGroundView::Draw(plat::WorldDrawList& list) {
    if (!grid_) return;
    const auto& segments = grid_->Cells();
    size_t signature = segments.size() * 1000003u + static_cast<size_t>(grid_->CurrentLv());
    for (const auto& rows : segments) signature = signature * 31u + rows.size();
    if (signature != signature_ || kinds_.size() != segments.size()) {
        signature_ = signature;
        kinds_.clear();
        for (size_t s = 0; s < segments.size(); ++s) kinds_.push_back(KindsOf(*grid_, static_cast<int>(s)));
    }
    for (size_t s = 0; s < segments.size(); ++s) {
        const SceneGrid::CellRows& rows = segments[s];
        const SegmentData& seg = grid_->current().Segments[s];
        const glm::vec2 tile(seg.RowDist() * tileScale, seg.ColDist() * tileScale);
        // The extents start inverted; if no cell is drawn they stay so, and the test after the
        // loops skips the ground quad.
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        float y = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const CellKind kind =
                    r < kinds_[s].size() && c < kinds_[s][r].size() ? kinds_[s][r][c] : CellKind::None;
                if (kind == CellKind::None) continue;
                const SceneGrid::Cell& cell = rows[r][c];
                minX = std::min(minX, cell.center.x);
                maxX = std::max(maxX, cell.center.x);
                minZ = std::min(minZ, cell.center.z);
                maxZ = std::max(maxZ, cell.center.z);
                y = cell.center.y;
                int sprite = kOutside;
                if (kind == CellKind::Inside) {
                    // Only inside cells are probed; an outside cell keeps its sprite whatever
                    // stands on it.
                    const int n =
                        plat::Physics::OverlapSphere(cell.center, 0.4f, hits_, WorldLayers::Barrier);
                    sprite = n > 0 ? kTaken : kFree;
                }
                // The small lift keeps the tile from lying in the same plane as the ground quad.
                list.AddFlat(Find(sprite), kSpriteNames[sprite], cell.center + glm::vec3(0, 0.001f, 0), tile,
                             plat::Color::White(), kTileOrder);
            }
        }
        if (minX > maxX) continue;
        const glm::vec3 centre((minX + maxX) / 2, y, (minZ + maxZ) / 2);
        // The extents run between cell centres, so one spacing is added for the two outer half
        // cells. Five cells at spacing 1 with centres from -2 to 2 give 4 + 1 + 2 * 0.6 = 6.2.
        const glm::vec2 size(maxX - minX + seg.RowDist() + 2 * groundMargin,
                             maxZ - minZ + seg.ColDist() + 2 * groundMargin);
        list.AddFlat(Find(kGround), kSpriteNames[kGround], centre, size, plat::Color::White(), kGroundOrder);
    }
}

}  // namespace ore

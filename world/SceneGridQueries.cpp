// The grid's queries that need only the cell table: the nearest cell, footprints and visibility. Distances
// are measured from the ground point of the query (its y set to 0) to a cell's stored centre, the centre's
// own y included; scans run segment, row, column ascending over the searched segments (0 to the current one),
// and an equal distance goes to the cell that comes later in the scan.
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "framework/startup/Environment.hpp"
#include "platform/ui/Camera.hpp"
#include "world/SceneGrid.hpp"

namespace ore {

namespace {
glm::vec3 Ground(glm::vec3 p) {
    p.y = 0.0f;
    return p;
}
}  // namespace

bool SceneGrid::IsWorldPositionVisible(const glm::vec3& point) const {
    plat::Camera* camera = Environment::MainCamera();
    if (!camera) return false;
    const float y = camera->WorldToViewportPoint(point).y;
    return y >= visibleOffset.x && y <= visibleOffset.y;
}

glm::vec3 SceneGrid::FindGridCellCenter(const glm::vec3& origin) const {
    const glm::vec3 g = Ground(origin);
    float best = std::numeric_limits<float>::max();
    glm::vec3 result(0.0f);
    for (int s = 0; s < SearchedSegments(); ++s) {
        for (const auto& row : m_SegmentGridPos[static_cast<size_t>(s)]) {
            for (const Cell& cell : row) {
                const float d = glm::distance(g, cell.center);
                if (d <= best) {
                    best = d;
                    result = cell.center;
                }
            }
        }
    }
    return result;
}

glm::ivec3 SceneGrid::FindGridCellCenterCoords(const glm::vec3& origin) const {
    const glm::vec3 g = Ground(origin);
    float best = std::numeric_limits<float>::max();
    glm::ivec3 result(0);
    for (int s = 0; s < SearchedSegments(); ++s) {
        for (const auto& row : m_SegmentGridPos[static_cast<size_t>(s)]) {
            for (const Cell& cell : row) {
                const float d = glm::distance(g, cell.center);
                if (d <= best) {
                    best = d;
                    result = cell.coords;
                }
            }
        }
    }
    return result;
}

std::pair<std::vector<glm::ivec2>, std::vector<glm::ivec2>> SceneGrid::CalculateCurrentAndPerimeterCells(
    const glm::ivec3& center, int width, int height) {
    // Width counts rows and height columns; integer division rounds towards zero.
    const int minRow = center.y - (width - 1) / 2;
    const int maxRow = minRow + width - 1;
    const int minCol = center.z - (height - 1) / 2;
    const int maxCol = minCol + height - 1;
    std::vector<glm::ivec2> footprint;
    std::vector<glm::ivec2> ring;
    auto add = [](std::vector<glm::ivec2>& set, glm::ivec2 cell) {
        if (std::find(set.begin(), set.end(), cell) == set.end()) set.push_back(cell);
    };
    for (int r = minRow; r <= maxRow; ++r) {
        for (int c = minCol; c <= maxCol; ++c) add(footprint, {r, c});
    }
    for (int r = minRow - 1; r <= maxRow + 1; ++r) {
        add(ring, {r, minCol - 1});
        add(ring, {r, maxCol + 1});
    }
    for (int c = minCol; c <= maxCol; ++c) {
        add(ring, {minRow - 1, c});
        add(ring, {maxRow + 1, c});
    }
    return {std::move(footprint), std::move(ring)};
}

}  // namespace ore

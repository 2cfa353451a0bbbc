#pragma once
// The level asset: a configuration asset ("$type": "LevelData") of "DefaultPackage" at the location the
// chapter table names, listing the level's segments. Each segment holds its cell matrix as JSON text (an
// array of rows, each an array of cell strings) with the spacing, offsets and camera offset that lay it out
// on the ground plane.
//
// Cell strings: "" is no cell; "-1,<id>" a position outside the level; "0,<id>" an empty cell;
// "<Key>,<unitId>" the unit of template <Key> whose entry is <unitId> in the level's row of the level-unit
// table.
//
// Load and FromJson check the whole asset before anything uses it (every field's kind, the matrix's shape,
// each cell's key and id), so a broken level never reaches the model or the grid half-read: a missing asset
// raises AssetNotFoundError ("asset not found: DefaultPackage:<location>"), a broken one LevelDataError
// naming the location, the segment and the field. Plain values; copied freely.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "state/home/HomeModel.hpp"

namespace ore {

class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SegmentData {
    int32_t m_SegmentIndex = 0;  // kept in the asset, not read
    std::string s_Values = "[]";
    // x: RowDist, the spacing of the cells of one row (along world x); y: ColDist, the spacing of the rows
    // (along world z).
    glm::vec2 m_Dist{1.0f, 1.0f};
    std::string m_Template;  // location of the segment's scenery template in the package; may be empty
    float m_Offset = 0.0f;
    float m_BlockOffset = 0.0f;
    float m_CameraZOffset = -2.5f;
    bool m_InitGrids = false;

    const std::string& RawData() const { return s_Values; }
    float RowDist() const { return m_Dist.x; }
    float ColDist() const { return m_Dist.y; }
    const std::string& Template() const { return m_Template; }
    float Offset() const { return m_Offset; }
    float BlockOffset() const { return m_BlockOffset; }
    float CameraZOffset() const { return m_CameraZOffset; }
    bool InitGrids() const { return m_InitGrids; }
    // RawData parsed into rows of cell strings, anew on every call. LevelDataError when it is not an array of
    // arrays of strings.
    std::vector<std::vector<std::string>> RuntimeData() const;

    // A copy of every field of `other` except InitGrids (cell markers are never carried over).
    static SegmentData CopyOf(const SegmentData& other);
};

struct LevelData {
    std::vector<SegmentData> Segments;  // the index is the segment number used everywhere
    bool HasCustomBounds = false;
    glm::vec2 Bounds{-2.5f, 3.0f};  // (minimum z, maximum z) of the camera, when HasCustomBounds
    SegmentData m_CurrSegment;      // kept in the asset, not read

    // The segments' cell matrices as the model's grid reset takes them: (segment, rows).
    std::vector<HomeModel::SegmentLayout> Layouts() const;

    // The level asset at `location` in "DefaultPackage".
    static LevelData Load(const std::string& location);
    // `location` names the asset in error messages.
    static LevelData FromJson(const nlohmann::json& asset, const std::string& location);
};

}  // namespace ore

#pragma once
// MineGroundView: draws the ground of the loaded level for the world's cameras. A component beside the
// SceneGrid on the game scene; while enabled it adds to the world drawing (platform/ui/WorldDraw.hpp), under
// the units:
// - each segment's ground: one rock quad over the segment's cells with a margin of `groundMargin`;
// - each cell as a tile: available and free, available and taken (a unit's collider on the barrier layers
//   at the cell centre), or outside the level (the level names the cell "-1,..."). Cells the level leaves
//   empty ("") are not drawn.
// The cell kinds come from the level data once per load; whether a cell is taken is probed each drawn frame.
// Sprites are those of the unit atlas (content/art/UnitAtlas); a missing sprite draws as the placeholder.
// Main thread only.
#include "platform/assets/AssetObject.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace plat {
class Collider;
class WorldDrawList;
}  // namespace plat

namespace ore {

class SceneGrid;

class MineGroundView : public plat::Component {
public:
    static constexpr const char* Atlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/UnitAtlas.png";
    float groundMargin = 0.6f;
    float tileScale = 0.94f;  // a tile's share of the cell spacing

    static void DescribeFields(plat::FieldList<MineGroundView>& f) {
        f.Field("groundMargin", &MineGroundView::groundMargin).Field("tileScale", &MineGroundView::tileScale);
    }

    ~MineGroundView() override;

    enum class CellKind { None, Inside, Outside };
    // The kinds of the cells of segment `s` in the level the grid holds, [row][column].
    static std::vector<std::vector<CellKind>> KindsOf(const SceneGrid& grid, int s);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw(plat::WorldDrawList& list);
    const plat::Sprite* Find(int which);

    int source_ = 0;
    SceneGrid* grid_ = nullptr;
    // Kinds per segment, rebuilt when the grid's layout changes.
    std::vector<std::vector<std::vector<CellKind>>> kinds_;
    size_t signature_ = 0;
    std::optional<plat::Sprite> sprites_[4];
    int generation_ = -1;
    std::vector<plat::Collider*> hits_;
};

}  // namespace ore

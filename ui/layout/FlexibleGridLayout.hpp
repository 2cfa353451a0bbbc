#pragma once
// FlexibleGridLayout: a grid layout group that sizes its cells to fit its rectangle and can resize the
// rectangle to its content.
// - rows and columns: Uniform, Width and Height make a square-ish grid (both = ceil(sqrt(n)), n the number of
//   children); then Width and FixedColumns derive rows = ceil(n / columns), Height and FixedRows derive
//   columns = ceil(n / rows).
// - fitX / fitY compute the cell width / height from the rectangle (padding and spacing taken off); otherwise
//   the configured cellSize stays. keepCellsSquare makes the height equal the width.
// - children are placed row by row from the aligned corner of the content block (childAlignment).
// - totalSize spans up to the last child's column and row (one cell without children) plus padding;
//   autoFitContainer resizes the rectangle to it (both axes, or only the width or the height).
// Every division is by at least 1, so an empty grid lays out nothing and stays finite. Runs whenever the UI
// lays out (before raycasts and draws, and in LateUpdate).
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/LayoutGroup.hpp"

#include <glm/vec2.hpp>

namespace ore {

class FlexibleGridLayout : public plat::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };
    enum class FitContainerType { Uniform = 0, ExpandWidth = 1, ExpandHeight = 2 };

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    glm::vec2 cellSize{0, 0};
    glm::vec2 spacing{0, 0};
    glm::vec2 totalSize{0, 0};
    bool fitX = false;
    bool fitY = false;
    bool keepCellsSquare = false;
    bool autoFitContainer = false;
    FitContainerType autoFitType = FitContainerType::Uniform;

    static void DescribeFields(plat::FieldList<FlexibleGridLayout>& f);

    // The horizontal layout input: computes the grid and places the children.
    void CalculateLayoutInputHorizontal();
    void SetLayout() override { CalculateLayoutInputHorizontal(); }
};

}  // namespace ore

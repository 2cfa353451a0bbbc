/*
 * Arranges children in a grid in a single pass that covers both axes. It settles the row and
 * column counts, derives the cell size from the container, places the children row by row and
 * finally may resize the container. The configured rows, columns and cell size double as results:
 * depending on the fit settings they are overwritten, and the later steps read the new values, so
 * the order of the steps matters.
 */
#include "ui/layout/FlexibleGridLayout.hpp"

#include "platform/scene/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace ore {

// The padding and alignment members belong to the base class, so their member pointers carry the
// base type; the casts give them this class's type, like the other fields.
void FlexibleGridLayout::DescribeFields(plat::FieldList<FlexibleGridLayout>& f) {
    f.Field("paddingLeft", static_cast<int FlexibleGridLayout::*>(&LayoutGroup::paddingLeft))
        .Field("paddingRight", static_cast<int FlexibleGridLayout::*>(&LayoutGroup::paddingRight))
        .Field("paddingTop", static_cast<int FlexibleGridLayout::*>(&LayoutGroup::paddingTop))
        .Field("paddingBottom", static_cast<int FlexibleGridLayout::*>(&LayoutGroup::paddingBottom))
        .Field("childAlignment",
               static_cast<plat::TextAnchor FlexibleGridLayout::*>(&LayoutGroup::childAlignment))
        .Field("fitType", &FlexibleGridLayout::fitType)
        .Field("rows", &FlexibleGridLayout::rows)
        .Field("columns", &FlexibleGridLayout::columns)
        .Field("cellSize", &FlexibleGridLayout::cellSize)
        .Field("spacing", &FlexibleGridLayout::spacing)
        .Field("fitX", &FlexibleGridLayout::fitX)
        .Field("fitY", &FlexibleGridLayout::fitY)
        .Field("keepCellsSquare", &FlexibleGridLayout::keepCellsSquare)
        .Field("autoFitContainer", &FlexibleGridLayout::autoFitContainer)
        .Field("autoFitType", &FlexibleGridLayout::autoFitType);
}

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    const int n = transform()->childCount();
    // Rounds up, so a partly filled row still counts: 7 children in 3 columns need 3 rows. A
    // divisor below 1 counts as 1.
    auto ceilDiv = [](int a, int b) {
        return static_cast<int>(std::ceil(static_cast<float>(a) / std::max(1, b)));
    };
    // Starts from the smallest square that holds n cells. For 5 children that is 3 by 3; Width
    // then cuts it to 2 rows, and Height to 2 columns.
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        rows = columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    if (fitType == FitType::Width || fitType == FitType::FixedColumns) rows = ceilDiv(n, columns);
    if (fitType == FitType::Height || fitType == FitType::FixedRows) columns = ceilDiv(n, rows);

    // With no children the counts can be 0, so the divisions below use at least 1.
    const float cols = static_cast<float>(std::max(1, columns));
    const float rws = static_cast<float>(std::max(1, rows));
    const float W = rt->rect().width, H = rt->rect().height;
    // Takes the padding and the gaps off before sharing out the width. For a width of 320, padding
    // of 10 on both sides, spacing 10 and 3 columns, each cell is 93.3 wide, and 3 cells plus 2
    // gaps fill the 300 left.
    if (fitX) cellSize.x = (W - paddingLeft - paddingRight) / cols - (spacing.x / cols) * (cols - 1);
    if (fitY) cellSize.y = (H - paddingTop - paddingBottom) / rws - (spacing.y / rws) * (rws - 1);
    // Runs after both fits, so the width wins and a height set by fitY is replaced.
    if (keepCellsSquare) cellSize.y = cellSize.x;

    const float CW = cellSize.x * cols + spacing.x * (cols - 1);
    const float CH = cellSize.y * rws + spacing.y * (rws - 1);
    // Relies on the anchors being numbered row by row, three to a row: a % 3 picks the horizontal
    // share of the free space (0, half or all) and a / 3 the vertical one.
    const int a = static_cast<int>(childAlignment);
    const float x0 = (W - CW - paddingLeft - paddingRight) * (a % 3) * 0.5f + paddingLeft;
    const float y0 = (H - CH - paddingTop - paddingBottom) * (a / 3) * 0.5f + paddingTop;

    const int perRow = std::max(1, columns);
    int lastRow = 0, lastColumn = 0;
    const auto children = LayoutChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        // Index 5 with 3 cells per row lands in row 1, column 2, both counted from 0.
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        PlaceTopLeft(*children[i], x0 + (cellSize.x + spacing.x) * column,
                     y0 + (cellSize.y + spacing.y) * row, cellSize);
        lastRow = row;
        lastColumn = column;
    }
    totalSize = {(cellSize.x + spacing.x) * (lastColumn + 1) + paddingLeft + paddingRight,
                 (cellSize.y + spacing.y) * (lastRow + 1) + paddingTop + paddingBottom};
    // Comes last because the cells were computed from the old size; a new size is taken into
    // account only on the next call.
    if (autoFitContainer) {
        switch (autoFitType) {
            case FitContainerType::Uniform:
                rt->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Horizontal, totalSize.x);
                rt->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Vertical, totalSize.y);
                break;
            case FitContainerType::ExpandWidth:
                rt->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Horizontal, totalSize.x);
                break;
            case FitContainerType::ExpandHeight:
                rt->SetSizeWithCurrentAnchors(plat::RectTransform::Axis::Vertical, totalSize.y);
                break;
        }
    }
}

}  // namespace ore

/*
 * Computes child positions from the top-left of the padded rectangle and writes them into the
 * children's RectTransforms. The linear groups share one routine that works on an axis index, and
 * the grid derives its column count first and then fills cells row by row. Both collect children
 * through LayoutChildren, shift the block by the alignment factor and finish in PlaceTopLeft,
 * which converts to anchors and pivot. Each pass overwrites the anchors, size and position of the
 * children it places.
 */
#include "platform/ui/LayoutGroup.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

template <typename T>
void PaddingFields(FieldList<T>& f) {
    // The casts turn pointers to base members into pointers to members of T, the type this field
    // list is for.
    f.Field("paddingLeft", static_cast<int T::*>(&LayoutGroup::paddingLeft))
        .Field("paddingRight", static_cast<int T::*>(&LayoutGroup::paddingRight))
        .Field("paddingTop", static_cast<int T::*>(&LayoutGroup::paddingTop))
        .Field("paddingBottom", static_cast<int T::*>(&LayoutGroup::paddingBottom))
        .Field("childAlignment", static_cast<TextAnchor T::*>(&LayoutGroup::childAlignment));
}

template <typename T>
void LinearFields(FieldList<T>& f) {
    PaddingFields(f);
    f.Field("spacing", static_cast<float T::*>(&HorizontalOrVerticalLayoutGroup::spacing))
        .Field("childControlWidth",
               static_cast<bool T::*>(&HorizontalOrVerticalLayoutGroup::childControlWidth))
        .Field("childControlHeight",
               static_cast<bool T::*>(&HorizontalOrVerticalLayoutGroup::childControlHeight));
}

// 0, 0.5 or 1: where the alignment puts a block along each axis (x from the left, y from the top).
glm::vec2 AlignFactor(TextAnchor a) {
    // LowerCenter is 7: 7 % 3 = 1 gives x 0.5 and 7 / 3 = 2 gives y 1.
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace

void HorizontalLayoutGroup::DescribeFields(FieldList<HorizontalLayoutGroup>& f) {
    LinearFields(f);
}
void VerticalLayoutGroup::DescribeFields(FieldList<VerticalLayoutGroup>& f) {
    LinearFields(f);
}
void GridLayoutGroup::DescribeFields(FieldList<GridLayoutGroup>& f) {
    PaddingFields(f);
    f.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        // Tests the child's own flag, so an inactive parent does not empty the list. Child order
        // is kept and sets the layout order.
        if (!c->gameObject()->activeSelf()) continue;
        if (RectTransform* rt = c->gameObject()->rectTransform()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, float x, float y, glm::vec2 size) {
    const glm::vec2 p = child.pivot();
    // Both anchors sit on the parent's top-left corner, so the size delta is the full size and the
    // position is measured from that corner.
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    child.SetSizeDelta(size);
    // The anchored position is that of the pivot, with y upwards. For a 100 by 40 child with a
    // centred pivot at (10, 20) this gives (60, -40).
    child.SetAnchoredPosition({x + p.x * size.x, -y - (1 - p.y) * size.y});
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    const Rect r = self->rect();
    const glm::vec2 inner(r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom);
    std::vector<RectTransform*> kids = LayoutChildren();
    const int axis = vertical_ ? 1 : 0;
    const int cross = 1 - axis;
    float total = 0;
    for (RectTransform* k : kids) total += k->rect().size()[axis];
    // Gaps lie only between children; the max keeps the unsigned subtraction from wrapping when
    // there are none.
    total += spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
    const glm::vec2 align = AlignFactor(childAlignment);
    // Three children 100 wide with spacing 10 total 320; centred in 400 they start at 40, 150 and
    // 260. If the block is too large this goes negative, and a centred block sticks out equally at
    // both ends.
    float pos = (inner[axis] - total) * align[axis];
    for (RectTransform* k : kids) {
        glm::vec2 size = k->rect().size();
        // Only the flag for the cross axis is read; sizes along the group's own axis stay as they
        // are.
        const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
        if (controlCross) size[cross] = inner[cross];
        const float crossPos = (inner[cross] - size[cross]) * align[cross];
        glm::vec2 at;
        at[axis] = pos;
        at[cross] = crossPos;
        PlaceTopLeft(*k, paddingLeft + at.x, paddingTop + at.y, size);
        pos += size[axis] + spacing;
    }
}

glm::ivec2 GridLayoutGroup::GridSize(int count) const {
    if (count <= 0) return {0, 0};
    const RectTransform* self = gameObject()->rectTransform();
    const float width = self ? self->rect().width - paddingLeft - paddingRight : 0;
    int cols = 1;
    const int k = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = k;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up so the children fit in k rows: 10 children in 4 rows need 3 columns.
        cols = (count + k - 1) / k;
    } else {
        const float step = cellSize.x + spacing.x;
        // The last column has no gap after it, so one spacing is added to the width: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps float rounding
        // from losing a column that fits exactly. A step of zero or less puts everything in one
        // row.
        cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : count;
        cols = std::clamp(cols, 1, count);
    }
    // Never more columns than children, so a short row is aligned by the columns it uses. The
    // early return above keeps count at least 1, as clamp needs.
    cols = std::clamp(cols, 1, count);
    return {cols, (count + cols - 1) / cols};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    std::vector<RectTransform*> kids = LayoutChildren();
    const glm::ivec2 grid = GridSize(static_cast<int>(kids.size()));
    if (grid.x == 0) return;
    const Rect r = self->rect();
    const glm::vec2 inner(r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom);
    const glm::vec2 block(grid.x * cellSize.x + (grid.x - 1) * spacing.x,
                          grid.y * cellSize.y + (grid.y - 1) * spacing.y);
    // The whole block is aligned, so a partly filled last row still starts at the block's left
    // edge.
    const glm::vec2 start = (inner - block) * AlignFactor(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        const int col = static_cast<int>(i) % grid.x, row = static_cast<int>(i) / grid.x;
        PlaceTopLeft(*kids[i], paddingLeft + start.x + col * (cellSize.x + spacing.x),
                     paddingTop + start.y + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace plat
